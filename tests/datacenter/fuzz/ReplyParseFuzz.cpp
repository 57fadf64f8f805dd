// Any reply body through the seven reply parsers of the request road, and
// any text as an enciphered member-service payload: nothing may crash, hang
// or read outside a buffer, whatever the server sends.
#include "datacenter/fuzz/ReplyFuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool cut = reply_fuzz::LoadCut();
    (void)cut;
    reply_fuzz::ParseWithEveryRoadParser(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
