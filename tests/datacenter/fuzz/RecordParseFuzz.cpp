// Any reply text through the JSON reader and every record parser of the data
// center: nothing may crash or read outside a record, whatever the server sends.
#include "datacenter/fuzz/ReplyFuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    reply_fuzz::ParseEveryRecord(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
