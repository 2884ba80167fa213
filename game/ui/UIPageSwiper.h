#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/events/EventList.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/Image.h"
#include "game/ui/PregameWindow.h"

#include <string_view>
#include <vector>

namespace UI {

// The pager of the weapon bar: the object it sits on is the bar, its children are the pages (three
// buttons each). Dragging moves the bar with the pointer; the end of a drag past percentThreshold of
// a page flips one page (clamped to [minScroll, maxScroll]), a shorter one snaps back, and either way
// raises OnPageSwipe. It is also the swipe hint of the pre-game queue: shown, it dims the screen and
// waits for the first swipe, which closes it for good ("tutorialSwipe").
//
// Positions: the bar's local position in its parent, in units of 100 local units (canvas units of
// the weapon bar). `width` is the page spacing × 100 in those units, i.e. the spacing in local units,
// and pointer drags are converted to local units, so r = drag / width is the share of a page
// dragged. The first page rests at local x 0 (maxScroll 0), the last at minScroll.
class UIPageSwiper : public PregameManager::PregameWindow,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    static constexpr std::string_view SwipeHintKey = "tutorialSwipe";
    static constexpr float UnitsToLocal = 100.0f;

    // The resting position of the bar (units, see the class comment).
    Engine::Vector3 panelLocation;
    float percentThreshold = 0.2f;
    // Seconds of the snap moves.
    float easing = 0.5f;
    float width = 0.5f;
    // One page indicator per page.
    std::vector<Engine::Handle<Engine::Image>> dots;
    Engine::EventList<> OnPageSwipe;
    // The hint's hand.
    Engine::Handle<Engine::GameObject> hand;
    Engine::Handle<Engine::GameObject> dotsDomain;
    // Blocks taps on the buttons (a child of the bar, drawn over the pages; drags still reach the bar).
    Engine::Handle<Engine::GameObject> blockLayer;
    Engine::Handle<Engine::Canvas> m_canvas;
    bool permaLocked = true;
    float minScroll = 0.0f;
    float maxScroll = 0.0f;

    UIPageSwiper() { NeedToDisableOnHide = true; }

    bool Blocked() const;
    void SetBlocked(bool value);
    bool Locked() const { return locked; }
    // locked = permaLocked or value.
    void SetLocked(bool value) { locked = permaLocked || value; }

    void Show() override;
    void Hide() override;
    // Takes the bar's resting place and page width, and locks the pager for good when fewer than two
    // pages are reachable.
    void CalculateStart();
    // Index 4 and above: one page to the left (panelLocation and the dots are not changed).
    void SwipeToPage(int index);
    // The opening routine: the tutorial lock, the canvas, the dots. Also rerun by the HUD.
    void OpeningRoutine();
    // The bar's position in units.
    Engine::Vector3 Position() const;
    void SetPosition(Engine::Vector3 units);
    bool IsMoving() const { return moving; }

    void Start() override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    static void Fields(Engine::FieldTable<UIPageSwiper>& t);

private:
    Engine::Task SmoothMove(Engine::Vector3 start, Engine::Vector3 end, float seconds);
    void MoveTo(Engine::Vector3 end);
    // (press x − pointer x) in the bar's parent's local units.
    float DragDistance(const Engine::PointerEventData& eventData) const;
    void ShowDot(int index);

    bool locked = false;
    bool moving = false;
    Engine::TaskHandle move;
    Engine::ListenerId hideListener;
};

} // namespace UI
