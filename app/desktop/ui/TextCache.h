#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace App::Desktop {

// A rendered label: a texture holding the laid-out lines in white (coverage in alpha), to be tinted
// by the label's colour. Its pixel size is the size it is drawn at on screen.
struct TextTexture {
    unsigned texture = 0;
    int width = 0;
    int height = 0;
    // The pixel size the text was set in (the best-fit result, or the asked size).
    int pixelSize = 0;
};

// What a label asks for, in screen pixels: the request is the cache key.
struct TextRequest {
    std::string_view text;
    bool bold = true;
    int pixelSize = 14;
    // Best fit: the largest size in minPixelSize..pixelSize whose wrapped lines fit the box.
    bool bestFit = false;
    int minPixelSize = 10;
    // Lines wrap at boxWidth (0: no wrapping); best fit also keeps within boxHeight.
    int boxWidth = 0;
    int boxHeight = 0;
    // Horizontal alignment of the lines within the block: 0 left, 1 centre, 2 right.
    int alignment = 0;
};

// Sets labels with SDL_ttf in DejaVu Sans (regular and bold) and keeps each distinct label's texture
// until it goes unused for a while, so a frame whose labels did not change renders and allocates
// nothing: a hit costs one hash of the text and one comparison. Needs a current GL context for Get
// and Shutdown.
class TextCache {
public:
    static constexpr const char* RegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    bool Init(std::string& error);
    void Shutdown();

    // The texture for a request, rendered on a miss; null for empty text or when rendering failed.
    const TextTexture* Get(const TextRequest& request);
    // Ends a frame: labels unused for EvictAfterFrames are freed.
    void EndFrame();

    TTF_Font* Font(bool bold) const { return bold ? boldFont : regularFont; }
    // Labels rendered so far (cache misses).
    std::size_t RenderCount() const { return renders; }
    std::size_t Size() const { return entries.size(); }

    static constexpr std::uint64_t EvictAfterFrames = 300;

    // Splits text into lines no wider than maxWidth pixels (0: only at line breaks) in the font at its
    // current size. A single word wider than the box stays whole on its line.
    static std::vector<std::string> Wrap(TTF_Font* font, std::string_view text, int maxWidth);
    // The text without rich-text tags (<b>, <i>, <color=..>, <size=..> and their closing tags).
    static std::string StripTags(std::string_view text);

private:
    struct Entry {
        std::string text;
        TextRequest request; // its text view points into `text`
        TextTexture result;
        std::uint64_t lastUsed = 0;
    };
    static std::uint64_t Hash(const TextRequest& r);
    static bool Same(const TextRequest& a, const TextRequest& b);
    bool Render(const TextRequest& request, TextTexture& out);
    int FitSize(TTF_Font* font, const std::string& text, const TextRequest& request) const;

    TTF_Font* regularFont = nullptr;
    TTF_Font* boldFont = nullptr;
    bool ttfStarted = false;
    std::unordered_map<std::uint64_t, Entry> entries;
    std::uint64_t frame = 0;
    std::size_t renders = 0;
};

} // namespace App::Desktop
