/*
 * While focused is set, Update polls the keys, edits the label's string in place and fires
 * onValueChanged at most once a frame. Taking focus first ends it on the other fields, so their
 * onEndEdit listeners run before this field counts as focused.
 */
#include "engine/ui/InputField.h"

#include "engine/Context.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
// GetText returns a reference, so the case without a label needs a string that outlives the call.
const std::string NoText;
}

const std::string& InputField::GetText() const {
    const Text* t = textComponent.Get();
    return t ? t->text : NoText;
}

void InputField::ActivateInputField() {
    if (focused) return;
    for (InputField* other : Ctx().world.FindObjectsOfType<InputField>())
        if (other != this) other->DeactivateInputField();
    focused = true;
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the event, so a listener that calls back in here stops at the guard.
    focused = false;
    onEndEdit.Invoke(GetText());
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused) return;
    const Input& input = Ctx().input;
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    Text* label = textComponent.Get();
    if (!label) return;
    bool changed = false;
    if (input.GetKeyDown(KeyCode::Backspace) && !label->text.empty()) {
        label->text.pop_back();
        changed = true;
    }
    for (int d = 0; d <= 9; ++d) {
        if (!input.GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + d))) continue;
        // Checked per digit, as several keys can go down in one frame.
        if (characterLimit > 0 && static_cast<int>(label->text.size()) >= characterLimit) break;
        label->text.push_back(static_cast<char>('0' + d));
        changed = true;
    }
    if (changed) onValueChanged.Invoke(label->text);
}

} // namespace Engine
