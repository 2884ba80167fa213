/*
 * Turns the command line's ad and remote options into SDK settings, from the general to the
 * specific, and stops at the first bad value with a message that names its flag. After an error
 * the settings are partly filled.
 */
#include "app/headless/PlatformSetup.h"

#include "platform/ads/AdBehaviour.h"
#include "platform/ads/RemoteConfig.h"

namespace App {

std::optional<std::string> MakeSdkSettings(const RunnerOptions& options, const std::string& dataDir,
                                           Platform::ZorvikSdkSettings& settings) {
    settings.dataDir = dataDir;
    std::optional<Platform::AdBehaviour> behaviour = Platform::ParseAdBehaviour(options.ads);
    if (!behaviour) return "--ads: expected ready, unavailable or skip, got \"" + options.ads + "\"";
    // All three formats get the common behaviour before the --ad-setting values are applied, so
    // those can still change a single one.
    settings.banner = settings.interstitial = settings.rewarded = *behaviour;
    if (auto error = settings.ApplyOverrides(options.adSettings)) return "--ad-setting: " + *error;
    if (!options.remoteConfigFile.empty()) {
        if (auto error =
                Platform::RemoteConfig::ApplyJsonFile(options.remoteConfigFile, settings.remoteConfig))
            return "--remote-config: " + *error;
    }
    // Applied after the JSON file, so the flags have the last word.
    if (auto error = Platform::RemoteConfig::ApplyOverrides(options.remote, settings.remoteConfig))
        return "--remote: " + *error;
    return std::nullopt;
}

} // namespace App
