// Plays one shipped level through the headless autoplay with each weapon that unlocks after the first
// family unlocked and upgraded so that the autoplay puts it on a stand (a store of a late player: the
// first family unlocked, the minigun a level ahead for the far stand), and checks that the weapon
// kills characters with its own damage source: the death sound switch of the log names the weapon's
// item name once per character it killed, or a poison's death is logged under the weapon's poison.
#include "app/headless/HeadlessRunner.h"
#include "engine/log/Log.h"
#include "engine/store/PreferencesStore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

int CountLines(const fs::path& file, const std::string& text) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

TEST(LateWeaponsAutoplay, EachWeaponKillsWithItsOwnDamageSource) {
    struct Case {
        const char* prefix;
        const char* item;
        // Where the first family's stand is the one beside the path, the late weapon gets the third.
        const char* stand;
    } const cases[] = {
        {"hummer", "Hummer", ""},         {"icetower", "Icetower", ""},
        {"tesla", "Tesla", ""},           {"firetower", "Firetower", ""},
        {"scorpion", "Scorpion", ""},     {"stuntower", "StunTower", ""},
        {"timeweapon", "TimeWeapon", ""}, {"hex", "Hex", ""},
        {"stonehead", "Stonehead", ""},   {"bomb", "Bomb", ""},
        {"crystal", "Crystal", "Stand3"}, {"dragon", "Dragon", "Stand3"},
        {"flower", "Flower", "Stand3"},   {"sword", "Sword", "Stand3"},
        {"doll", "Doll", "Stand3"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.prefix);
        const fs::path dir = fs::temp_directory_path() /
                             ("chestguard-late-autoplay-" + std::to_string(::getpid()) + "-" + k.prefix);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            Engine::Log log(Engine::LogLevel::Warning);
            auto store = Engine::PreferencesStore::Open(dir / "prefs.sqlite3", log);
            ASSERT_TRUE(store);
            store->SetInt("GameLevel", 44);
            store->SetInt("Tutorial", 1);
            for (const char* w : {"knife", "cannon", "balista", "rocket", "minigun", "bomber"})
                store->SetFloat(std::string("weapon_") + w, 1.0f);
            store->SetFloat(std::string("weapon_") + k.prefix, 1.0f);
            store->SetInt("weapon_minigun_local", 2);
            store->SetInt(std::string("weapon_") + k.prefix + "_local", 1);
            store->Save();
        }
        App::RunnerOptions o;
        o.dataDir = dir.string();
        o.seed = 5;
        o.logLevel = Engine::LogLevel::Info;
        o.autoplay = true;
        o.levels = 1;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = App::RunHeadless(o);
        const std::string out = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0);
        EXPECT_NE(out.find(std::string("autoplay: ") + k.prefix + " (level 2) on " + k.stand),
                  std::string::npos)
            << out;
        const fs::path log = dir / "chestguard.log";
        EXPECT_GT(CountLines(log, std::string("Switch Death is set to ") + k.item) +
                      CountLines(log, std::string("No death sound for ") + k.item + "-Poison"),
                  0)
            << out;
        fs::remove_all(dir);
    }
}

} // namespace
