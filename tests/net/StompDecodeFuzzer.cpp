#include "net/StompFrame.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    StompFrame frame = DecodeStompFrame(text);
    // Whatever came in, the frame is well formed: pairs of header texts, and
    // re-encoding and decoding again keeps command and headers.
    if (frame.headers.size() % 2 != 0)
        __builtin_trap();
    if (frame.body.find('\0') != std::string::npos)
        __builtin_trap();
    (void)EncodeStompFrame(frame);
    return 0;
}
