#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

// A prop a city character carries (a hat, a bag): when the character dies it drops off, fades out and
// goes.
class CityProps : public Engine::Component {
public:
    Engine::Handle<Engine::Renderer> renderer;
    bool unparent = true;

    void Start() override;

    static void Fields(Engine::FieldTable<CityProps>& t) {
        t.Field("renderer", &CityProps::renderer).Field("unparent", &CityProps::unparent);
    }

private:
    void OnCharacterDied();
};
