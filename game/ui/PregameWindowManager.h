#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventList.h"

#include <vector>

namespace UI::PregameManager {

class PregameWindow;

// The queue of the windows shown before play, filled once per level by the HUD. NextWindow opens the
// next queued window after a pause in real time: 0.5 s before the first, then the postDelay of the
// window shown last; hiding the window on screen calls NextWindow again. A window hidden before its
// turn is passed over. The queue only runs forward, one window at a time.
class PregameWindowManager : public Engine::Component {
public:
    // The pause before the first window.
    static constexpr float FirstWindowDelay = 0.5f;

    // Invoked just before each window is shown.
    Engine::EventList<> OnNextWindow;

    // Makes this manager the window's owner; appends it when insertPlace is negative, else inserts it
    // at that index (clamped to the end). Inserting at CurrentIndex() + 1 makes it the next window.
    void AddWindowHandler(PregameWindow* window, int insertPlace);
    // Schedules the next window (see the class comment); nothing once the queue is exhausted.
    void NextWindow();

    int WindowsCount() const { return static_cast<int>(m_queue.size()); }
    // The index of the window shown last (−1 before the first).
    int CurrentIndex() const { return m_index; }
    PregameWindow* WindowAt(int index) const;
    // Whether the window is the one at CurrentIndex().
    bool IsCurrent(const PregameWindow& window) const { return WindowAt(m_index) == &window; }

    static void Fields(Engine::FieldTable<PregameWindowManager>& t) {
        t.Field("OnNextWindow", &PregameWindowManager::OnNextWindow)
            .Method("NextWindow", &PregameWindowManager::NextWindow);
    }

private:
    void ShowCurrent();

    std::vector<Engine::Handle<PregameWindow>> m_queue;
    int m_index = -1;
};

} // namespace UI::PregameManager
