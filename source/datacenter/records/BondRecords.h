#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"

#include <cstdint>
#include <string>

class DataNode;

// Convertible-bond records: the bond master rows of the data center's bond
// data sets, the rows of the bond-strategy service and the overall rows of
// the lecturer's bond service. The two service records are keyed by display
// texts (the services name their fields with the column titles the screens
// show), so their fields are named after the text that keys them. Every field
// is empty, 0 or false after construction.

// One convertible bond, from a "BU1-10009b" row, with the daily details of a
// "BU1-14399b" row. Fields are named after the column that fills them.
class GameCenter::ConvertibleBond : public RefCountable {
public:
    static constexpr size_t kRowCells = 32; // shorter rows are not read
    static constexpr size_t kRowCellsWithTexts = 34; // columns 32 and 33
    static constexpr size_t kDetailCells = 21;

    // Columns 0-21 and 23-31 (22 is not read), 32 and 33 only from rows of
    // at least 34 cells. A row of fewer than 32 cells changes nothing.
    void ParseRow(const DataNode& row);
    // Columns 7, 10, 11, 15, 18 and 20 into the detail fields, from rows of
    // at least 21 cells; the rest of the record is left alone.
    void ParseDetailRow(const DataNode& row);
    const std::string& RecordKey() const { return text0; }

    std::string text0; // the bond's symbol
    std::string text3, text1, text2, text4, text5, text9;
    float cell11 { 0 }, cell12 { 0 };
    std::string text10, text15, text16, text21, text17, text18, text19, text20;
    int32_t cell6 { 0 }, cell7 { 0 };
    float cell13 { 0 }, cell14 { 0 }, cell8 { 0 }, cell23 { 0 }, cell24 { 0 };
    int32_t cell25 { 0 };
    float cell26 { 0 };
    int32_t cell27 { 0 };
    double cell28 { 0 };
    float cell29 { 0 }, cell30 { 0 }, cell31 { 0 };
    std::string text32, text33;

    int32_t detail15 { 0 };
    float detail11 { 0 }, detail18 { 0 }, detail10 { 0 };
    int32_t detail20 { 0 };
    std::string detailText7;
};

// A strategy of the bond-strategy service. `strategyId` is no reply key: the
// strategies-list reply sets it from the request.
class GameCenter::ConvertibleBondStrategy : public RefCountable {
public:
    // Each field from the child named by its display text: texts copied,
    // numbers read with the numeric readers, flags true exactly for "Y".
    // Missing children leave their fields.
    void Parse(DataNode& node);
    // Every field, `strategyId` included, from `other`.
    void CopyFrom(const ConvertibleBondStrategy& other);
    const std::string& RecordKey() const { return text10001; }

    std::string text10001;
    std::string strategyId;
    std::string text10002, text10003, text10004, text10005, text10006, text10007, text10011, text10008, text10009,
        text10010, text10065;
    float float10012 { 0 }, float10013 { 0 }, float10014 { 0 }, float10017 { 0 }, float10015 { 0 }, float10016 { 0 },
        float10018 { 0 };
    // 10019 and 10020 are the stock's close and its change: prices.
    float float10019 { 0 }, float10020 { 0 };
    int32_t int10021 { 0 };
    float float10022 { 0 };
    bool flag10023 { false }, flag10024 { false }, flag10025 { false }, flag10026 { false }, flag10027 { false },
        flag10028 { false }, flag10030 { false }, flag10029 { false };
    float float10061 { 0 };
    int32_t int10040 { 0 }, int10039 { 0 };
    std::string text10037, text10062;
    float float10038 { 0 }, float10036 { 0 };
    int32_t int10063 { 0 }, int10064 { 0 };
};

// An overall row of the lecturer's bond service. Its two dates (texts 10053
// and 10072) are rewritten from eight digits to "yyyy-mm-dd".
class GameCenter::ConvertibleBond_ZW : public RefCountable {
public:
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return text10001; }

    std::string text10001, text10002, text10003, text10004, text10054;
    float float10036 { 0 };
    int32_t int10057 { 0 };
    float float10012 { 0 }, float10055 { 0 };
    std::string text10006, text10007, text10010, text10053;
    float float10016 { 0 }, float10038 { 0 };
    int32_t int10039 { 0 }, int10040 { 0 };
    float float10041 { 0 }, float10042 { 0 }, float10043 { 0 };
    int32_t int10044 { 0 };
    float float10045 { 0 };
    int32_t int10046 { 0 }, int10047 { 0 }, int10048 { 0 }, int10049 { 0 };
    float float10050 { 0 }, float10051 { 0 }, float10052 { 0 }, float10056 { 0 };
    bool flag10066 { false }, flag10067 { false };
    float float10068 { 0 }, float10069 { 0 }, float10070 { 0 };
    std::string text10072;
};

// "yyyymmdd" becomes "yyyy-mm-dd"; a text of any other length is returned
// unchanged.
std::string DashEightDigitDate(const std::string& text);
