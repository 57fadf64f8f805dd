/*
 * Turns the command line into options, then either prints the help or version text or runs the
 * application, whose result becomes the exit status.
 */
#include "platform/linux/wiring/AppDelegate.h"

#include <cstdio>

int main(int argc, char** argv)
{
    AppOptions options;
    std::string error;
    if (!ParseAppOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "stockclient: %s\n", error.c_str());
        return 2;
    }
    if (options.help || options.version) {
        std::fputs(options.help ? AppUsage().c_str() : AppVersionLine().c_str(), stdout);
        return 0;
    }
    return RunApplication(options);
}
