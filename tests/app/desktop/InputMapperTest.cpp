// Checks that the window's events reach the engine's input as a phone's would: window points with y
// down become drawable pixels with y up (also on a high-density display), mouse events SDL makes up
// from touches are dropped, fingers are numbered from 0 as they land, closing the window quits.
#include "app/desktop/InputMapper.h"

#include "engine/input/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class InputMapping : public ::testing::Test {
protected:
    void SetUp() override { mapper.SetSizes(540, 960, 1080, 1920); } // a display of density 2
    App::Desktop::InputMapper mapper;
    Engine::Input input;
};

TEST_F(InputMapping, LeftClickBecomesThePrimaryPointerInDrawablePixels) {
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), input);
    input.Sample();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(input.PointerPosition().y, 1920.0f - 400.0f);
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 200), input);
    input.Sample();
    EXPECT_TRUE(input.GetPointerUp());

    const Engine::Vector2 back = mapper.ToWindow({200.0f, 1520.0f});
    EXPECT_FLOAT_EQ(back.x, 100.0f);
    EXPECT_FLOAT_EQ(back.y, 200.0f);
}

TEST_F(InputMapping, MouseMadeUpFromTouchIsDropped) {
    EXPECT_FALSE(mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), input));
    input.Sample();
    EXPECT_FALSE(input.GetPointerDown());
}

TEST_F(InputMapping, FingersAreNumberedAsTheyLand) {
    mapper.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f), input);
    mapper.Handle(Finger(SDL_FINGERDOWN, 12345, 0.5f, 0.5f), input);
    input.Sample();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 270.0f);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 1440.0f);
    // The first lifts; a new finger takes the free number 0.
    mapper.Handle(Finger(SDL_FINGERUP, 77, 0.25f, 0.25f), input);
    input.Sample();
    mapper.Handle(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f), input);
    input.Sample();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
}

TEST_F(InputMapping, ClosingTheWindowQuits) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    mapper.Handle(e, input);
    EXPECT_TRUE(mapper.QuitRequested());
}

} // namespace
