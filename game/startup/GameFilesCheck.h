#pragma once

#include <string>
#include <vector>

namespace Engine {
class ContentDatabase;
}

namespace Base {

// The start scene every run loads first.
inline constexpr const char* StartSceneId = "scenes/start";

// What the game needs of a content folder beyond well-formed assets: the start scene, and settings
// whose application key the ads SDK can start with. One message per fault, naming its file.
std::vector<std::string> CheckGameFiles(const Engine::ContentDatabase& content);

} // namespace Base
