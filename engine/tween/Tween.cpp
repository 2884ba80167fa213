/*
 * Turns a value tween around through its plugin, and leaves it alone when the handle is dead, the
 * tween has started or its target is gone.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

Tween& Tween::From(bool relative) {
    TweenCore* c = Core();
    if (!c) return *this;
    if (!c->plugin || c->started) {
        manager->GetLog().Error("tween From: only a value tween that has not started can be turned around");
        return *this;
    }
    if (c->hasTarget && !c->target.IsAlive()) return *this;
    c->plugin->MakeFrom(relative);
    return *this;
}

} // namespace Engine
