/*
 * Reports failed checks through a replaceable handler, or on stderr while none is installed.
 */
#include "torvikcheck.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<CheckHandler> installedHandler{nullptr};

} // namespace

CheckHandler setCheckHandler(CheckHandler handler)
{
    // Hands back the previous handler, so that a caller can restore it.
    return installedHandler.exchange(handler);
}

void reportFailedCheck(const char* expression, const char* file, int line)
{
    if (const CheckHandler handler = installedHandler.load())
        handler(expression, file, line);
    else
        std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, expression);
}
