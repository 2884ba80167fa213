// Checks the mouse wheel and the number field: the wheel moves a vertical list over the mouse by its
// sensitivity a notch, clamped to the list, and nothing when the mouse is elsewhere; a number field
// takes digits and Backspace only while it has the keyboard, also with the game's time stopped, and
// only one field has it at a time.
#include "UiScene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using Engine::KeyCode;
using Engine::Vector2;

struct WheelList {
    Testing::Scenario s;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;

    WheelList() {
        auto* canvas = Testing::MakeCanvas(s, "canvas");
        auto* view = Testing::MakeImage(s, *canvas, "view", {0, 0}, {600, 400});
        scroll = view->GetGameObject().AddComponent<Engine::ScrollRect>();
        content = Testing::MakeRect(s, *view, "content", {0, 0}, {600, 1000});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->scrollSensitivity = 50.0f;
        // The mouse is over the list.
        s.Ctx().input.InjectPointerMove(Testing::ScreenCentre);
        s.Step();
    }
    void Wheel(float notches, Vector2 at = Testing::ScreenCentre) {
        s.Ctx().input.InjectPointerMove(at);
        s.Ctx().input.InjectScroll({0.0f, notches});
        s.Step();
    }
};

TEST(MouseWheel, MovesTheListUnderTheMouseByItsSensitivityClamped) {
    WheelList w;
    // Turned toward the user: the list moves up to show what lies below.
    w.Wheel(-2.0f);
    EXPECT_EQ(w.content->anchoredPosition, (Vector2{0, 100}));
    w.Wheel(1.0f);
    EXPECT_EQ(w.content->anchoredPosition, (Vector2{0, 50}));
    // 1000 units of list in a 400-unit view: 300 each way from the centre at most.
    w.Wheel(-40.0f);
    EXPECT_EQ(w.content->anchoredPosition, (Vector2{0, 300}));
    // The notches of one frame add up, and the wheel resets the next frame.
    w.s.Ctx().input.InjectScroll({0.0f, 1.0f});
    w.s.Ctx().input.InjectScroll({0.0f, 1.0f});
    w.s.Step();
    EXPECT_EQ(w.content->anchoredPosition, (Vector2{0, 200}));
    w.s.Step();
    EXPECT_EQ(w.s.Ctx().input.MouseScrollDelta(), (Vector2{0, 0}));
    EXPECT_EQ(w.content->anchoredPosition, (Vector2{0, 200}));
}

TEST(MouseWheel, DoesNothingWhenTheMouseIsNotOverTheList) {
    WheelList w;
    w.Wheel(-2.0f, Testing::ScreenCentre + Vector2{0, 600});
    EXPECT_EQ(w.content->anchoredPosition, (Vector2{0, 0}));
}

struct Fields {
    Testing::Scenario s;
    Engine::InputField* money = nullptr;
    Engine::InputField* count = nullptr;

    Engine::InputField* Field(Engine::Canvas& canvas, const char* name, Vector2 at) {
        auto* box = Testing::MakeImage(s, canvas, name, at, {300, 100});
        auto* field = box->GetGameObject().AddComponent<Engine::InputField>();
        auto* label =
            s.Create(std::string(name) + "Text", &box->GetTransform())->AddComponent<Engine::Text>();
        field->textComponent = label;
        field->characterLimit = 4;
        return field;
    }
    Fields() {
        auto* canvas = Testing::MakeCanvas(s, "canvas");
        money = Field(*canvas, "money", {0, 200});
        count = Field(*canvas, "count", {0, -200});
    }
    void Type(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) {
            s.Ctx().input.InjectKeyDown(k);
            s.Step();
            s.Ctx().input.InjectKeyUp(k);
            s.Step();
        }
    }
};

TEST(NumberField, TypesDigitsOnlyWhileItHasTheKeyboardEvenWithTimeStopped) {
    Fields f;
    f.s.Ctx().time.SetTimeScale(0.0f);
    f.Type({KeyCode::Alpha1});
    EXPECT_EQ(f.money->GetText(), "") << "no keyboard before a tap";
    f.s.Ctx().input.InjectTap(Testing::ScreenCentre + Vector2{0, 200});
    f.s.Step(2);
    ASSERT_TRUE(f.money->IsFocused());
    f.Type({KeyCode::Alpha1, KeyCode::A, KeyCode::Alpha2, KeyCode::Alpha5, KeyCode::Backspace,
            KeyCode::Alpha0, KeyCode::Alpha7, KeyCode::Alpha9});
    // Letters are not typed; the limit of four characters holds.
    EXPECT_EQ(f.money->GetText(), "1207");
    f.Type({KeyCode::Return});
    EXPECT_FALSE(f.money->IsFocused());
    f.Type({KeyCode::Alpha3});
    EXPECT_EQ(f.money->GetText(), "1207");
}

TEST(NumberField, OnlyOneFieldHasTheKeyboard) {
    Fields f;
    f.money->ActivateInputField();
    f.count->ActivateInputField();
    EXPECT_FALSE(f.money->IsFocused());
    f.Type({KeyCode::Alpha4});
    EXPECT_EQ(f.money->GetText(), "");
    EXPECT_EQ(f.count->GetText(), "4");
}

} // namespace
