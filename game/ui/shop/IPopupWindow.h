#pragma once

namespace UI {

// The mark of a popup that dims the HUD while it shows and closes after a rewarded ad's result (the
// donation, the super discount, the offer of a special level, the third-stand popup, both not-enough-money
// windows and the defeat window). It declares no operations: each has its own Show, Hide and
// OnAdClick(watched).
class IPopupWindow {
public:
    IPopupWindow(const IPopupWindow&) = delete;
    IPopupWindow& operator=(const IPopupWindow&) = delete;

protected:
    IPopupWindow() = default;
    ~IPopupWindow() = default;
};

} // namespace UI
