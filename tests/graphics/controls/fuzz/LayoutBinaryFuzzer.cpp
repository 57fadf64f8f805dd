// Binary layouts and property records from arbitrary bytes: the reader must
// fail cleanly, and whatever it accepted must write and read back. Inputs
// that begin with "<" go through the XML layout reader instead.
#include "engine/documents/DataNode.h"
#include "graphics/controls/VCBinaryStream.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCObjectList.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    VCDesktop desktop;
    VCObjectList list(&desktop);
    if (size > 0 && data[0] == '<') {
        DataNode root;
        size_t position = 0;
        if (root.ParseXml(bytes, position))
            list.ReadXML(root);
    } else {
        list.ReadBinary(bytes);
    }
    VCBinaryWriter out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        VCObject* entry = list.GetItem(i);
        entry->WriteBinary(out);
        DataNode element;
        element.name = "Object";
        entry->WriteXML(element);
    }
    VCObjectList again(&desktop);
    VCBinaryReader in(out.Bytes());
    for (int32_t i = 0; i < list.Count(); ++i) {
        VCObject copy(&again, list.GetItem(i)->GetType(), std::string());
        if (!copy.ReadBinary(in))
            __builtin_trap();
    }

    // One property record on its own, as the bag reader meets it.
    VCBinaryReader single(bytes);
    VCProperty property;
    if (property.ReadBinary(single)) {
        VCBinaryWriter written;
        property.WriteBinary(written);
        property.Parse();
    }
    return 0;
}
