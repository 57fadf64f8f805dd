// The lecturer service's overall bond list.
#include "screens/lecturerbond/ConvertibleBondZWUI.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "screens/convertiblebond/ConvertibleBondShared.h"
#include "screens/frame/PageMakers.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

void ConvertibleBondZWUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    RunPollTimers(seconds);
}

void ConvertibleBondZWUI::OnShow(bool visible)
{
    if (!visible) {
        ViewPageframeUI::OnShow(false);
        tab = 0;
        return;
    }
    BeginShow();
    GameCenter* center = Center();
    if (center && !center->ServiceToken(GameCenter::LecturerService).empty()) {
        SelectTab(tab >= 0 && tab < kTypeButtons ? m_typeButtons[tab] : nullptr);
        m_quoteTimer = 0;
        m_overallTimer = kSoon;
    } else if (center) {
        center->RequestLecturerToken(ClassName());
    }
}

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

void ConvertibleBondZWUI::BuildRows()
{
    ClearRows();
    GameCenter* center = Center();
    tm now {};
    GetTaiwanNow(now);
    for (uint64_t i = 0; center && i < center->zwBondOverall.Count(); ++i) {
        RefPtr<GameCenter::ConvertibleBond_ZW> record = center->zwBondOverall.At(i);
        if (!record)
            continue;
        if (auto row = RowOfRecord(*record, int32_t(i), now))
            rows.push_back(std::move(row));
    }
    SetControlVisible(m_noDataLabel, rows.empty());
    SelectTab(tab >= 0 && tab < kTypeButtons ? m_typeButtons[tab] : nullptr);
}

int32_t ConvertibleBondZWUI::HitTestColumnTitle(int32_t x, int32_t y)
{
    if (!m_titlePanel || y > m_titlePanel->Top + m_titlePanel->Height)
        return -1;
    for (int32_t c = 0; c < kColumns; ++c) {
        if (c == kUnsortedColumn)
            continue;
        if (VisualComponent* title = m_titleLabels[c]; title && title->Left < x && x < title->Left + title->Width)
            return c;
    }
    return -1;
}

void ConvertibleBondZWUI::SortByColumn(int32_t column)
{
    zw_rows::StepSortState(column, sortColumn, sortDirection);
    SortRows();
}

void ConvertibleBondZWUI::SortRows()
{
    if (sortDirection == kTableOrder) {
        zw_rows::SortRowsBy(rows, zw_rows::SortKey::RecordOrder);
    } else {
        if (m_arrowButton)
            m_arrowButton->Down = sortDirection == 0;
        zw_rows::SortRowsBy(rows, zw_rows::ListColumnKey(sortColumn, sortDirection));
    }
    LayoutRows();
}

void ConvertibleBondZWUI::DrawRows(VisualComponent* panel) { DrawTitledRows(panel, kColumns); }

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
    if (m_nameLabel)
        m_nameLabel->Font.TextColor = white;
    DrawCell(m_nameLabel, 10, row.stockName + "\n" + row.stockId, dy);
    DrawCell(m_industryLabel, 10, row.stockClass, dy);
    DrawTextCell(11, GetText(kPriceText, row.stockPrice), dy, white);
    DrawTextCell(12, row.stockChangeText, dy, cbond_page::SignColour(row.stockChange));
    DrawTextCell(13, GetText(kIntegerText, zw.count10047), dy, white);
    DrawTextCell(14, GetText(kIntegerText, zw.count10048), dy, white);
    DrawTextCell(15, GetText(kPercentText, double(zw.value10068)), dy, white);
    DrawTextCell(16, GetText(kPriceText, double(row.conversionPrice)), dy, white);
    DrawTextCell(17, GetText(kPercentText, double(row.measureB)), dy, white);
    DrawTextCell(18, SplitDateToTwoLines(zw.date10053), dy, white);
}

void ConvertibleBondZWUI::UpdateSearchList(VisualComponent* edit)
{
    auto* field = dynamic_cast<VCEdit*>(edit);
    if (!field || !m_cbSearchListBox)
        return;
    if (field->Caret > 0 && size_t(field->Caret) < field->Text.size())
        field->Text.resize(size_t(field->Caret));
    const std::string text = field->Text;
    GameCenter* center = Center();
    if (text.empty() || !center)
        return;
    VCListBox* box = m_cbSearchListBox;
    box->Items.clear();
    box->RowIndex = -1;
    box->ItemWidth = box->Width;
    const bool byCode = text[0] >= '0' && text[0] <= '9';
    for (uint64_t i = 0;; ++i) {
        RefPtr<GameCenter::ConvertibleBond_ZW> record = center->zwBondOverall.At(i);
        if (!record)
            break;
        const bool match = byCode ? record->text10001.compare(0, text.size(), text) == 0
                                  : record->text10002.find(text) != std::string::npos;
        if (match)
            box->Items.push_back(record->text10001 + " " + record->text10002);
    }
    ShowControl(box, true);
}

void RegisterConvertibleBondZWPage()
{
    RegisterPageMaker("ConvertibleBondZWUI", []() -> CustomUI* { return new ConvertibleBondZWUI(); });
}
