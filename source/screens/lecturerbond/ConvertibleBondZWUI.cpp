// The lecturer service's overall bond list.
#include "screens/lecturerbond/ConvertibleBondZWUI.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/SecurityNames.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "screens/convertiblebond/ConvertibleBondShared.h"
#include "screens/frame/PageMakers.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

// The call names ViewPageframeUI itself, so an Update in a class between it and this one does not
// run; the poll timers are stepped here instead.
void ConvertibleBondZWUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    RunPollTimers(seconds);
}

// Hiding resets tab to 0, so the next show starts from the first type button unless something sets
// tab in between. When BeginShow answers false, neither the tab selection nor the poll chain is
// started.
void ConvertibleBondZWUI::OnShow(bool visible)
{
    if (!visible) {
        ViewPageframeUI::OnShow(false);
        tab = 0;
        return;
    }
    if (!BeginShow())
        return;
    SelectTab(tab >= 0 && tab < kTypeButtons ? m_typeButtons[tab] : nullptr);
    m_pollChain.Start(kOverallStep);
}

// A hidden page drops the message. HandleLecturerReply sees it even when it arrives already
// handled, while the base class gets it only when nobody has handled it.
void ConvertibleBondZWUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    HandleLecturerReply(message);
    if (!handled)
        ConvertibleBondUI::OnMessage(message, handled);
}

void ConvertibleBondZWUI::OnFirstQuotes()
{
    RebuildQuoteMap();
    BuildRows();
}

// The current tab is selected again after the refill; a tab outside the type buttons passes a null
// button instead of reading past the array.
void ConvertibleBondZWUI::BuildRows()
{
    FillOverallRows();
    SelectTab(tab >= 0 && tab < kTypeButtons ? m_typeButtons[tab] : nullptr);
}

int32_t ConvertibleBondZWUI::HitTestColumnTitle(int32_t x, int32_t y)
{
    return TitleColumnAt(x, y, kColumns, kUnsortedColumn);
}

// After a third press on one title sortDirection is 2, for which ListColumnKey gives None, and the
// rows keep the order they are in.
void ConvertibleBondZWUI::SortRowsByState()
{
    zw_rows::SortRowsBy(rows, zw_rows::ListColumnKey(sortColumn, sortDirection));
}

void ConvertibleBondZWUI::DrawRows(VisualComponent* panel) { DrawTitledRows(panel, kColumns); }

// The cell numbers must stay in step with the table in zw_rows::ListColumnKey, so that a press on
// a title sorts by what its column shows: cell 7 draws the parity and entry 7 there holds the
// parity keys.
void ConvertibleBondZWUI::DrawRowCells(VisualComponent*, ConvertibleBondRow& row, int32_t dy)
{
    const VCColor& white = m_textColour;
    const auto& zw = row.zw;
    DrawMarks(row, 1, dy);
    DrawTextCell(1, row.label, dy, white);
    DrawTextCell(2, GetText(kPriceText, row.bondPrice), dy, white);
    DrawTextCell(3, row.bondChangeText, dy, cbond_page::SignColour(row.bondChange));
    DrawTextCell(4, GetText(kIntegerText, row.bondVolume2), dy, white);
    DrawTextCell(5, GetText(kPriceText, double(zw.avgVolume5)), dy, white);
    DrawTextCell(6, SpreadText(row), dy, white);
    DrawTextCell(7, row.parity > 0 ? GetText(kPriceText, double(row.parity)) : std::string("-"), dy, white);
    DrawTextCell(8, PremiumText(row), dy, white);
    DrawTextCell(9, zw.text10054, dy, white);
    // DrawCell takes no colour, so the label's own is set first.
    if (m_nameLabel)
        m_nameLabel->Font.TextColor = white;
    DrawCell(m_nameLabel, 10, NameWithCode(row.stockName, row.stockId, "\n"), dy);
    DrawCell(m_industryLabel, 10, row.stockClass, dy);
    DrawTextCell(11, GetText(kPriceText, row.stockPrice), dy, white);
    DrawTextCell(12, row.stockChangeText, dy, cbond_page::SignColour(row.stockChange));
    DrawTextCell(13, GetText(kIntegerText, zw.count10047), dy, white);
    DrawTextCell(14, GetText(kIntegerText, zw.count10048), dy, white);
    DrawTextCell(15, GetText(kPercentText, double(zw.value10068)), dy, white);
    DrawTextCell(16, GetText(kPriceText, double(row.conversionPrice)), dy, white);
    // 閉鎖期 is a figure of its own, not a percentage.
    DrawTextCell(17, GetText(kPriceText, double(row.measureB)), dy, white);
    DrawTextCell(18, SplitDateToTwoLines(zw.date10053), dy, white);
}

void ConvertibleBondZWUI::UpdateSearchList(VisualComponent* edit)
{
    auto* field = dynamic_cast<VCEdit*>(edit);
    if (!field || !m_cbSearchListBox)
        return;
    // Only the text before the caret is searched, and the field itself is shortened: "12345" with
    // the caret at 3 becomes "123". A caret at 0 or at the end leaves the text whole.
    if (field->Caret > 0 && size_t(field->Caret) < field->Text.size())
        field->Text.resize(size_t(field->Caret));
    const std::string text = field->Text;
    GameCenter* center = Center();
    if (text.empty() || !center)
        return;
    const bool byCode = StartSearchList(text);
    for (uint64_t i = 0;; ++i) {
        // The search walks the service's list and not the rows, so a bond that got no row is
        // offered too. The first null record ends the walk.
        RefPtr<GameCenter::ConvertibleBond_ZW> record = center->zwBondOverall.At(i);
        if (!record)
            break;
        OfferSearchLine(text, byCode, record->text10001, record->text10002);
    }
    ShowControl(m_cbSearchListBox, true);
}

void RegisterConvertibleBondZWPage()
{
    RegisterPageMaker("ConvertibleBondZWUI", []() -> CustomUI* { return new ConvertibleBondZWUI(); });
}
