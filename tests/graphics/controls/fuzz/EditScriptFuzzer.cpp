/*
 * Runs arbitrary bytes as an EditScript, whose report callback prints the message and aborts the
 * process.
 */
#include "graphics/controls/EditScript.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EditScript script([](const std::string& what) {
        std::fprintf(stderr, "%s\n", what.c_str());
        std::abort();
    });
    script.Run(data, size);
    return 0;
}
