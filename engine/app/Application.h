#pragma once

#include <string>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the running application that the game reads and sets.
class Application {
public:
    // Frames per second the game asks for; −1 leaves it to the platform.
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    // Vertical-sync intervals per frame; 0 turns vertical sync off.
    int VSyncCount() const { return vSyncCount; }
    void SetVSyncCount(int count) { vSyncCount = count < 0 ? 0 : count; }

    // The version string of this build.
    const std::string& Version() const { return version; }
    void SetVersion(std::string value) { version = std::move(value); }

    // Internet reachability as the platform reports it; on the desktop and headless, a setting.
    NetworkReachability InternetReachability() const { return reachability; }
    void SetInternetReachability(NetworkReachability value) { reachability = value; }

    // The screen (window) size in pixels; a portrait phone by default. The desktop front-end sets it
    // from its window; headless runs keep the default.
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    void SetScreenSize(int width, int height) {
        screenWidth = width > 0 ? width : screenWidth;
        screenHeight = height > 0 ? height : screenHeight;
    }

    // True in the desktop game, false when headless.
    bool HasDisplay() const { return hasDisplay; }
    void SetHasDisplay(bool value) { hasDisplay = value; }

    // A request to end the run after the current frame.
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    int targetFrameRate = -1;
    int vSyncCount = 1;
    std::string version = CHESTGUARD_VERSION;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool hasDisplay = false;
    bool quitRequested = false;
};

} // namespace Engine
