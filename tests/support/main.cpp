#include "torvikcheck.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // A report that no test asked for, through reportsOf(), fails the test that caused it.
    setCheckHandler([](const char* expression, const char* file, int line) {
        ADD_FAILURE_AT(file, line) << "unexpected report: " << expression;
    });
    return RUN_ALL_TESTS();
}
