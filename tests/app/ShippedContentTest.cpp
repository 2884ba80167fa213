// Checks the shipped content: every file loads with the game's types, with no error.
#include "app/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

TEST(ShippedContent, PassesTheContentCheck) {
    testing::internal::CaptureStdout();
    const int status = App::RunCheckContent();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << out;
}
