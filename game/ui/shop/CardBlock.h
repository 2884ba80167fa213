#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

namespace UI::MiniShop {

// One layout of an offer card: inactive until the card chooses it.
struct CardBlock {
    Engine::Handle<Engine::GameObject> domain;
    // The item counts.
    std::vector<Engine::Handle<Engine::Text>> count;
    // Markers that appear with the buy buttons.
    std::vector<Engine::Handle<Engine::GameObject>> dot;
    // The item pictures.
    std::vector<Engine::Handle<Engine::Image>> icon;
    // Separators tinted with a pack's frame colour.
    std::vector<Engine::Handle<Engine::Image>> lines;

    static void Fields(Engine::FieldTable<CardBlock>& t) {
        t.Field("domain", &CardBlock::domain)
            .Field("count", &CardBlock::count)
            .Field("dot", &CardBlock::dot)
            .Field("icon", &CardBlock::icon)
            .Field("lines", &CardBlock::lines);
    }
};

} // namespace UI::MiniShop
