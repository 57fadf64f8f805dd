#pragma once

#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"

#include <string>

// Fills the stock table from the shipped "stock.txt" of the media folder
// (VC_MEDIA_DIR of the test program), keyed by stock code as the program
// keys it. False when the file does not load.
inline bool LoadMediaStockTable()
{
    constexpr int32_t kCodeColumn = 2;
    StockPreset::Table().Clear();
    StockPreset::Table().SetKeyColumn(kCodeColumn);
    StockPreset::Table().RegisterPrototype(new StockPreset);
    return StockPreset::Table().Load(std::string(VC_MEDIA_DIR) + "/stock.txt", true);
}

// Fills the text table from the shipped "string.txt" of the media folder.
// False when the file does not load.
inline bool LoadMediaStringTable()
{
    StringPreset::Table().Clear();
    StringPreset::Table().RegisterPrototype(new StringPreset);
    return StringPreset::Table().Load(std::string(VC_MEDIA_DIR) + "/string.txt", true);
}

// Fills the convertible-bond table from the shipped "convertible.txt", keyed
// by bond id as the program keys it. False when the file does not load.
inline bool LoadMediaBondTable()
{
    constexpr int32_t kBondIdColumn = 2;
    ConvertibleBondPreset::Table().Clear();
    ConvertibleBondPreset::Table().SetKeyColumn(kBondIdColumn);
    ConvertibleBondPreset::Table().RegisterPrototype(new ConvertibleBondPreset);
    return ConvertibleBondPreset::Table().Load(std::string(VC_MEDIA_DIR) + "/convertible.txt", true);
}
