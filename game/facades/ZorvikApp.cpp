/*
 * Prepares the ads facade and then the ads SDK at application start. The facade is bound first, so
 * it has its context for logging and scene lookups even when init returns early with an error.
 */
#include "game/facades/ZorvikApp.h"

#include "engine/Context.h"
#include "game/facades/ZorvikBridge.h"
#include "platform/ads/ZorvikSdk.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace ZorvikBridge {

std::string ZorvikApp::ApplicationKey(const Engine::Context& context, std::string& error) {
    // A variable that is set but empty counts as absent, and the settings file is read instead.
    if (const char* env = std::getenv("CHESTGUARD_APP_KEY"); env && *env) return env;
    const std::filesystem::path file = context.content.Root() / "settings" / "app.json";
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return "";
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // check reports like a wrong shape.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("appKey") || !json["appKey"].is_string()) {
        error = file.string() + ": expected an object with a string \"appKey\"";
        return "";
    }
    return json["appKey"].get<std::string>();
}

std::optional<std::string> ZorvikApp::init(Engine::Context& context) {
    ZorvikBridge::Bind(&context);
    // The facade keeps a static raw pointer, so it is cleared at shutdown and does not outlive the
    // context.
    context.OnShutdown.AddListener([] { ZorvikBridge::Bind(nullptr); });
    auto* sdk = context.services.Find<Platform::ZorvikSdk>();
    if (!sdk) return std::string("no ads SDK is provided to this run");
    std::string error;
    Platform::ZorvikConfig config;
    config.appKey = ApplicationKey(context, error);
    // Success is judged by the error text, which ApplicationKey writes only on failure; it must
    // therefore start out empty.
    if (!error.empty()) {
        context.log.Error("[Zorvik] {0}", error);
        return error;
    }
    return sdk->Initialize(std::move(config));
}

} // namespace ZorvikBridge
