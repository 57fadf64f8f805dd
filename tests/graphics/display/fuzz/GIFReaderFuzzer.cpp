/*
 * Runs DecodeGIF over the fuzzer's bytes through the shared two-pass check.
 */
#include "ReaderFuzzer.h"

#include "graphics/display/GIFReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzReader(DecodeGIF, data, size);
}
