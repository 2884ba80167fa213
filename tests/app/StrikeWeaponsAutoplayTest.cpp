// Plays one shipped level through the headless autoplay with each ground, strike or summoned weapon
// unlocked and upgraded so that the autoplay puts it on the stand beside the path (a store of a late
// player: every earlier weapon unlocked, the minigun a level ahead for the far stand), and checks
// that the weapon kills characters with its own damage source: the death sound switch of the log
// names the weapon's item name once per character it killed.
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

TEST(StrikeWeaponsAutoplay, EachWeaponKillsWithItsOwnDamageSource) {
    struct Case {
        const char* prefix;
        const char* item;
    } const cases[] = {
        {"crystal", "Crystal"}, {"dragon", "Dragon"}, {"flower", "Flower"},
        {"sword", "Sword"},     {"doll", "Doll"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.prefix);
        const fs::path dir = fs::temp_directory_path() /
                             ("chestguard-strike-autoplay-" + std::to_string(::getpid()) + "-" + k.prefix);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            Engine::Log log(Engine::LogLevel::Warning);
            auto store = Engine::PreferencesStore::Open(dir / "prefs.sqlite3", log);
            ASSERT_TRUE(store);
            store->SetInt("GameLevel", 44);
            store->SetInt("Tutorial", 1);
            for (const char* w :
                 {"knife", "cannon", "balista", "rocket", "minigun", "bomber", "hummer", "icetower", "tesla",
                  "firetower", "crystal", "dragon", "flower", "sword", "doll"})
                store->SetFloat(std::string("weapon_") + w, 1.0f);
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
        EXPECT_NE(out.find(std::string("autoplay: ") + k.prefix + " (level 2) on Stand3"), std::string::npos)
            << out;
        EXPECT_GT(CountLines(dir / "chestguard.log", std::string("Switch Death is set to ") + k.item), 0)
            << out;
        fs::remove_all(dir);
    }
}

} // namespace
