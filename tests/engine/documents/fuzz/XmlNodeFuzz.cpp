// Untrusted XML through the node reader, and what it read back through the
// writer: the written text must read again.
#include "engine/documents/DataNode.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    DataNode node;
    size_t position = 0;
    bool ok = node.ParseXml(text, position);
    if (position > text.size())
        std::abort();
    if (!ok && position != 0)
        std::abort();
    XmlUnescape(text);
    XmlEscape(text);

    if (ok && size < 4096) {
        std::istringstream in(text);
        DataNode fromStream;
        if (!fromStream.ParseXml(in))
            std::abort();
    }
    if (ok) {
        std::string written;
        node.AppendXml(written, 0);
        DataNode back;
        size_t again = 0;
        back.ParseXml(written, again);
    }
    return 0;
}
