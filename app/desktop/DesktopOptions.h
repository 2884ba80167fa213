#pragma once

#include <string>

namespace App::Desktop {

// What the command line says about the window, beyond the run's own options.
struct DesktopOptions {
    // --headless was given: no window.
    bool headless = false;
    // Renders the last frame of the run (--frames N, default 1) to this PNG file and exits.
    std::string screenshot;
    // The window's size in screen points; portrait phone proportions by default.
    int width = 540;
    int height = 960;
    // A window that is never shown (tests, screenshots): drawing goes to an offscreen target anyway.
    bool hidden = false;
    // Until the weapon bar exists, the front-end picks a weapon for the next tapped stand
    // (the first unlocked one not yet mounted; keys 1..9 choose another).
    bool pickWeapons = true;
};

} // namespace App::Desktop
