#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventList.h"
#include "engine/ui/IPointerClickHandler.h"

#include <string>

namespace Engine {

template <typename T> class FieldTable;
class Text;

// A number field: a tap (or click) on it takes the keyboard, and while it has it the digit keys type
// into textComponent and Backspace erases the last character; Return, Escape or a tap on another
// field lets go. Reads the keys in Update, which runs whatever the time scale, so it works while the
// game's time is stopped. Only one field of the world has the keyboard at a time.
class InputField final : public Component, public IPointerClickHandler {
public:
    static void Fields(FieldTable<InputField>& t);
    Handle<Text> textComponent;
    // 0: no limit.
    int characterLimit = 9;
    // After every change of the text.
    EventList<std::string> onValueChanged;
    // When the field lets go of the keyboard.
    EventList<std::string> onEndEdit;

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();
    const std::string& GetText() const;

    void OnPointerClick(PointerEventData& eventData) override;
    void Update() override;
    void OnDisable() override;

private:
    bool focused = false;
};

} // namespace Engine
