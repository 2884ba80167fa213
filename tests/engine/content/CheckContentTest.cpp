// The content check loads every file of a folder and reports every broken one at once.
#include "engine/content/CheckContent.h"

#include "ContentFolder.h"
#include "engine/content/TypeRegistry.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Builds a content folder on disk, runs the check over it and compares both the return value and
// the complete printed text, so a change in wording, order or count shows up here. A second case
// covers a path with no folder behind it, where one line replaces the whole report and its
// summary.
TEST(CheckContent, ReportsEveryBrokenFileAndFails) {
    Testing::ContentFolder folder;
    folder.Write("templates/good.json", R"({"name": "Good"})");
    folder.Write("templates/bad.json", R"({"name": 3})");
    folder.Write("materials/cap.json",
                 R"({"type": "MaterialAsset", "fields": {"color": "#00FF00", "keywords": ["_EMISSION"]}})");
    folder.Write("materials/lid.json", R"({"type": "MaterialAsset", "fields": {"colour": [1, 1, 1]}})");
    folder.Write("scenes/level.json", R"({"objects": [{"template": "templates/bad"}]})");
    folder.Write("sound/bank.json", "not content at all"); // other folders are not content
    std::ostringstream out;
    EXPECT_EQ(Engine::CheckContent(folder.Path(), out), 1);
    // The five files are two materials, two templates and one scene. The three errors are lid,
    // level and bad: bad.json is reported for itself and again inside the scene that uses it.
    EXPECT_EQ(out.str(),
              "content/materials/lid.json: /fields/colour: unknown field of MaterialAsset (its fields: "
              "shader, color, "
              "floats, ints, colors, keywords)\n"
              "content/scenes/level.json: /objects/0/template: the template 'templates/bad' does not load: "
              "content/templates/bad.json: /name: expected an object name, got 3\n"
              "content/templates/bad.json: /name: expected an object name, got 3\n"
              "content check: 5 asset files, 3 errors\n");
}

TEST(CheckContent, MissingFolderFails) {
    std::ostringstream out;
    EXPECT_EQ(Engine::CheckContent("/nonexistent/content", out), 1);
    EXPECT_EQ(out.str(), "/nonexistent/content: no such content folder\n");
}

} // namespace
