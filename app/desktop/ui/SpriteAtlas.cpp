/*
 * Turns sprite ids into GL textures and keeps them in one map. Get looks there first; on a miss it
 * tries the PNG that SpritePath names, read by LoadPng, then falls back to a picture from
 * IconPainter, and sends either one through Upload. The map owns the textures, so a reference from
 * Get holds until Clear or a change of content folder.
 */
#include "app/desktop/ui/SpriteAtlas.h"

#include "app/desktop/Gl.h"
#include "app/desktop/ui/IconPainter.h"
#include "engine/log/Log.h"

#include <filesystem>
#include <png.h>

namespace App::Desktop {

void SpriteAtlas::SetContentDir(const std::string& dir) {
    // Setting the same folder again keeps the loaded textures; another folder may hold other files
    // under the same ids, so everything goes.
    if (dir == contentDir) return;
    Clear();
    contentDir = dir;
}

void SpriteAtlas::Clear() {
    for (auto& [id, sprite] : sprites)
        glDeleteTextures(1, &sprite.texture);
    sprites.clear();
}

std::string SpriteAtlas::SpritePath(const std::string& dir, std::string_view id) {
    // ".." is refused anywhere in the id, so "a..b" gets no path either and Get paints it.
    if (id.empty() || id.front() == '/' || id.find('\\') != std::string_view::npos ||
        id.find("..") != std::string_view::npos || dir.empty())
        return {};
    return dir + "/sprites/" + std::string(id) + ".png";
}

bool SpriteAtlas::LoadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height,
                          std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": not a readable PNG (" + image.message + ")";
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // Checked before the buffer is allocated: at the limit, 8192 x 8192 x 4 bytes is 256 MiB.
    if (image.width == 0 || image.height == 0 || image.width > 8192 || image.height > 8192) {
        error = path + ": PNG size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " is out of range (1..8192)";
        png_image_free(&image);
        return false;
    }
    // PNG_IMAGE_SIZE depends on the format, so that is set first: 64x32 in RGBA takes 8192 bytes.
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = path + ": broken PNG data (" + image.message + ")";
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

unsigned SpriteAtlas::Upload(const std::uint8_t* rgba, int width, int height) {
    // Sprites load while the interface batch holds quads for the texture it bound: the binding is
    // put back afterwards.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    // This filter reads the mipmaps; without glGenerateMipmap above the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return texture;
}

const SpriteTexture& SpriteAtlas::Get(const std::string& id) {
    if (auto it = sprites.find(id); it != sprites.end()) return it->second;
    SpriteTexture sprite;
    const std::string path = SpritePath(contentDir, id);
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so an absent file leads to the
    // painted picture without a warning.
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        std::vector<std::uint8_t> rgba;
        std::string error;
        if (LoadPng(path, rgba, sprite.width, sprite.height, error))
            sprite.texture = Upload(rgba.data(), sprite.width, sprite.height);
        else if (log)
            log->Warning("sprite '{}': {}; drawing a generated picture instead", id, error);
    }
    // Still 0 when there was no usable path, no file or a broken one.
    if (!sprite.texture) {
        const IconBitmap bitmap = IconPainter::Paint(id, font);
        const std::vector<std::uint8_t> rgba = bitmap.Rgba8();
        sprite.width = sprite.height = bitmap.Size();
        sprite.texture = Upload(rgba.data(), sprite.width, sprite.height);
        const int border = IconPainter::SliceBorder(id);
        for (int& b : sprite.border)
            b = border;
        sprite.generated = true;
    }
    // References to unordered_map elements survive rehashing, so later calls for other ids leave
    // this one valid.
    return sprites.emplace(id, sprite).first->second;
}

} // namespace App::Desktop
