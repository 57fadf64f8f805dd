#include "screens/stocklist/MyStockInfo.h"

// Placeholder bodies; the row record is filled in by its own change.
void MyStockInfo::Reset(bool placeholder)
{
    StockInfo::Reset(placeholder);
    longShortSubscription.clear();
    scoringSubscription.clear();
    kamaSubscription.clear();
}
void MyStockInfo::SetSignalText(const std::string& text) { signalText = text; kamaReceived = true; }
void MyStockInfo::SetSecondSignalText(const std::string& text) { secondSignalText = text; scoringReceived = true; }
void MyStockInfo::ApplySignalContent(const std::string&) { longShortReceived = true; }
