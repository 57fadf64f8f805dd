// Date texts come from servers and files: any text must read without undefined
// behaviour, and whatever record the reader fills must write out as text that
// reads back to the same record.
#include "engine/text/DateTimeText.h"
#include "engine/text/TextParse.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::tm record {};
    ParseDateTimePrefix(text, record);

    std::ostringstream out;
    WriteDateTime(out, record);
    std::istringstream in(out.str());
    std::tm back {};
    ReadDateTime(in, back);
    if (back.tm_year != record.tm_year || back.tm_mon != record.tm_mon || back.tm_mday != record.tm_mday
        || back.tm_hour != record.tm_hour || back.tm_min != record.tm_min || back.tm_sec != record.tm_sec)
        std::abort();
    return 0;
}
