// Untrusted JSON through the text and stream readers; what was read goes
// through the writer and is read again.
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/documents/JsonWriter.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    DataNode root;
    size_t position = 0;
    JsonParser(root).Parse(text, &position);
    if (position > text.size())
        std::abort();
    JsonUnescape(text);

    if (size < 4096) {
        std::istringstream in(text);
        DataNode fromStream;
        JsonParser(fromStream).ParseStream(in);
    }

    std::string written;
    AppendJson(root, written, 0);
    DataNode back;
    JsonParser(back).Parse(written);
    return 0;
}
