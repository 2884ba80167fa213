/*
 * Finds the game's application key and starts the ads SDK with it. init binds the facade, looks up
 * the SDK service and reads the key, in that order, and returns the first failure as text. Success
 * is judged by the error string, which stays empty when a key was found, and not by the returned
 * key.
 */
#include "game/facades/ZorvikApp.h"

#include "engine/Context.h"
#include "engine/content/JsonText.h"
#include "game/facades/ZorvikBridge.h"
#include "platform/ads/ZorvikSdk.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ZorvikBridge {

std::string ZorvikApp::ApplicationKey(const Engine::Context& context, std::string& error) {
    // A variable that is set but empty counts as unset, so the settings file is still read.
    if (const char* env = std::getenv("CHESTGUARD_APP_KEY"); env && *env) return env;
    const std::filesystem::path file = context.content.Root() / "settings" / "app.json";
    return ReadApplicationKey(file, file.string(), error);
}

std::string ZorvikApp::ReadApplicationKey(const std::filesystem::path& file, const std::string& shown,
                                          std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = shown + ": cannot be read";
        return "";
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    if (std::string parseError = Engine::ParseJsonText(text.str(), json); !parseError.empty()) {
        error = shown + ": malformed JSON: " + parseError;
        return "";
    }
    // The order of the tests matters: the object test guards the lookup by key, and the string
    // test guards get, which throws on another type.
    if (!json.is_object() || !json.contains("appKey") || !json["appKey"].is_string() ||
        json["appKey"].get<std::string>().empty()) {
        error = shown + ": expected an object with a non-empty string \"appKey\"";
        return "";
    }
    return json["appKey"].get<std::string>();
}

std::optional<std::string> ZorvikApp::init(Engine::Context& context) {
    // Bound before the first early return, so the facade has its context even when the SDK or the
    // key is not found. The shutdown listener clears the static pointer again.
    ZorvikBridge::Bind(&context);
    context.OnShutdown.AddListener([] { ZorvikBridge::Bind(nullptr); });
    auto* sdk = context.services.Find<Platform::ZorvikSdk>();
    if (!sdk) return std::string("no ads SDK is provided to this run");
    std::string error;
    Platform::ZorvikConfig config;
    config.appKey = ApplicationKey(context, error);
    if (!error.empty()) {
        context.log.Error("[Zorvik] {0}", error);
        return error;
    }
    return sdk->Initialize(std::move(config));
}

} // namespace ZorvikBridge
