#include "datacenter/records/BondRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"

using namespace records;

std::string DashEightDigitDate(const std::string& text)
{
    if (text.size() != 8)
        return text;
    return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
}

void GameCenter::ConvertibleBond::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kRowCells))
        return;
    ReadCell(row, 0, text0);
    ReadCell(row, 3, text3);
    ReadCell(row, 1, text1);
    ReadCell(row, 2, text2);
    ReadCell(row, 4, text4);
    ReadCell(row, 5, text5);
    ReadCell(row, 9, text9);
    ReadCell(row, 11, cell11);
    ReadCell(row, 12, cell12);
    ReadCell(row, 10, text10);
    ReadCell(row, 15, text15);
    ReadCell(row, 16, text16);
    ReadCell(row, 21, text21);
    ReadCells(row, 17, text17, text18, text19, text20);
    ReadCell(row, 6, cell6);
    ReadCell(row, 7, cell7);
    ReadCell(row, 13, cell13);
    ReadCell(row, 14, cell14);
    ReadCell(row, 8, cell8);
    ReadCells(row, 23, cell23, cell24, cell25, cell26, cell27, cell28, cell29, cell30, cell31);
    if (HasCells(row, kRowCellsWithTexts)) {
        ReadCell(row, 32, text32);
        ReadCell(row, 33, text33);
    }
}

void GameCenter::ConvertibleBond::ParseDetailRow(const DataNode& row)
{
    if (!HasCells(row, kDetailCells))
        return;
    ReadCell(row, 15, detail15);
    ReadCell(row, 11, detail11);
    ReadCell(row, 18, detail18);
    ReadCell(row, 10, detail10);
    ReadCell(row, 20, detail20);
    ReadCell(row, 7, detailText7);
}

void GameCenter::ConvertibleBondStrategy::Parse(DataNode& node)
{
    ReadTextByTextKey(node, 10001, text10001);
    ReadTextByTextKey(node, 10002, text10002);
    ReadTextByTextKey(node, 10003, text10003);
    ReadTextByTextKey(node, 10004, text10004);
    ReadTextByTextKey(node, 10005, text10005);
    ReadTextByTextKey(node, 10006, text10006);
    ReadTextByTextKey(node, 10007, text10007);
    ReadTextByTextKey(node, 10011, text10011);
    ReadTextByTextKey(node, 10008, text10008);
    ReadTextByTextKey(node, 10009, text10009);
    ReadTextByTextKey(node, 10010, text10010);
    ReadTextByTextKey(node, 10065, text10065);
    ReadFloatByTextKey(node, 10012, float10012);
    ReadFloatByTextKey(node, 10013, float10013);
    ReadFloatByTextKey(node, 10014, float10014);
    ReadFloatByTextKey(node, 10017, float10017);
    ReadFloatByTextKey(node, 10015, float10015);
    ReadFloatByTextKey(node, 10016, float10016);
    ReadFloatByTextKey(node, 10018, float10018);
    ReadFloatByTextKey(node, 10019, float10019);
    ReadFloatByTextKey(node, 10020, float10020);
    ReadIntByTextKey(node, 10021, int10021);
    ReadFloatByTextKey(node, 10022, float10022);
    ReadFlagByTextKey(node, 10023, "Y", flag10023);
    ReadFlagByTextKey(node, 10024, "Y", flag10024);
    ReadFlagByTextKey(node, 10025, "Y", flag10025);
    ReadFlagByTextKey(node, 10026, "Y", flag10026);
    ReadFlagByTextKey(node, 10027, "Y", flag10027);
    ReadFlagByTextKey(node, 10028, "Y", flag10028);
    ReadFlagByTextKey(node, 10030, "Y", flag10030);
    ReadFlagByTextKey(node, 10029, "Y", flag10029);
    ReadFloatByTextKey(node, 10061, float10061);
    ReadIntByTextKey(node, 10040, int10040);
    ReadIntByTextKey(node, 10039, int10039);
    ReadTextByTextKey(node, 10037, text10037);
    ReadTextByTextKey(node, 10062, text10062);
    ReadFloatByTextKey(node, 10038, float10038);
    ReadFloatByTextKey(node, 10036, float10036);
    ReadIntByTextKey(node, 10063, int10063);
    ReadIntByTextKey(node, 10064, int10064);
}

void GameCenter::ConvertibleBondStrategy::CopyFrom(const ConvertibleBondStrategy& o)
{
    text10001 = o.text10001;
    strategyId = o.strategyId;
    text10002 = o.text10002;
    text10003 = o.text10003;
    text10004 = o.text10004;
    text10005 = o.text10005;
    text10006 = o.text10006;
    text10007 = o.text10007;
    text10011 = o.text10011;
    text10008 = o.text10008;
    text10009 = o.text10009;
    text10010 = o.text10010;
    text10065 = o.text10065;
    float10012 = o.float10012;
    float10013 = o.float10013;
    float10014 = o.float10014;
    float10017 = o.float10017;
    float10015 = o.float10015;
    float10016 = o.float10016;
    float10018 = o.float10018;
    float10019 = o.float10019;
    float10020 = o.float10020;
    int10021 = o.int10021;
    float10022 = o.float10022;
    flag10023 = o.flag10023;
    flag10024 = o.flag10024;
    flag10025 = o.flag10025;
    flag10026 = o.flag10026;
    flag10027 = o.flag10027;
    flag10028 = o.flag10028;
    flag10030 = o.flag10030;
    flag10029 = o.flag10029;
    float10061 = o.float10061;
    int10040 = o.int10040;
    int10039 = o.int10039;
    text10037 = o.text10037;
    text10062 = o.text10062;
    float10038 = o.float10038;
    float10036 = o.float10036;
    int10063 = o.int10063;
    int10064 = o.int10064;
}

void GameCenter::ConvertibleBond_ZW::Parse(DataNode& node)
{
    ReadTextByTextKey(node, 10001, text10001);
    ReadTextByTextKey(node, 10002, text10002);
    ReadTextByTextKey(node, 10003, text10003);
    ReadTextByTextKey(node, 10004, text10004);
    ReadTextByTextKey(node, 10054, text10054);
    ReadFloatByTextKey(node, 10036, float10036);
    ReadIntByTextKey(node, 10057, int10057);
    ReadFloatByTextKey(node, 10012, float10012);
    ReadFloatByTextKey(node, 10055, float10055);
    ReadTextByTextKey(node, 10006, text10006);
    ReadTextByTextKey(node, 10007, text10007);
    ReadTextByTextKey(node, 10010, text10010);
    ReadTextByTextKey(node, 10053, text10053);
    ReadFloatByTextKey(node, 10016, float10016);
    ReadFloatByTextKey(node, 10038, float10038);
    ReadIntByTextKey(node, 10039, int10039);
    ReadIntByTextKey(node, 10040, int10040);
    ReadFloatByTextKey(node, 10041, float10041);
    ReadFloatByTextKey(node, 10042, float10042);
    ReadFloatByTextKey(node, 10043, float10043);
    ReadIntByTextKey(node, 10044, int10044);
    ReadFloatByTextKey(node, 10045, float10045);
    ReadIntByTextKey(node, 10046, int10046);
    ReadIntByTextKey(node, 10047, int10047);
    ReadIntByTextKey(node, 10048, int10048);
    ReadIntByTextKey(node, 10049, int10049);
    ReadFloatByTextKey(node, 10050, float10050);
    ReadFloatByTextKey(node, 10051, float10051);
    ReadFloatByTextKey(node, 10052, float10052);
    ReadFloatByTextKey(node, 10056, float10056);
    ReadFlagByTextKey(node, 10066, "Y", flag10066);
    ReadFlagByTextKey(node, 10067, "Y", flag10067);
    ReadFloatByTextKey(node, 10068, float10068);
    ReadFloatByTextKey(node, 10069, float10069);
    ReadFloatByTextKey(node, 10070, float10070);
    ReadTextByTextKey(node, 10072, text10072);
    text10053 = DashEightDigitDate(text10053);
    text10072 = DashEightDigitDate(text10072);
}
