// The content check refuses content that loads but leaves a level that can never load or never end
// (no scene, no crowd, a unit without a group, a group without characters or with a template that is
// no character), and a folder the game cannot start from (no start scene, unusable settings).
#include "ContentFolder.h"
#include "engine/content/CheckContent.h"
#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/startup/GameFilesCheck.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// A folder that passes: a start scene, settings with a key, a level of two robots.
void WriteGood(const Testing::ContentFolder& folder) {
    // The files depend on each other: the level names its scene and the group, and the group names
    // the robot template. References leave out the ".json" ending. Each refusal case below changes
    // one of these files, so the rest must stay valid.
    folder.Write("scenes/start.json", R"({"objects": []})");
    folder.Write("scenes/level.json", R"({"objects": []})");
    folder.Write("settings/app.json", R"({"appKey": "key"})");
    // The controller sits on the root object because the group check looks for it there. Without
    // it the group is refused, not the template.
    folder.Write("templates/robot.json",
                 R"({"name": "Robot", "components": [{"type": "CharacterController"}]})");
    folder.Write("data/robots.json",
                 R"({"type": "CharacterGroup", "fields": {"CharactersRefs": ["templates/robot"]}})");
    folder.Write("data/level.json", R"({"type": "Level", "fields": {"scene": "scenes/level",
                 "spawnUnits": [{"Group": "data/robots", "Count": 2}]}})");
}

// Runs the general content check with the game's own file check passed in as an extra step, and
// returns the printed report. The status comes back through the parameter: 0 for accepted content,
// 1 for refused. The game types are registered first so that names such as "Level" and
// "CharacterGroup" can be resolved.
std::string Check(const Testing::ContentFolder& folder, int& status) {
    Engine::TypeRegistry types;
    Base::RegisterGameTypes(types);
    std::ostringstream out;
    status = Engine::CheckContent(folder.Path(), types, out, Base::CheckGameFiles);
    return out.str();
}

TEST(GameContentCheck, AcceptsAPlayableFolder) {
    Testing::ContentFolder folder;
    WriteGood(folder);
    int status = -1;
    // WriteGood writes six files but the report counts five: two scenes, one template and two data
    // files. The settings file is checked without being counted as an asset.
    EXPECT_EQ(Check(folder, status), "content check: 5 asset files, 0 errors\n");
    EXPECT_EQ(status, 0);
}

// One way to spoil the good folder: a single file that is replaced or removed, and the message
// this must produce. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores and must be unique in the table.
struct Unplayable {
    const char* name;
    const char* file;
    const char* text; // nullptr: the file is removed
    const char* error;
};

class GameContentCheckRefuses : public ::testing::TestWithParam<Unplayable> {};

TEST_P(GameContentCheckRefuses, WithOneMessage) {
    const Unplayable& c = GetParam();
    Testing::ContentFolder folder;
    WriteGood(folder);
    // A null text removes the file, while an empty text writes an empty file. The two give
    // different messages: "cannot be read" for missing settings and a JSON parse error for empty
    // ones.
    if (c.text)
        folder.Write(c.file, c.text);
    else
        std::filesystem::remove(folder.Path() / c.file);
    int status = -1;
    const std::string out = Check(folder, status);
    EXPECT_EQ(status, 1);
    // The added line break ties the match to the end of a line, so a message that goes on after
    // the expected text does not pass. The full report is printed on failure.
    EXPECT_NE(out.find(std::string(c.error) + "\n"), std::string::npos) << out;
}

// Some rows fix more than their wording. CrowdPastTheCap adds two counts of 2147483647 and expects
// 4294967294, so the sum must be made in a type wider than a 32-bit int. NoFieldsAtAll lacks both
// the scene and the spawn list and expects the message about the scene. GroupOfANonCharacter
// spoils the template, yet the error is reported at the entry of the group that refers to it,
// counted from 0.
INSTANTIATE_TEST_SUITE_P(
    Table, GameContentCheckRefuses,
    ::testing::Values(
        Unplayable{"EmptySpawnList", "data/level.json",
                   R"({"type": "Level", "fields": {"scene": "scenes/level", "spawnUnits": []}})",
                   "content/data/level.json: /fields/spawnUnits: a level needs at least one spawn unit"},
        Unplayable{"NoFieldsAtAll", "data/level.json", R"({"type": "Level"})",
                   "content/data/level.json: /fields/scene: a level needs a scene"},
        Unplayable{"NoSpawnList", "data/level.json",
                   R"({"type": "Level", "fields": {"scene": "scenes/level"}})",
                   "content/data/level.json: /fields/spawnUnits: a level needs at least one spawn unit"},
        Unplayable{
            "UnitWithoutGroup", "data/level.json",
            R"({"type": "Level", "fields": {"scene": "scenes/level", "spawnUnits": [{"Count": 3}]}})",
            "content/data/level.json: /fields/spawnUnits/0/Group: a spawn unit needs a character group"},
        Unplayable{"UnitOfNone", "data/level.json", R"({"type": "Level", "fields": {"scene": "scenes/level",
                   "spawnUnits": [{"Group": "data/robots", "Count": 0}]}})",
                   "content/data/level.json: /fields/spawnUnits/0/Count: a spawn unit releases at least 1 "
                   "character, got 0"},
        Unplayable{"CrowdPastTheCap", "data/level.json",
                   R"({"type": "Level", "fields": {"scene": "scenes/level",
                   "spawnUnits": [{"Group": "data/robots", "Count": 2147483647},
                                  {"Group": "data/robots", "Count": 2147483647}]}})",
                   "content/data/level.json: /fields/spawnUnits: a level releases at most 100000 characters, "
                   "got 4294967294"},
        Unplayable{"LevelWithoutScene", "data/level.json", R"({"type": "Level", "fields": {
                   "spawnUnits": [{"Group": "data/robots", "Count": 2}]}})",
                   "content/data/level.json: /fields/scene: a level needs a scene"},
        Unplayable{"EmptyGroup", "data/robots.json",
                   R"({"type": "CharacterGroup", "fields": {"CharactersRefs": []}})",
                   "content/data/robots.json: /fields/CharactersRefs: a character group needs at least one "
                   "character template"},
        Unplayable{
            "GroupOfANonCharacter", "templates/robot.json", R"({"name": "Robot"})",
            "content/data/robots.json: /fields/CharactersRefs/0: the template 'templates/robot' has no "
            "CharacterController on its root object"},
        Unplayable{"EmptySettings", "settings/app.json", "",
                   "content/settings/app.json: malformed JSON: parse error at line 1, column 1: syntax error "
                   "while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        Unplayable{"SettingsWithoutKey", "settings/app.json", "{}",
                   "content/settings/app.json: expected an object with a non-empty string \"appKey\""},
        Unplayable{"NoSettings", "settings/app.json", nullptr, "content/settings/app.json: cannot be read"},
        Unplayable{"NoStartScene", "scenes/start.json", nullptr, "content/scenes/start.json: no such file"}),
    [](const ::testing::TestParamInfo<Unplayable>& info) { return std::string(info.param.name); });

// A folder with no content at all (an empty folder, /etc) is refused, not reported clean.
TEST(GameContentCheck, RefusesAFolderWithoutContent) {
    // Nothing is written to the folder, so there is no asset that could be wrong. Without a rule
    // of its own, such a folder would give zero asset errors and look like a good one.
    Testing::ContentFolder folder;
    int status = -1;
    const std::string out = Check(folder, status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("content: no content (no asset file in templates/, scenes/, materials/, data/ or "
                       "animations/)\n"),
              std::string::npos)
        << out;
}

} // namespace
