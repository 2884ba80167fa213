/*
 * Writes the JSON files of a very small game into a test's ContentFolder. Shared pieces come first
 * (sound bank, templates, material, robot group), then the levels, the three catalogues and a
 * start scene that ties them together. Files refer to each other by path without the .json ending,
 * so a renamed file needs its references changed too. Texts passed through fmt::format double
 * their literal braces; a single pair marks an inserted value.
 */
#pragma once

#include "ContentFolder.h"

#include <fmt/format.h>

namespace Testing {

// A game of `levels` regular levels (scenes "scenes/level_<i>", all alike) per catalogue, with the
// catalogue's name in its tutorial's scene name, and a loading screen.
inline void WriteTinyGame(const Testing::ContentFolder& folder, int levels, int loopStart) {
    // The two event names are used again by the AudioController dictionary in the start scene, so
    // change them together.
    folder.Write("sound/bank.json", R"({"name": "Main", "events": ["Mute", "Unmute"]})");
    folder.Write("templates/canvas.json", R"({"name": "Canvas"})");
    folder.Write("templates/chest.json", R"({"name": "Chest"})");
    folder.Write("materials/wood.json", R"({"type": "MaterialAsset", "fields": {"color": [0.5, 0.3, 0.1]}})");
    folder.Write("templates/robot.json",
                 R"({"name": "Robot", "components": [{"type": "CharacterController"}]})");
    folder.Write(
        "data/robots.json",
        R"({"type": "CharacterGroup", "fields": {"CharactersRefs": ["templates/robot"], "Lives": 2}})");
    // Collects the quoted references for the catalogues' level lists. With levels = 2 it becomes
    // "data/level_0", "data/level_1"; with 0 it stays empty and the list is written as [].
    std::string ids;
    for (int i = 0; i < levels; ++i) {
        folder.Write(fmt::format("scenes/level_{}.json", i), R"({"objects": [{"name": "Ground"}]})");
        folder.Write(fmt::format("data/level_{}.json", i),
                     fmt::format(R"({{"type": "Level", "fields": {{"scene": "scenes/level_{}",
                                    "spawnUnits": [{{"Group": "data/robots", "Count": 3}}]}}}})",
                                 i));
        ids += fmt::format("{}\"data/level_{}\"", i ? ", " : "", i);
    }
    folder.Write("scenes/special.json", R"({"objects": [{"name": "Ground"}]})");
    folder.Write("data/special.json",
                 R"({"type": "Level", "fields": {"scene": "scenes/special", "isSpecialLevel": true,
                     "spawnUnits": [{"Group": "data/robots", "Count": 1}]}})");
    // These names also appear as keys and in the data paths of levelsData in the start scene, so a
    // new catalogue has to be added in both places.
    for (const char* cat : {"regular", "hard", "extended"}) {
        folder.Write(fmt::format("scenes/tutorial_{}.json", cat), R"({"objects": [{"name": "Ground"}]})");
        folder.Write(fmt::format("data/tutorial_{}.json", cat),
                     fmt::format(R"({{"type": "Level", "fields": {{"scene": "scenes/tutorial_{}",
                                    "spawnUnits": [{{"Group": "data/robots", "Count": 1}}]}}}})",
                                 cat));
        // The catalogues share the same regular levels and list the one special level twice; only
        // the tutorial differs.
        folder.Write(fmt::format("data/{}.json", cat),
                     fmt::format(R"({{"type": "LevelData", "fields": {{"tutorialLevel": "data/tutorial_{}",
                                    "specialLevels": ["data/special", "data/special"], "levels": [{}]}}}})",
                                 cat, ids));
    }
    // Keys and values in levelsData pair up by position. The templatePreloader field names the
    // LevelLoader object itself, because the TemplatePreloader component sits on that same object.
    // The four chest fields share one template and the four material fields one material.
    // loopStart is written as given, without being compared with levels.
    folder.Write("scenes/start.json", fmt::format(R"({{"objects": [
        {{"name": "LevelLoader", "components": [
            {{"type": "LevelLoader", "fields": {{
                "levelsData": {{"keys": ["regular", "hard", "extended"],
                               "values": ["data/regular", "data/hard", "data/extended"]}},
                "templatePreloader": "LevelLoader", "loopLevelStartIndex": {}}}}},
            {{"type": "AudioController", "fields": {{
                "m_audioDictionary": {{"keys": ["Mute", "Unmute"], "values": [{{"eventName": "Mute"}}, {{"eventName": "Unmute"}}]}}}}}},
            {{"type": "TemplatePreloader", "fields": {{
                "usualCanvas": "templates/canvas", "usualCanvas_old": "templates/canvas",
                "chestBase": "templates/chest", "chestGolden": "templates/chest", "chestSilver": "templates/chest",
                "chestWooden": "templates/chest", "chestWoodenCapMat": "materials/wood",
                "chestWoodenBottomMat": "materials/wood", "chestSilverCapMat": "materials/wood",
                "chestSilverBottomMat": "materials/wood"}}}}]}},
        {{"name": "LoadingScreen", "components": [
            {{"type": "OnScreenLoading", "fields": {{"progress": "LoadingScreen/Bar", "camera": "LoadingScreen/Camera"}}}}],
         "children": [
            {{"name": "Camera", "components": [{{"type": "Camera"}}]}},
            {{"name": "Bar", "components": [{{"type": "Image", "fields": {{"type": "Filled", "fillAmount": 0}}}}]}}]}}]}})",
                                                  loopStart));
}

} // namespace Testing
