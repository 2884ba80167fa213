#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Engine {
class Log;
}

namespace App::Desktop {

// A sprite ready to draw: one texture (top row first, as uploaded) and the border that sliced drawing
// keeps unstretched, in the sprite's pixels (left, bottom, right, top), which a sliced image draws at
// one canvas unit per pixel.
struct SpriteTexture {
    unsigned texture = 0;
    int width = 0;
    int height = 0;
    int border[4] = {0, 0, 0, 0};
    // Painted by IconPainter rather than read from a file.
    bool generated = false;
};

// Resolves the sprite ids images name: `<content>/sprites/<id>.png` when that file exists, else a
// picture IconPainter paints from the id, so no id ever draws a blank box. Each id is resolved once,
// on first use, and kept (a texture per sprite, mipmapped). Needs a current GL context for Get and
// Clear.
class SpriteAtlas {
public:
    // Where sprite files are looked for (the content folder); a change drops what was loaded.
    void SetContentDir(const std::string& dir);
    // Draws the initials of unknown ids' tiles (may be null).
    void SetFont(TTF_Font* value) { font = value; }
    void SetLog(Engine::Log* value) { log = value; }

    // The sprite for an id (the id must not be empty).
    const SpriteTexture& Get(const std::string& id);
    // Frees every texture.
    void Clear();
    std::size_t Size() const { return sprites.size(); }

    // The file an id names below the content folder, or empty for an id that could leave it (an
    // absolute path, "..", a backslash).
    static std::string SpritePath(const std::string& contentDir, std::string_view id);
    // Reads a PNG as 8-bit RGBA, top row first. False, with a message, when the file is missing or
    // broken.
    static bool LoadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height,
                        std::string& error);

private:
    static unsigned Upload(const std::uint8_t* rgba, int width, int height);

    std::string contentDir;
    TTF_Font* font = nullptr;
    Engine::Log* log = nullptr;
    std::unordered_map<std::string, SpriteTexture> sprites;
};

} // namespace App::Desktop
