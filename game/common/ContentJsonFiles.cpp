/*
 * Lists a folder's JSON files, parses one into a document and walks the tree of objects inside it;
 * the three steps share no state, so each can be used alone.
 */
#include "game/common/ContentJsonFiles.h"

#include "engine/content/JsonText.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace Base {

namespace fs = std::filesystem;

std::optional<nlohmann::json> ContentJsonFiles::Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json doc;
    // The parser reports through its return value: empty means success, and with anything else the
    // document is dropped.
    if (!Engine::ParseJsonText(text, doc).empty()) return std::nullopt;
    return doc;
}

std::vector<fs::path> ContentJsonFiles::JsonFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no specified order, so sorting keeps the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

void ContentJsonFiles::ForEachObject(const nlohmann::json& node,
                                     const std::function<void(const nlohmann::json&)>& visit) {
    if (!node.is_object()) return;
    visit(node);
    // Parents come before their children, depth first; a child that is no object is skipped by the
    // check above.
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const nlohmann::json& child : *it)
            ForEachObject(child, visit);
}

} // namespace Base
