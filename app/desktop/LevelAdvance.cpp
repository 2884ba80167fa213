#include "app/desktop/LevelAdvance.h"

#include "app/headless/VictoryStandIn.h"
#include "engine/Context.h"
#include "game/characters/CharactersBase.h"
#include "game/startup/LevelLoader.h"

#include <ostream>

namespace App::Desktop {

using CharactersLogic::CharactersBase;

void LevelAdvance::Update(Engine::Context& context, bool goOn) {
    CharactersBase* current = CharactersBase::Instance.Get();
    if (current != roster.Get()) {
        roster = current;
        outcome = std::make_shared<int>(0);
        told = false;
        if (current) {
            std::weak_ptr<int> weak = outcome;
            current->OnWin.AddListener(current, [weak] {
                if (auto o = weak.lock(); o && *o == 0) *o = 1;
            });
            current->OnLose.AddListener(current, [weak] {
                if (auto o = weak.lock(); o && *o == 0) *o = -1;
            });
        }
    }
    if (!current || *outcome == 0) return;
    if (!told) {
        told = true;
        out << (*outcome > 0 ? "level won: press Return for the next level"
                             : "level lost: press Return to play it again")
            << std::endl;
    }
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (!goOn || !loader) return;
    // The level is left: the next roster (or none while loading) starts afresh.
    roster = nullptr;
    if (*outcome > 0) {
        // The stored level moves on first (with the prize and unlock progress the victory screen
        // will give): the next level is the one after it.
        CollectVictoryStandIn(context);
        loader->LoadNext(false);
    } else if (loader->IsBonusLevel)
        loader->LoadSpecial(loader->LastSelectedSpecial());
    else
        loader->ResetSettings(true);
}

} // namespace App::Desktop
