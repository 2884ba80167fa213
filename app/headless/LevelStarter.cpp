#include "app/headless/LevelStarter.h"

#include "engine/Context.h"
#include "game/characters/CharactersBase.h"

#include <ostream>

namespace App {

void LevelStarter::Update() {
    CharactersLogic::CharactersBase* current = CharactersLogic::CharactersBase::Instance.Get();
    if (!current || !current->IsStarted()) return;
    if (roster.Get() != current) {
        roster = current;
        walkAt = -1;
        std::ostream* sink = &out;
        Engine::Handle<CharactersLogic::CharactersBase> h(current);
        current->OnWin.AddListener(current,
                                   [sink, h] { *sink << "roster: win, lives " << h->Lives() << std::endl; });
        current->OnLose.AddListener(current, [sink] { *sink << "roster: lose" << std::endl; });
        out << "roster: " << current->counter << " characters" << std::endl;
        // The crowd is placed in the roster's first frame and subscribes in its own first frame:
        // start a few frames later, as a player's last tap on a stand always is.
        if (startWithoutWeapons) startAt = context.time.FrameCount() + 3;
    }
    if (startAt >= 0 && context.time.FrameCount() >= startAt) {
        startAt = -1;
        out << "roster: start" << std::endl;
        current->OnStart.Invoke();
        walkAt = context.time.TimeAsDouble() + 1.0;
    }
    if (walkAt >= 0 && context.time.TimeAsDouble() + 1e-9 >= walkAt) {
        walkAt = -1;
        current->StartMovement();
    }
}

} // namespace App
