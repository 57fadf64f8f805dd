/*
 * Moves a bond between its fields and the named children of a node, and picks out the bonds of one
 * stock. Loading and saving run the same list of calls, with the flag choosing the direction, so
 * one line serves a column both ways. The order of the calls does not matter, because children are
 * found by name and not by position.
 */
#include "engine/tables/ConvertibleBondPreset.h"

void ConvertibleBondPreset::Exchange(DataNode& node, bool write)
{
    ExchangeText(node, write, "cbId", cbId);
    ExchangeText(node, write, "name", name);
    ExchangeText(node, write, "stockId", stockId);
    ExchangeText(node, write, "stockName", stockName);
    ExchangeText(node, write, "tcri", tcri);
    ExchangeText(node, write, write ? "issueType" : "issuType", issueType);
    ExchangeText(node, write, write ? "issueBroker" : "issuBroker", issueBroker);
    ExchangeFloat(node, write, "premiumRate", premiumRate);
    ExchangeFloat(node, write, "conversionPrice", conversionPrice);
    // Dates pass as plain text: nothing here checks or converts their format.
    ExchangeText(node, write, "approvalDate", approvalDate);
    ExchangeText(node, write, "receiveDate", receiveDate);
    ExchangeText(node, write, "effectiveDate", effectiveDate);
    ExchangeText(node, write, "expiryDate", expiryDate);
    ExchangeText(node, write, "inquiryBidDateBegin", inquiryBidDateBegin);
    ExchangeText(node, write, "inquiryBidDateEnd", inquiryBidDateEnd);
    ExchangeText(node, write, "listingDate", listingDate);
    ExchangeText(node, write, "dismantlingDate", dismantlingDate);
    ExchangeInt(node, write, "amount", amount);
    ExchangeInt(node, write, "issuePeriod", issuePeriod);
    // The string has to match the header's spelling, whatever that is; otherwise the field keeps
    // its value on load and its column is saved empty.
    ExchangeFloat(node, write, "existance", existance);
    ExchangeFloat(node, write, "sellBack", sellBack);
    ExchangeFloat(node, write, "issuePrice", issuePrice);
    ExchangeFloat(node, write, "lastClose", lastClose);
    ExchangeFloat(node, write, "spreadRate", spreadRate);
    ExchangeInt(node, write, "volume", volume);
    ExchangeFloat(node, write, "volume5Davg", volume5Davg);
    ExchangeInt(node, write, "revoke", revoke);
    // The one double among the fields; ExchangeFloat takes a float reference and would not accept
    // it.
    ExchangeDouble(node, write, "endMonthBalance", endMonthBalance);
    ExchangeFloat(node, write, "minBidPrice", minBidPrice);
    ExchangeFloat(node, write, "maxBidPrice", maxBidPrice);
    ExchangeFloat(node, write, "avgBidPrice", avgBidPrice);
    ExchangeText(node, write, "startStopingConversion", startStopingConversion);
    ExchangeText(node, write, "endStopingConversion", endStopingConversion);
    ExchangeInt(node, write, "conversionShares", conversionShares);
    // The columns ending in 14399 are separate from the plain ones: conversionPrice and
    // conversionPrice14399 are filled independently.
    ExchangeFloat(node, write, "conversionPrice14399", conversionPrice14399);
    ExchangeFloat(node, write, "refPrice14399", refPrice14399);
    ExchangeFloat(node, write, "issuePrice14399", issuePrice14399);
    ExchangeInt(node, write, "issueAmount14399", issueAmount14399);
    ExchangeText(node, write, "expiryDate14399", expiryDate14399);
}

bool ConvertibleBondPreset::IsOfStock(const BasePreset* record, const PresetFilterValue& v)
{
    auto* r = dynamic_cast<const ConvertibleBondPreset*>(record);
    // Without the check for empty text, an empty filter would accept the bonds that have no
    // stockId.
    return r && !v.text.empty() && v.text == r->stockId;
}
