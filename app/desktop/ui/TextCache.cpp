/*
 * Draws labels into GL textures and keeps them while they are in use. Get finds a request by Hash,
 * confirms it with Same, and on a miss has Render strip the tags, choose a size, wrap the text,
 * paint the coloured runs and upload the block. Measuring and drawing share the fonts, whose size
 * is changed in place, so the size must be set before Wrap or TextWidth is called. EndFrame
 * advances the frame count that decides which labels are dropped. Get returns null until Init has
 * succeeded, and the GL context must be current wherever textures are made or deleted.
 */
#include "app/desktop/ui/TextCache.h"

#include "app/desktop/Gl.h"
#include "app/desktop/ui/TextColorRuns.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <functional>

namespace App::Desktop {

bool TextCache::Init(std::string& error) {
    // SDL_ttf counts its users: this Init is paired with the TTF_Quit in Shutdown.
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf did not start: ") + TTF_GetError();
        return false;
    }
    ttfStarted = true;
    regularFont = TTF_OpenFont(RegularFontPath, 16);
    boldFont = TTF_OpenFont(BoldFontPath, 16);
    if (!regularFont || !boldFont) {
        // The message is built before Shutdown, whose own library calls could replace the SDL
        // error.
        error = std::string("the interface font could not be opened (install fonts-dejavu-core): ") +
                TTF_GetError();
        Shutdown();
        return false;
    }
    return true;
}

// Copes with a half-finished Init, as each font and the library are released only if they were
// obtained. Fonts are closed before TTF_Quit, and the reset members make a second call do nothing.
void TextCache::Shutdown() {
    for (auto& [key, entry] : entries)
        glDeleteTextures(1, &entry.result.texture);
    entries.clear();
    if (regularFont) TTF_CloseFont(regularFont);
    if (boldFont) TTF_CloseFont(boldFont);
    regularFont = boldFont = nullptr;
    if (ttfStarted) TTF_Quit();
    ttfStarted = false;
}

// Folds each field that affects the picture into the text's hash. The box height counts only with
// bestFit, as only FitSize reads it; Same must ignore it in the same case, or equal labels would
// be drawn again.
std::uint64_t TextCache::Hash(const TextRequest& r) {
    std::uint64_t h = std::hash<std::string_view>{}(r.text);
    for (int v : {r.bold ? 1 : 0, r.pixelSize, r.bestFit ? 1 : 0, r.minPixelSize, r.boxWidth,
                  r.bestFit ? r.boxHeight : 0, r.alignment})
        h = (h ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))) * 0x100000001b3ull;
    return h;
}

bool TextCache::Same(const TextRequest& a, const TextRequest& b) {
    return a.text == b.text && a.bold == b.bold && a.pixelSize == b.pixelSize && a.bestFit == b.bestFit &&
           a.minPixelSize == b.minPixelSize && a.boxWidth == b.boxWidth &&
           (!a.bestFit || a.boxHeight == b.boxHeight) && a.alignment == b.alignment;
}

// The returned pointer holds until the entry is evicted, taken over by a colliding request or
// cleared by Shutdown, so it is best fetched again each frame, which also keeps the entry from
// ageing.
const TextTexture* TextCache::Get(const TextRequest& request) {
    if (request.text.empty() || !regularFont) return nullptr;
    const std::uint64_t key = Hash(request);
    auto it = entries.find(key);
    if (it != entries.end() && Same(it->second.request, request)) {
        it->second.lastUsed = frame;
        // A texture of 0 records a failed Render: the same request then gets null without another
        // attempt while the entry lasts.
        return it->second.result.texture ? &it->second.result : nullptr;
    }
    // A miss (or a hash collision, which the newer label takes over).
    Entry& entry = entries[key];
    if (entry.result.texture) glDeleteTextures(1, &entry.result.texture);
    entry.text = std::string(request.text);
    entry.request = request;
    // Must follow the assignment above, which copies the caller's text reference: the kept request
    // has to refer to the entry's own text, as the caller's may be gone by the next lookup.
    entry.request.text = entry.text;
    entry.result = {};
    entry.lastUsed = frame;
    ++renders;
    if (!Render(entry.request, entry.result)) return nullptr;
    return &entry.result;
}

void TextCache::EndFrame() {
    ++frame;
    // Sweeps on every 60th frame only, so an unused label can outlive EvictAfterFrames by up to 59
    // frames.
    if (frame % 60 != 0) return;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > EvictAfterFrames) {
            glDeleteTextures(1, &it->second.result.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

// Drops only the known tags, opening or closing, with or without a value: "<color=red>Hi</color>"
// gives "Hi". Other text in angle brackets, such as "<3>", and a "<" with no ">" after it stay as
// written.
std::string TextCache::StripTags(std::string_view text) {
    static constexpr std::string_view tags[] = {"b", "i", "color", "size"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view inside = text.substr(i + 1, close - i - 1);
                if (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
                const std::string_view name = inside.substr(0, inside.find('='));
                if (std::find(std::begin(tags), std::end(tags), name) != std::end(tags)) {
                    // Stops on the ">" itself; the loop's increment steps past it.
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

namespace {
int TextWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}
} // namespace

// Breaks at newlines, then greedily at spaces, using the font's current size. A maxWidth of 0 or
// less turns width wrapping off. The result has at least one line, even for empty text, so callers
// can take size() - 1.
std::vector<std::string> TextCache::Wrap(TTF_Font* font, std::string_view text, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "<=" lets a trailing newline yield a last empty line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t pos = 0;
        bool any = false;
        while (pos <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', pos);
            if (space == std::string_view::npos) space = paragraph.size();
            const std::string_view word = paragraph.substr(pos, space - pos);
            // `any` tells an empty first word from no word yet, so leading spaces are kept: " a"
            // splits into "" and "a" and joins back to " a".
            std::string candidate = line.empty() && !any ? std::string(word) : line + " " + std::string(word);
            // A line is never broken while empty, so a single word wider than maxWidth stays whole
            // and overflows.
            if (maxWidth > 0 && any && !line.empty() && TextWidth(font, candidate) > maxWidth) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
            any = true;
            pos = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Finds the largest size whose wrapped text fits the box, by bisection between minPixelSize and
// pixelSize. If even the smallest size is too large it is returned anyway. The font is left at the
// last size tried, which need not be the result, so Render sets the size again.
int TextCache::FitSize(TTF_Font* font, const std::string& text, const TextRequest& r) const {
    auto fits = [&](int size) {
        TTF_SetFontSize(font, size);
        const std::vector<std::string> lines = Wrap(font, text, r.boxWidth);
        // Line steps separate the lines and the last adds only its own height: three lines with a
        // skip of 20 and a height of 18 need 58 pixels.
        const int height = TTF_FontLineSkip(font) * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
        if (r.boxHeight > 0 && height > r.boxHeight) return false;
        if (r.boxWidth > 0)
            for (const std::string& line : lines)
                if (TextWidth(font, line) > r.boxWidth) return false;
        return true;
    };
    int lo = std::max(1, std::min(r.minPixelSize, r.pixelSize)), hi = std::max(lo, r.pixelSize);
    if (fits(hi)) return hi;
    if (!fits(lo)) return lo;
    // Invariant: lo fits, hi does not.
    while (hi - lo > 1) {
        // With 10 to 40 and 23 the largest that fits, the sizes tried are 25, 17, 21, 23 and 24,
        // and lo ends at 23.
        const int mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

namespace {
// Paints the coloured runs of one laid-out line (white so far) in their colours, keeping the glyphs'
// coverage; the label's colour still tints the whole. The line is found in the stripped text after
// the previous one; a line that cannot be found stays white.
void ColorLine(SDL_Surface* block, TTF_Font* font, const std::string& text, const std::string& line,
               const std::vector<TextColorRun>& runs, std::size_t& searchFrom, const SDL_Rect& at) {
    if (runs.empty()) return;
    const std::size_t start = text.find(line, searchFrom);
    if (start == std::string::npos) return;
    // Moving past this line makes a repeated one match its own place: in "go\ngo" the second is
    // found at 3, not at 0.
    searchFrom = start + line.size();
    const std::size_t end = start + line.size();
    SDL_LockSurface(block);
    auto* pixels = static_cast<std::uint8_t*>(block->pixels);
    for (const TextColorRun& run : runs) {
        // Run offsets count bytes of the stripped text, end excluded. For a line at 10..15 and a
        // run at 12..20, the colour starts after the line's first 2 bytes and stops at its end.
        if (run.end <= start || run.begin >= end) continue;
        const int x0 = at.x + TextWidth(font, line.substr(0, std::max(run.begin, start) - start));
        const int x1 = at.x + TextWidth(font, line.substr(0, std::min(run.end, end) - start));
        for (int y = std::max(0, at.y); y < std::min(block->h, at.y + at.h); ++y)
            for (int x = std::max(0, x0); x < std::min(block->w, x1); ++x) {
                std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * block->pitch + x * 4;
                // RGBA32 stores bytes in the order r, g, b, a on any platform; the fourth, the
                // coverage, is left alone.
                p[0] = run.r;
                p[1] = run.g;
                p[2] = run.b;
            }
    }
    SDL_UnlockSurface(block);
}
} // namespace

bool TextCache::Render(const TextRequest& r, TextTexture& out) {
    TTF_Font* font = Font(r.bold);
    const std::string text = StripTags(r.text);
    const int size = std::clamp(r.bestFit ? FitSize(font, text, r) : r.pixelSize, 1, 1000);
    TTF_SetFontSize(font, size);
    const std::vector<std::string> lines = Wrap(font, text, r.boxWidth);
    // At least 1 by 1, so that text made only of tags still gives a valid surface and texture.
    int width = 1;
    for (const std::string& line : lines)
        width = std::max(width, TextWidth(font, line));
    const int skip = TTF_FontLineSkip(font);
    const int height = std::max(1, skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font));

    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!block) return false;
    // Transparent white rather than black, so linear filtering does not darken the glyph edges.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    const std::vector<TextColorRun> runs = TextColorRuns::Parse(r.text);
    std::size_t searchFrom = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!line) continue;
        // Copies the line's pixels, alpha included, instead of blending them into the block.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        // Alignment 0, 1 or 2 puts a 60 pixel line in a 100 pixel block at x 0, 20 or 40: left,
        // centre or right.
        SDL_Rect at{(width - line->w) * r.alignment / 2, skip * static_cast<int>(i), line->w, line->h};
        SDL_BlitSurface(line, nullptr, block, &at);
        SDL_FreeSurface(line);
        ColorLine(block, font, text, lines[i], runs, searchFrom, at);
    }
    // A label is set while the interface batch holds quads for the texture it bound: the binding is
    // put back afterwards, or those quads would draw with this label's texture.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGenTextures(1, &out.texture);
    glBindTexture(GL_TEXTURE_2D, out.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad its rows, so GL is told the row length in pixels, 4 bytes each; it goes back to
    // 0 below so that other uploads are not affected.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, block->pitch / 4);
    SDL_LockSurface(block);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, block->pixels);
    SDL_UnlockSurface(block);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    SDL_FreeSurface(block);
    out.width = width;
    out.height = height;
    out.pixelSize = size;
    return true;
}

} // namespace App::Desktop
