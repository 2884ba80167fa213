// Checks the window's input for the developer panel and the wheel: F1 and a finger put down in the
// top-left corner each ask once for the panel, a finger elsewhere does not; the mouse wheel reaches
// the engine as scroll notches (flipped wheels turned back).
#include "app/desktop/InputMapper.h"
#include "engine/input/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <utility>

namespace {

class PanelInput : public ::testing::Test {
protected:
    void SetUp() override { mapper.SetSizes(540, 960, 540, 960); }
    void Finger(float x, float y) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 1;
        e.tfinger.x = x;
        e.tfinger.y = y;
        mapper.Handle(e, input);
        e.type = SDL_FINGERUP;
        mapper.Handle(e, input);
    }
    App::Desktop::InputMapper mapper;
    Engine::Input input;
};

TEST_F(PanelInput, F1AndACornerTapAskForThePanelOnce) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F1;
    mapper.Handle(key, input);
    EXPECT_TRUE(mapper.TakePanelRequest());
    EXPECT_FALSE(mapper.TakePanelRequest());

    Finger(0.02f, 0.02f); // the top-left corner: y runs down in SDL's finger coordinates
    EXPECT_TRUE(mapper.TakePanelRequest());
    for (const auto& [x, y] : {std::pair{0.5f, 0.5f}, std::pair{0.02f, 0.98f}, std::pair{0.98f, 0.02f}}) {
        Finger(x, y);
        EXPECT_FALSE(mapper.TakePanelRequest()) << x << "," << y;
    }
}

TEST_F(PanelInput, TheWheelBecomesScrollNotches) {
    for (const auto& [direction, expected] :
         {std::pair{SDL_MOUSEWHEEL_NORMAL, 2.0f}, std::pair{SDL_MOUSEWHEEL_FLIPPED, -2.0f}}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = 2;
        e.wheel.direction = static_cast<Uint32>(direction);
        EXPECT_TRUE(mapper.Handle(e, input));
        input.Sample();
        EXPECT_FLOAT_EQ(input.MouseScrollDelta().y, expected);
        input.Sample();
        EXPECT_FLOAT_EQ(input.MouseScrollDelta().y, 0.0f);
    }
}

} // namespace
