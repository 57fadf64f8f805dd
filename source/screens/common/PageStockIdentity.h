#pragma once

#include <memory>
#include <string>

class StockInfo;

// A stock named by the stock table: its code, name, market, classification
// and number of shares, with no quote yet. Null for a code the table does
// not hold.
std::unique_ptr<StockInfo> MakePresetStock(const std::string& code);
