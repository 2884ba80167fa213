#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <string>

namespace UI::VictoryUI {

// What the next-biome button shows of a biome: its picture and an object with its characters.
struct BiomData {
    std::string image;
    Engine::Handle<Engine::GameObject> charactersImage;

    static void Fields(Engine::FieldTable<BiomData>& t) {
        t.Field("image", &BiomData::image).Field("charactersImage", &BiomData::charactersImage);
    }
};

} // namespace UI::VictoryUI
