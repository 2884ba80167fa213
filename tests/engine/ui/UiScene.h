#pragma once

// Small builders for interface scenes in tests: an overlay canvas on the default 1080x1920 screen
// (reference resolution the same, so one canvas unit is one pixel) and images placed by centre.
#include "Scenario.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Testing {

inline Engine::Canvas* MakeCanvas(Scenario& s, const std::string& name, int sortingOrder = 0) {
    Engine::GameObject* go = s.Create(name);
    auto* canvas = go->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<Engine::GraphicRaycaster>();
    return canvas;
}

// An element centred at `centre` (canvas units from the parent's centre) of the given size.
inline Engine::RectTransform* MakeRect(Scenario& s, Engine::Component& parent, const std::string& name,
                                       Engine::Vector2 centre, Engine::Vector2 size) {
    Engine::GameObject* go = s.Create(name, &parent.GetTransform());
    auto* rt = go->AddComponent<Engine::RectTransform>();
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return rt;
}

inline Engine::Image* MakeImage(Scenario& s, Engine::Component& parent, const std::string& name,
                                Engine::Vector2 centre, Engine::Vector2 size) {
    return MakeRect(s, parent, name, centre, size)->GetGameObject().AddComponent<Engine::Image>();
}

// The canvas's centre in screen pixels on the default screen.
inline constexpr Engine::Vector2 ScreenCentre{540.0f, 960.0f};

} // namespace Testing
