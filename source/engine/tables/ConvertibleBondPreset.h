/*
 * Holds one convertible bond as plain fields that can be filled from a table line through Exchange
 * or from another bond object through CopyFrom. Both work on the same set of fields, so a new
 * field needs its declaration, a line in Exchange and a line in CopyFrom. The table around it, its
 * loaders and the creation of records come from PresetKind.
 */
#pragma once

#include "engine/tables/PresetKind.h"

#include <string>

// A convertible bond; key column: the bond id. Two columns are read under
// their old spellings ("issuType", "issuBroker") and written under the new
// ones, so a saved table loads them back empty.
class ConvertibleBondPreset : public PresetKind<ConvertibleBondPreset> {
public:
    // LoadDefault registers the prototype under this number and ParseRecord looks it up from the
    // line's type column, so a line with a number that has no prototype is dropped.
    static constexpr int32_t kTypeId = 7;
    static constexpr const char* kClassName = "ConvertibleBondPreset";
    static constexpr const char* kFileName = "convertible.txt";

    void Exchange(DataNode& node, bool write) override;

    // Accepts a record when the text is not empty and equals stockId.
    static bool IsOfStock(const BasePreset* record, const PresetFilterValue& value);

    // Copies every field from a data-center bond record, which carries the
    // same fields under the same names.
    template<typename Bond>
    void CopyFrom(const Bond& bond)
    {
        // The members are resolved when the template is instantiated, so a Bond type that lacks
        // one of them fails to compile. The record's id and owner are left alone, and so is the
        // table's key index: a record already in a table stays indexed under its former cbId, so
        // fill it before Add.
        cbId = bond.cbId;
        name = bond.name;
        stockId = bond.stockId;
        stockName = bond.stockName;
        tcri = bond.tcri;
        issueType = bond.issueType;
        issueBroker = bond.issueBroker;
        premiumRate = bond.premiumRate;
        conversionPrice = bond.conversionPrice;
        approvalDate = bond.approvalDate;
        receiveDate = bond.receiveDate;
        effectiveDate = bond.effectiveDate;
        expiryDate = bond.expiryDate;
        inquiryBidDateBegin = bond.inquiryBidDateBegin;
        inquiryBidDateEnd = bond.inquiryBidDateEnd;
        listingDate = bond.listingDate;
        dismantlingDate = bond.dismantlingDate;
        amount = bond.amount;
        issuePeriod = bond.issuePeriod;
        existance = bond.existance;
        sellBack = bond.sellBack;
        issuePrice = bond.issuePrice;
        lastClose = bond.lastClose;
        spreadRate = bond.spreadRate;
        volume = bond.volume;
        volume5Davg = bond.volume5Davg;
        revoke = bond.revoke;
        endMonthBalance = bond.endMonthBalance;
        minBidPrice = bond.minBidPrice;
        maxBidPrice = bond.maxBidPrice;
        avgBidPrice = bond.avgBidPrice;
        startStopingConversion = bond.startStopingConversion;
        endStopingConversion = bond.endStopingConversion;
        conversionShares = bond.conversionShares;
        conversionPrice14399 = bond.conversionPrice14399;
        refPrice14399 = bond.refPrice14399;
        issuePrice14399 = bond.issuePrice14399;
        issueAmount14399 = bond.issueAmount14399;
        expiryDate14399 = bond.expiryDate14399;
    }

    // The table finds its key by column position, set with SetKeyColumn, and not through this
    // member.
    std::string cbId;
    std::string name;
    // Compared by IsOfStock; bonds sharing a stockId are all accepted, one after another in a
    // walk.
    std::string stockId;
    std::string stockName;
    std::string tcri;
    std::string issueType;
    std::string issueBroker;
    // Numbers start at 0 and a missing column leaves them so; a stored 0 and an absent column look
    // the same afterwards.
    float premiumRate { 0 };
    float conversionPrice { 0 };
    std::string approvalDate;
    std::string receiveDate;
    std::string effectiveDate;
    std::string expiryDate;
    std::string inquiryBidDateBegin;
    std::string inquiryBidDateEnd;
    std::string listingDate;
    std::string dismantlingDate;
    int32_t amount { 0 };
    int32_t issuePeriod { 0 };
    float existance { 0 };
    float sellBack { 0 };
    float issuePrice { 0 };
    float lastClose { 0 };
    float spreadRate { 0 };
    int32_t volume { 0 };
    float volume5Davg { 0 };
    int32_t revoke { 0 };
    double endMonthBalance { 0 };
    float minBidPrice { 0 };
    float maxBidPrice { 0 };
    float avgBidPrice { 0 };
    std::string startStopingConversion;
    std::string endStopingConversion;
    int32_t conversionShares { 0 };
    float conversionPrice14399 { 0 };
    float refPrice14399 { 0 };
    float issuePrice14399 { 0 };
    int32_t issueAmount14399 { 0 };
    std::string expiryDate14399;
};
