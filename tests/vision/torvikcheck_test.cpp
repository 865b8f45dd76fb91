/*
 * Checks that a failed TORVIK_CHECK with no handler installed prints its place and expression to
 * standard error, returns false and lets execution continue.
 */
#include "torvikcheck.h"

#include "support/testsupport.h"

TEST(Check, WritesExpressionFileAndLineToStandardErrorAndGoesOn)
{
    const CheckHandler previous = setCheckHandler(nullptr);
    testing::internal::CaptureStderr();
    const int type = CV_32FC1;
    // The check has to stay on the very next line, or the expected line number is wrong.
    const int line = __LINE__ + 1;
    const bool held = TORVIK_CHECK(type == CV_8UC1);
    const std::string output = testing::internal::GetCapturedStderr();
    // The handler is global, so it is put back before the assertions.
    setCheckHandler(previous);

    EXPECT_FALSE(held);
    EXPECT_EQ(output, std::string(__FILE__) + ":" + std::to_string(line) +
                          ": check failed: type == CV_8UC1\n");
}
