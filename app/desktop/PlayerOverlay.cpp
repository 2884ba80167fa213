/*
 * Draw chooses between the loading view and the playing view each frame, and both build their
 * picture from Label and Box, which queue quads between the batch's Begin and End. Draw stores the
 * screen size before calling them, since all positions are worked out from it. The last balance
 * seen and the list of floaters carry over from frame to frame; the rest is read from the game
 * anew. Until Init has succeeded, Draw does nothing.
 */
#include "app/desktop/PlayerOverlay.h"

#include "engine/Context.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharactersBase.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/startup/OnScreenLoading.h"

#include <algorithm>
#include <cmath>

namespace App::Desktop {

namespace {

// The interface's reference screen height, which the layout below is written for.
constexpr float ReferenceHeight = 960.0f;
// How long an earned amount floats, and how far it rises (reference pixels).
constexpr float FloatSeconds = 1.2f;
constexpr float FloatRise = 46.0f;

} // namespace

// If the text cache fails, the batch is shut down again, so a failed Init leaves neither half
// running.
bool PlayerOverlay::Init(std::string& error) {
    if (!batch.Init(error)) return false;
    if (!texts.Init(error)) {
        batch.Shutdown();
        return false;
    }
    ready = true;
    return true;
}

void PlayerOverlay::Shutdown() {
    if (!ready) return;
    texts.Shutdown();
    batch.Shutdown();
    ready = false;
}

// Returns 0 and draws nothing when the cache has no texture for the text. With `centred`, x is the
// middle of the label instead of its left edge.
float PlayerOverlay::Label(const std::string& text, float x, float top, int pixelSize, float r, float g,
                           float b, float a, bool centred) {
    TextRequest request;
    request.text = text;
    // A small scale can truncate the size to 0, so at least one pixel is asked for.
    request.pixelSize = std::max(1, pixelSize);
    const TextTexture* label = texts.Get(request);
    if (!label) return 0;
    const auto w = static_cast<float>(label->width), h = static_cast<float>(label->height);
    if (centred) x -= w * 0.5f;
    // Whole-pixel corners keep the text sharp. The label's texture has its first row at the top,
    // hence v is 0 at the top and 1 at the bottom.
    x = std::round(x), top = std::round(top);
    batch.SetTexture(label->texture);
    batch.Quad({x, top - h, 0, 1, r, g, b, a}, {x, top, 0, 0, r, g, b, a}, {x + w, top, 1, 0, r, g, b, a},
               {x + w, top - h, 1, 1, r, g, b, a});
    return w;
}

// (x, y) is the lower-left corner. The white texture leaves the given colour unchanged.
void PlayerOverlay::Box(float x, float y, float w, float h, float r, float g, float b, float a) {
    batch.SetTexture(batch.WhiteTexture());
    batch.Quad({x, y, 0, 0, r, g, b, a}, {x, y + h, 0, 0, r, g, b, a}, {x + w, y + h, 0, 0, r, g, b, a},
               {x + w, y, 0, 0, r, g, b, a});
}

void PlayerOverlay::Draw(Engine::Context& context, int width, int height) {
    if (!ready || width <= 0 || height <= 0) return;
    screenWidth = static_cast<float>(context.app.ScreenWidth());
    screenHeight = static_cast<float>(context.app.ScreenHeight());
    if (screenWidth <= 0 || screenHeight <= 0) return;
    // The smaller ratio makes the 540 × 960 layout fit both ways: a 1280 × 720 screen gives
    // min(0.75, 2.37) = 0.75.
    const float scale = std::min(screenHeight / ReferenceHeight, screenWidth / 540.0f);
    batch.Begin(width, height, screenWidth, screenHeight);
    if (Base::OnScreenLoading::Instance.Get()) {
        DrawLoading(context, scale);
        // Forgetting the balance as well means that money changed during loading does not appear
        // as earned in the next level.
        floaters.clear();
        moneySeen = false;
    } else {
        DrawLives(context, scale);
        DrawEarnings(context, scale);
    }
    batch.End();
    texts.EndFrame();
}

void PlayerOverlay::DrawLoading(Engine::Context&, float scale) {
    const Base::OnScreenLoading* loading = Base::OnScreenLoading::Instance.Get();
    // The screen fades out with its bar: the title goes with it.
    const Engine::Image* bar = loading->progress.Get();
    // Without a bar the title is drawn opaque, and the frame and percentage are left out.
    const float alpha = bar ? std::clamp(bar->color.a, 0.0f, 1.0f) : 1.0f;
    const float cx = screenWidth * 0.5f;
    const float titleTop = screenHeight * 0.66f;
    // The dark copy, shifted right and down, is a shadow; it goes first so that the bright title
    // covers it.
    Label("CHESTGUARD", cx + 3 * scale, titleTop - 3 * scale, static_cast<int>(64 * scale), 0.05f, 0.06f,
          0.1f, 0.6f * alpha, true);
    Label("CHESTGUARD", cx, titleTop, static_cast<int>(64 * scale), 1.0f, 0.82f, 0.25f, alpha, true);
    Label("Guard the chest from the crowd", cx, titleTop - 80 * scale, static_cast<int>(22 * scale), 0.85f,
          0.88f, 0.95f, alpha, true);
    if (!bar) return;
    // The frame around the whole bar: its rectangle, whatever its fill.
    auto corners =
        Engine::RectTransform::Of(const_cast<Engine::Image*>(bar)->GetGameObject()).GetWorldCorners();
    // Corner 0 is taken as the lower left and corner 2 as the upper right; an empty rectangle gets
    // no frame.
    const float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[2].x, y1 = corners[2].y;
    if (x1 <= x0 || y1 <= y0) return;
    const float b = std::max(2.0f, 3.0f * scale), gap = std::max(2.0f, 3.0f * scale);
    // `l` and `bottom` are the frame's outer edges, `r` and `top` its inner ones, so the full
    // width is r + b - l. At scale 1 a bar from 100 to 300 gives l = 94, r = 303 and a width of
    // 212.
    const float l = x0 - gap - b, r = x1 + gap, bottom = y0 - gap - b, top = y1 + gap;
    Box(l, bottom, r + b - l, b, 0.95f, 0.95f, 1.0f, alpha);
    Box(l, top, r + b - l, b, 0.95f, 0.95f, 1.0f, alpha);
    Box(l, bottom, b, top + b - bottom, 0.95f, 0.95f, 1.0f, alpha);
    Box(r, bottom, b, top + b - bottom, 0.95f, 0.95f, 1.0f, alpha);
    const int percent = static_cast<int>(std::lround(std::clamp(loading->Progress(), 0.0f, 1.0f) * 100));
    Label("LOADING " + std::to_string(percent) + "%", cx, bottom - 12 * scale, static_cast<int>(20 * scale),
          0.85f, 0.88f, 0.95f, alpha, true);
}

void PlayerOverlay::DrawLives(Engine::Context&, float scale) {
    const CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get();
    // Shown while the level is played; its end screens have the stage.
    if (!roster || roster->Won() || roster->losed) return;
    // The clamp keeps the count within the row of hearts drawn below.
    const int lives = std::clamp(roster->Lives(), 0, CharactersLogic::CharactersBase::StartLives);
    // Under the weapon counter, at the left edge of the phone-shaped screen.
    const float left = screenWidth * 0.5f - 270 * scale + 16 * scale;
    const float top = screenHeight - 94 * scale;
    Box(left - 4 * scale, top - 34 * scale, 98 * scale, 36 * scale, 0.06f, 0.07f, 0.12f, 0.55f);
    for (int i = 0; i < CharactersLogic::CharactersBase::StartLives; ++i) {
        // With 2 lives left, hearts 0 and 1 are red and the later ones grey.
        const bool kept = i < lives;
        Label("\u2665", left + static_cast<float>(i) * 30 * scale, top, static_cast<int>(30 * scale),
              kept ? 1.0f : 0.35f, kept ? 0.25f : 0.35f, kept ? 0.3f : 0.38f, 1.0f);
    }
}

// Earnings are found by comparing the balance with the previous frame's, so several gains within
// one frame show as a single sum.
void PlayerOverlay::DrawEarnings(Engine::Context& context, float scale) {
    // The money exists once the loader has started, which a level's roster follows.
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (!loader || !CharactersLogic::CharactersBase::Instance.Get()) return;
    const int money = loader->Money().MoneyAmount();
    // Unscaled time keeps the amounts moving when the game's time is slowed or stopped.
    const float now = context.time.UnscaledTime();
    // The first balance seen is only recorded. A rise from 100 to 125 then adds "+25", while
    // spending just lowers the balance to compare with.
    if (moneySeen && money > lastMoney) {
        lastEarned = "+" + std::to_string(money - lastMoney);
        floaters.push_back({lastEarned, now});
    }
    lastMoney = money;
    moneySeen = true;
    // Removing old floaters before drawing keeps t at 1 or below, so the fade never goes negative.
    std::erase_if(floaters, [now](const Floater& f) { return now - f.born > FloatSeconds; });
    // Under the money counter, at the right of the phone-shaped screen.
    const float x = screenWidth * 0.5f + 270 * scale - 90 * scale;
    for (const Floater& f : floaters) {
        const float t = (now - f.born) / FloatSeconds;
        const float top = screenHeight - 80 * scale + FloatRise * scale * t;
        // Opaque for the first 70% of the time, then a straight fade: t = 0.85 gives 0.15 / 0.3 =
        // 0.5.
        const float a = t < 0.7f ? 1.0f : (1.0f - t) / 0.3f;
        Label(f.text, x + 2 * scale, top - 2 * scale, static_cast<int>(30 * scale), 0.1f, 0.08f, 0.0f,
              0.6f * a, true);
        Label(f.text, x, top, static_cast<int>(30 * scale), 1.0f, 0.86f, 0.2f, a, true);
    }
}

} // namespace App::Desktop
