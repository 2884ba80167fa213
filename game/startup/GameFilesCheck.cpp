/*
 * Gathers the faults of two independent checks, so one run can report both a missing start scene
 * and a bad application key.
 */
#include "game/startup/GameFilesCheck.h"

#include "engine/content/ContentDatabase.h"
#include "game/facades/ZorvikApp.h"

namespace Base {

std::vector<std::string> CheckGameFiles(const Engine::ContentDatabase& content) {
    std::vector<std::string> errors;
    if (!content.Exists(StartSceneId)) errors.push_back(content.FileOf(StartSceneId) + ": no such file");
    // Read whatever $CHESTGUARD_APP_KEY says: the shipped folder must start without it.
    const std::string shown = (content.Root().filename() / "settings" / "app.json").generic_string();
    std::string error;
    ZorvikBridge::ZorvikApp::ReadApplicationKey(content.Root() / "settings" / "app.json", shown, error);
    if (!error.empty()) errors.push_back(error);
    return errors;
}

} // namespace Base
