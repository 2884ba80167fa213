#pragma once

#include "app/headless/RunnerOptions.h"
#include "platform/ads/ZorvikSdkSettings.h"

#include <optional>
#include <string>

namespace App {

// The stand-in SDK's settings for a run: the ad behaviour, SDK settings and remote flags of the
// command line, analytics in the data folder. Returns the error (one line) for a bad value.
std::optional<std::string> MakeSdkSettings(const RunnerOptions& options, const std::string& dataDir,
                                           Platform::ZorvikSdkSettings& settings);

} // namespace App
