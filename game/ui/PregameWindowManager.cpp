#include "game/ui/PregameWindowManager.h"

#include "engine/Context.h"
#include "game/ui/PregameWindow.h"

#include <algorithm>

namespace UI::PregameManager {

void PregameWindowManager::AddWindowHandler(PregameWindow* window, int insertPlace) {
    if (!window) {
        Ctx().log.Error("PregameWindowManager: AddWindowHandler was given no window");
        return;
    }
    // Without an owner, the window's Hide would not advance the queue.
    window->Owner = this;
    if (insertPlace < 0) {
        m_queue.emplace_back(window);
        return;
    }
    const auto at = std::min<std::size_t>(static_cast<std::size_t>(insertPlace), m_queue.size());
    m_queue.insert(m_queue.begin() + static_cast<std::ptrdiff_t>(at), Engine::Handle<PregameWindow>(window));
}

PregameWindow* PregameWindowManager::WindowAt(int index) const {
    if (index < 0 || index >= WindowsCount()) return nullptr;
    return m_queue[static_cast<std::size_t>(index)].Get();
}

void PregameWindowManager::NextWindow() {
    float delay = FirstWindowDelay;
    if (m_index >= 0) {
        // A window destroyed meanwhile counts as no pause.
        PregameWindow* last = WindowAt(m_index);
        delay = last ? last->postDelay : 0.0f;
    }
    // Moves before the pause, not after it, so while the delay runs CurrentIndex() already names
    // the upcoming place.
    ++m_index;
    if (m_index >= WindowsCount()) return;
    // The manager may be destroyed during the pause, so the callback looks it up again.
    Engine::Handle<PregameWindowManager> self(this);
    Ctx()
        .tweens
        .DelayedCall(delay,
                     [self] {
                         if (PregameWindowManager* m = self.Get()) m->ShowCurrent();
                     })
        .SetTarget(this);
}

void PregameWindowManager::ShowCurrent() {
    OnNextWindow.Invoke();
    // Read now: a window inserted during the pause may have taken the place.
    if (PregameWindow* window = WindowAt(m_index)) {
        if (!window->IsHidden()) {
            window->Show();
            return;
        }
        // Hidden before its turn (its part of the opening is over): the next one opens instead.
        NextWindow();
        return;
    }
    if (m_index < WindowsCount()) {
        Ctx().log.Warning("PregameWindowManager: queued window {0} is gone; skipping it", m_index);
        NextWindow();
    }
}

} // namespace UI::PregameManager
