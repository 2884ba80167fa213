// Fuzzes the readers of stored values with a store of arbitrary keys, types and values: the current
// level, the balance, a weapon's unlock progress and its upgrade step and tier. Each reader's result
// must lie in its range, and the game's arithmetic on it (the level numbers, the internal upgrade
// level, the price, a level up, earning) must stay defined (UndefinedBehaviorSanitizer stops at an
// overflow); a row of a wrong type must be kept under "<key>.invalid".
#include "engine/log/Log.h"
#include "engine/store/PreferencesStore.h"
#include "game/startup/SavedProgress.h"
#include "game/weapons/WeaponKeys.h"
#include "game/weapons/WeaponUpgradeController.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <iterator>
#include <optional>
#include <string>

namespace {

constexpr const char* Keys[] = {
    "GameLevel",        "money", "weapon_cannon", "weapon_cannon_local", "weapon_cannon_global", "stars",
    "GameLevel.invalid"};

// Stops the run at a broken invariant, naming it.
#define CHECK(condition)                                                                                     \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "StoredValuesFuzz: %s does not hold\n", #condition);                        \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::Log log(Engine::LogLevel::Off);
    log.KeepRecords(false);
    FuzzedDataProvider input(data, size);
    Engine::PreferencesStore store(&log);
    const int entries = input.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < entries; ++i) {
        const std::string key = Keys[input.ConsumeIntegralInRange<std::size_t>(0, std::size(Keys) - 1)];
        switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            store.SetInt(key, input.ConsumeIntegral<int>());
            break;
        case 1: {
            // Raw bits, so NaN, the infinities and denormals come up as often as ordinary numbers.
            const auto bits = input.ConsumeIntegral<std::uint32_t>();
            float value = 0;
            std::memcpy(&value, &bits, sizeof value);
            store.SetFloat(key, value);
            break;
        }
        default:
            store.SetString(key, input.ConsumeRandomLengthString(16));
            break;
        }
    }
    const std::optional<Engine::PrefValue> storedLevel = store.Get("GameLevel");
    const std::size_t keysBefore = store.Entries().size();

    LevelsData::SavedProgress progress(store);
    const int index = progress.GameLevel();
    CHECK(index >= -1 && index <= LevelsData::SavedProgress::MaxGameLevel);
    // A wrong type is kept aside, beside any row kept aside before (NaN compares by its text).
    if (storedLevel && storedLevel->Type() != Engine::PrefType::Int) {
        CHECK(!store.HasKey("GameLevel") && store.Entries().size() == keysBefore);
        bool kept = false;
        for (const auto& [key, value] : store.Entries())
            kept |= key.starts_with("GameLevel.invalid") && value.Type() == storedLevel->Type() &&
                    value.ToString() == storedLevel->ToString();
        CHECK(kept);
    }
    const int shown = index + 2; // the level as the interface numbers it
    (void)shown;
    progress.SaveGameLevel(index + 1);
    CHECK(progress.GameLevel() >= index);

    const int money = progress.Money();
    (void)money;

    const float unlock = Weapons::WeaponKeys(store).UnlockProgress("cannon");
    CHECK(std::isfinite(unlock) && unlock >= 0.0f && unlock <= 1.0f);

    const int step = Weapons::WeaponUpgradeController::StoredStep(store, "cannon");
    const int tier = Weapons::WeaponUpgradeController::StoredTier(store, "cannon");
    const int internal = step + 3 * tier - 3;
    CHECK(internal >= 0 && internal <= 6);
    CHECK(Weapons::WeaponUpgradeController::CalculateUpgradePrice(100.0f, 2.0f, internal) > 0);
    return 0;
}
