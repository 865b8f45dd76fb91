#pragma once

/// Precondition checks for the whole system.
///
/// A failed check writes its expression, file and line to standard error, in every build. It never
/// aborts and never throws, because we run inside someone else's process. The macros yield whether
/// the check held, so that the function can go on to stay inside its data.

/// Receives each failed check in place of standard error, on the thread that made the check.
using CheckHandler = void (*)(const char* expression, const char* file, int line);

/// Installs `handler`, or standard error again for null, and returns the previous one.
CheckHandler setCheckHandler(CheckHandler handler);

/// Reports one failed check.
void reportFailedCheck(const char* expression, const char* file, int line);

/// Reports a check unless it `held`, and returns `held`.
inline bool recordCheck(bool held, const char* expression, const char* file, int line)
{
    if (!held)
        reportFailedCheck(expression, file, line);
    return held;
}

/// Checks `condition` and reports its own text.
#define TORVIK_CHECK(condition) recordCheck((condition), #condition, __FILE__, __LINE__)

/// Checks `condition` and reports `text`, for a report whose wording is fixed.
#define TORVIK_CHECK_AS(condition, text) recordCheck((condition), text, __FILE__, __LINE__)

/// Reports a case that is not handled, as the expression `false && "message"`.
#define TORVIK_FAIL(message) reportFailedCheck("false && " #message, __FILE__, __LINE__)
