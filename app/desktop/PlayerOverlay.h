#pragma once

#include "app/desktop/ui/TextCache.h"
#include "app/desktop/ui/UiBatch.h"

#include <string>
#include <vector>

namespace Engine {
class Context;
}

namespace App::Desktop {

// What the desktop game shows over the interface canvas, from the game's state only:
// - while the loading screen is up, the game's title over it and a frame around its bar;
// - while a level is played, the player's lives as hearts (lost ones greyed), under the weapon counter;
// - a floating "+N" by the money counter whenever money is earned, rising and fading in a second.
// Laid out for the interface's 540 × 960 reference screen and scaled with the screen's height.
// Needs the OpenGL 3.3 core context for every call.
class PlayerOverlay {
public:
    bool Init(std::string& error);
    void Draw(Engine::Context& context, int width, int height);
    void Shutdown();

    // Floating amounts still shown (tests).
    std::size_t Floating() const { return floaters.size(); }
    // The money earned last, as shown ("+N"); empty before any.
    const std::string& LastEarned() const { return lastEarned; }

private:
    // A label with its top-left corner at (x, top) in screen pixels, y up; returns its width.
    float Label(const std::string& text, float x, float top, int pixelSize, float r, float g, float b,
                float a, bool centred = false);
    void Box(float x, float y, float w, float h, float r, float g, float b, float a);
    void DrawLoading(Engine::Context& context, float scale);
    void DrawLives(Engine::Context& context, float scale);
    void DrawEarnings(Engine::Context& context, float scale);

    struct Floater {
        std::string text;
        float born;
    };
    UiBatch batch;
    TextCache texts;
    bool ready = false;
    float screenWidth = 0, screenHeight = 0;
    int lastMoney = 0;
    bool moneySeen = false;
    std::vector<Floater> floaters;
    std::string lastEarned;
};

} // namespace App::Desktop
