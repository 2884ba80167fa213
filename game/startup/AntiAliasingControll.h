#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/events/EventList.h"

// After every scene load that replaces the scenes, gives the main camera fast approximate
// anti-aliasing at low quality. On a device known not to support it, it removes itself instead.
class AntiAliasingControll : public Engine::Component {
public:
    // Never set by the game, so always false.
    bool _isUnsupportedIPhone = false;

    void Start() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<AntiAliasingControll>& t) {
        t.Field("_isUnsupportedIPhone", &AntiAliasingControll::_isUnsupportedIPhone);
    }

private:
    Engine::ListenerId listener;
};
