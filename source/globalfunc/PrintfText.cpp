/*
 * Prints printf-style text in two passes, one to measure and one to write.
 */
#include "globalfunc/PrintfText.h"

#include <cstdarg>
#include <cstdio>

std::string PrintfText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (length > 0) {
        out.resize(size_t(length) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(size_t(length));
    }
    va_end(again);
    return out;
}
