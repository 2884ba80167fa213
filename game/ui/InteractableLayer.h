#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

#include <vector>

namespace UI {

// Dimming overlays over the parts of a weapon button: overlay 0 covers the upgrade part, overlay 1
// the main part. An overlay clears (alpha 0.721 → 0 in 0.15 s) when its part becomes usable and dims
// (0 → 0.721) when it stops being usable; a request that does not change its state does nothing.
// The fades keep the overlay's colour and stop once the overlay is gone.
class InteractableLayer : public Engine::Component {
public:
    static constexpr float DimAlpha = 0.721f;
    static constexpr float FadeSeconds = 0.15f;

    std::vector<Engine::Handle<Engine::Image>> layers;
    // One per overlay: true = cleared (the part is usable).
    std::vector<bool> states;

    bool Interactable() const { return _interactable; }
    // When the value changes, applies it to every overlay.
    void SetInteractable(bool value);
    void SetInteractableForIndex(bool interactable, int index);
    // Two dimmed flags (a weapon button has two overlays, whatever the length of layers).
    void ResetStates();

    void Awake() override;

    static void Fields(Engine::FieldTable<InteractableLayer>& t) {
        t.Field("layers", &InteractableLayer::layers).Method("ResetStates", &InteractableLayer::ResetStates);
    }

private:
    void Fade(int index, float from, float to);
    void ApplyToAll();

    bool _interactable = true;
};

} // namespace UI
