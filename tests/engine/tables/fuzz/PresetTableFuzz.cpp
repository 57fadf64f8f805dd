// Table files are read from the documents folder, where refreshed copies are
// written from server data: any text loads into a table without fault and
// writes back out.
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/PresetDB.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    PresetDB table;
    table.RegisterPrototype(new FuturePreset);
    table.RegisterPrototype(new ConvertibleBondPreset);
    table.SetKeyColumn(2);
    size_t start = 0;
    bool header = true;
    for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
        if (header)
            table.ParseHeader(text.substr(start, lf - start));
        else
            table.ParseRecord(text.substr(start, lf - start));
        header = false;
        start = lf + 1;
    }
    auto* added = new FuturePreset;
    added->Code = "TXF";
    table.Add(added);
    std::string out;
    for (BasePreset* r = table.First(nullptr); r; r = table.Next())
        table.WriteRecord(r, out);
    return 0;
}
