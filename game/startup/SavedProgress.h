#pragma once

#include "engine/log/Log.h"
#include "engine/store/PreferencesStore.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

namespace LevelsData {

// Typed access to the saved keys of level progress, currencies and settings: every read and write of
// these keys goes through here, with its default. "Saved" writes call the store's explicit save.
class SavedProgress {
public:
    static constexpr std::string_view GameLevelKey = "GameLevel";
    static constexpr std::string_view MoneyKey = "money";
    static constexpr std::string_view StarsKey = "stars";
    static constexpr std::string_view VersionKey = "version";
    static constexpr std::string_view AudioMutedKey = "audioMuted";
    static constexpr std::string_view GameSoundsMutedKey = "GameSoundsMuted";
    static constexpr std::string_view WeaponLastUnlockLevelKey = "weapon_lastUnlockLevel";
    static constexpr std::string_view StartingWeaponKey = "weapon_knife";

    explicit SavedProgress(Engine::PreferencesStore& store) : store(store) {}

    // The largest current level index: every number derived from it (`Level` = index + 1, the shown
    // level = index + 2) is still an int.
    static constexpr int MaxGameLevel = std::numeric_limits<int>::max() - 2;

    // The current level index in the selected catalogue; −1 (the default) is the tutorial. A stored
    // value outside −1..MaxGameLevel reads as the nearest bound, one of another type as −1 (kept
    // aside under "GameLevel.invalid"), each with a warning.
    int GameLevel() const { return store.ReadInt(GameLevelKey, -1, -1, MaxGameLevel); }
    // Saturates at −1 and MaxGameLevel: a level down from the tutorial stays on it.
    void SaveGameLevel(int index) {
        store.SetInt(GameLevelKey, std::clamp(index, -1, MaxGameLevel));
        store.Save();
    }

    bool HasMoney() const { return store.HasKey(MoneyKey); }
    // Any int balance is valid (spending may take it below 0); one of another type reads as 0, kept
    // aside under "money.invalid".
    int Money() const {
        return store.ReadInt(MoneyKey, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
    void SaveMoney(int amount) {
        store.SetInt(MoneyKey, amount);
        store.Save();
    }

    int Stars() const { return store.GetInt(StarsKey, 0); }
    // Not saved at once: written with the next save of anything else.
    void WriteStars(int count) { store.SetInt(StarsKey, count); }

    void SaveVersion(std::string_view version) {
        store.SetString(VersionKey, version);
        store.Save();
    }

    bool AudioMuted() const { return store.GetInt(AudioMutedKey, 0) == 1; }

    // The main menu's second sound switch: "True" or "False" in any case; absent reads as not muted.
    // Any other text (or a value of another type) reads as not muted, with a warning when `log` is
    // given.
    bool GameSoundsMuted(Engine::Log* log = nullptr) const {
        const auto stored = store.Get(GameSoundsMutedKey);
        if (!stored) return false;
        const std::string text = stored->ToString();
        std::string lower;
        for (char ch : text)
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
        const bool isText = std::holds_alternative<std::string>(stored->value);
        if (isText && lower == "true") return true;
        if ((!isText || lower != "false") && log)
            log->Warning("\"{0}\" holds \"{1}\", neither True nor False; it reads as not muted",
                         GameSoundsMutedKey, text);
        return false;
    }
    void SaveGameSoundsMuted(bool muted) {
        store.SetString(GameSoundsMutedKey, muted ? "True" : "False");
        store.Save();
    }
    // Either of the player's sound switches is off: ads leave the sound alone.
    bool PlayerMuted() const { return AudioMuted() || GameSoundsMuted(); }

    bool HasWeaponLastUnlockLevel() const { return store.HasKey(WeaponLastUnlockLevelKey); }
    void SaveWeaponLastUnlockLevel(int shownLevel) {
        store.SetInt(WeaponLastUnlockLevelKey, shownLevel);
        store.Save();
    }

    // The starting weapon is unlocked at every start-up.
    void SaveStartingWeaponUnlocked() {
        store.SetFloat(StartingWeaponKey, 1.0f);
        store.Save();
    }

private:
    Engine::PreferencesStore& store;
};

} // namespace LevelsData
