/*
 * Checks how NAME=VALUE strings change the SDK settings: frame counts, one behaviour per ad
 * format, and per-placement behaviours under the "place." prefix. As with the remote overrides, an
 * error must leave the settings untouched.
 */
#include "platform/ads/ZorvikSdkSettings.h"

#include <gtest/gtest.h>

namespace {

using Platform::AdBehaviour;
using Platform::ZorvikSdkSettings;

TEST(ZorvikSdkSettingsTest, OverridesSetBehavioursFramesAndPlacements) {
    ZorvikSdkSettings settings;
    ASSERT_EQ(
        settings.ApplyOverrides({"initFrames=0", "closeDelayFrames=3", "banner=unavailable", "rewarded=skip",
                                 "interstitial=unavailable", "place.ad_rewarded_Molba=ready"}),
        std::nullopt);
    EXPECT_EQ(settings.initFrames, 0);
    EXPECT_EQ(settings.closeDelayFrames, 3);
    EXPECT_EQ(settings.banner, AdBehaviour::Unavailable);
    EXPECT_EQ(settings.interstitial, AdBehaviour::Unavailable);
    // The placement's own entry wins over the format's behaviour passed as the second argument;
    // ad_rewarded_addCoins has no entry, so it gets that fallback, skip.
    EXPECT_EQ(settings.ForPlacement("ad_rewarded_Molba", settings.rewarded), AdBehaviour::Ready);
    EXPECT_EQ(settings.ForPlacement("ad_rewarded_addCoins", settings.rewarded), AdBehaviour::Skip);
}

class SettingsOverrideErrorTest : public testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(SettingsOverrideErrorTest, ReportsTheEntryAndChangesNothing) {
    ZorvikSdkSettings settings;
    // The valid entry comes first, so applying entries one by one would leave initFrames at 5 and
    // not at its default of 30.
    const auto error = settings.ApplyOverrides({"initFrames=5", GetParam().first});
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(GetParam().second), std::string::npos) << *error;
    EXPECT_EQ(settings.initFrames, 30);
}

// Zero frames is valid but -1 is not, behaviour words are case-sensitive, and "place." needs a
// name after the dot.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsOverrideErrorTest,
    testing::Values(
        std::pair{"initFrames=-1", "'initFrames=-1': the value must be an integer of 0 or more"},
        std::pair{"closeDelayFrames=x", "'closeDelayFrames=x': the value must be an integer of 0 or more"},
        std::pair{"rewarded=watched", "'rewarded=watched': the value must be ready, unavailable or skip"},
        std::pair{"rewarded=Ready", "the value must be ready, unavailable or skip"},
        std::pair{"place.=skip", "the placement name is empty"},
        std::pair{"video=ready", "unknown name 'video'"}, std::pair{"rewarded", "expected NAME=VALUE"}));

} // namespace
