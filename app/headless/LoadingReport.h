#pragma once

#include <iosfwd>
#include <string>

namespace Engine {
class Context;
}

namespace App {

// What a headless run shows of the game starting: the loading bar as text while it fills, and each
// level scene once it has loaded.
class LoadingReport {
public:
    LoadingReport(Engine::Context& context, std::ostream& out) : context(context), out(out) {}
    // Called after every frame.
    void Update();

private:
    Engine::Context& context;
    std::ostream& out;
    int lastTenth = -1;
    bool screenSeen = false;
    bool screenGone = false;
    std::string lastScene;
};

} // namespace App
