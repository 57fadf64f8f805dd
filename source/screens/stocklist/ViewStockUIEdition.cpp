#include "screens/stocklist/ViewStockUI.h"

#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"

namespace {

constexpr size_t kDateLength = 10;
constexpr float kChainStart = 0.1f;
constexpr float kBondMatchStart = 0.1f;
constexpr const char* kLongShortTopic = "/topic/cowbear.";
// Column buttons hidden on the long/short lists.
constexpr int32_t kHiddenColumns[] = { 4, 5 };

// A date text of at least ten characters, read as a date; false otherwise.
bool ReadDate(const std::string& text, tm& out)
{
    if (text.size() < kDateLength)
        return false;
    out = tm {};
    ParseDateTimePrefix(text, out);
    return true;
}

} // namespace

void ViewStockUI::SubscribeLongShortTopics()
{
    longShortCodes.clear();
    powerMatchTimer = kChainStart;
    longShortMatchTimer = 0;
    gradeMatchTimer = 0;
    for (auto& row : m_rows) {
        row->voxaRow = true;
        row->longShortSubscription.clear();
        row->longShortTopic = kLongShortTopic + row->code;
        if (!longShortCodes.empty())
            longShortCodes += ",";
        // The strategy service takes the inside of a JSON array of symbols.
        longShortCodes += "\"" + row->code + "\"";
    }
    for (VCButton* button : m_rankButtons)
        if (button)
            button->Show();
    for (int32_t column : kHiddenColumns)
        if (VCButton* button = RankButton(column))
            button->Hide();
    SortRows();
}

void ViewStockUI::BuildBondSymbols()
{
    std::string symbols = "{\"symbols\":[";
    m_bondSymbolList.clear();
    PresetDB& table = ConvertibleBondPreset::Table();
    for (auto& row : m_rows) {
        if (row->bondCodes.empty() || row->code.empty())
            continue;
        tm now {};
        GetTaiwanNow(now);
        for (BasePreset* record = table.First(ConvertibleBondPreset::IsOfStock, row->code); record;
             record = table.Next()) {
            auto* bond = dynamic_cast<ConvertibleBondPreset*>(record);
            if (!bond)
                continue;
            tm date {};
            if (ReadDate(bond->expiryDate, date) && SecondsBetween(now, date) > 0)
                continue;
            MyStockInfo::BondEntry entry;
            entry.name = bond->name;
            entry.bondId = bond->cbId;
            entry.lastCloseText = GetText(stocklist::kNumberText, double(bond->lastClose));
            entry.listed = ReadDate(bond->listingDate, date) && SecondsBetween(now, date) >= 0;
            row->bonds.push_back(entry);
            if (!m_bondSymbolList.empty())
                symbols += ",";
            symbols += "\"" + bond->cbId + "\"";
            m_bondSymbolList.push_back(bond->cbId);
        }
    }
    symbols += "]}";
    bondSymbols = symbols;
    bondMatchTimer = kBondMatchStart;
}
