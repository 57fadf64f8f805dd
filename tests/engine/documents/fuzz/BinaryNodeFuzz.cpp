// Untrusted binary node records: counts and lengths must be checked against
// the bytes present. A tree that was read writes and reads back the same.
#include "engine/documents/DataNode.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool Same(const DataNode& a, const DataNode& b)
{
    if (a.name != b.name || a.value != b.value || a.comment != b.comment || a.children.size() != b.children.size())
        return false;
    for (size_t i = 0; i < a.children.size(); ++i) {
        if (!Same(a.children[i], b.children[i]))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    DataNode node;
    size_t position = 0;
    bool ok = node.ReadBinary(bytes, position);
    if (position > bytes.size())
        std::abort();
    if (!ok)
        return 0;
    for (bool raw : { true, false }) {
        std::string written;
        if (!node.AppendBinary(written, raw))
            continue;
        DataNode back;
        size_t again = 0;
        if (!back.ReadBinary(written, again) || again != written.size())
            std::abort();
        // Raw records keep text up to its first zero; normalised ones keep
        // valid UTF-8, and what was read is already one or the other.
        if (raw && !Same(node, back))
            std::abort();
    }
    return 0;
}
