/*
 * Runs DecodeTGA over the fuzzer's bytes through the shared two-pass check.
 */
#include "ReaderFuzzer.h"

#include "graphics/display/TGAReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzReader(DecodeTGA, data, size);
}
