#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
class Context;
}

namespace ZorvikBridge {

// Starts the ads SDK (the context's Platform::ZorvikSdk service) when the application loads, with the
// game's application key, and binds the ads facade to the context.
class ZorvikApp {
public:
    // The key comes from the setting: $CHESTGUARD_APP_KEY, else "appKey" of content/settings/app.json.
    // Returns the error when the SDK refused to start (the key itself is never shown).
    static std::optional<std::string> init(Engine::Context& context);
    // The application key setting; empty (with the reason in `error`) when it cannot be read.
    static std::string ApplicationKey(const Engine::Context& context, std::string& error);
    // "appKey" of a settings file (shown as `shown` in the error); empty, with the reason in `error`,
    // when the file cannot be read, is not a JSON object or holds no non-empty string "appKey".
    static std::string ReadApplicationKey(const std::filesystem::path& file, const std::string& shown,
                                          std::string& error);
};

} // namespace ZorvikBridge
