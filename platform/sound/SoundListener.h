#pragma once

#include "engine/core/Component.h"

namespace Platform {

// The ears of the sound engine, usually on the camera. A default listener hears every emitter that
// has no listeners of its own.
class SoundListener : public Engine::Component {
public:
    bool IsDefault() const { return isDefault; }
    void SetDefault(bool value) { isDefault = value; }

private:
    bool isDefault = true;
};

} // namespace Platform
