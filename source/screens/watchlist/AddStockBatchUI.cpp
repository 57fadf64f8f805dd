/*
 * Lets a batch of stocks be added to several watch-list groups in one go. SetStocks fills the
 * batch, each showing rebuilds the group rows, and taps tick or rename them. LayoutRows is the
 * common step after a change: it places the rows and decides which groups still have room.
 * GroupsToWrite then merges the batch into the ticked groups and returns the whole set.
 */
#include "screens/watchlist/AddStockBatchUI.h"

#include "datacenter/records/StockGroup.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/Redraw.h"
#include "screens/watchlist/StockPicking.h"
#include "ui/ControlBinding.h"

#include <algorithm>

namespace {

bool BatchHolds(const std::vector<std::string>& codes, const std::string& code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

bool ReorderRowShown(const BatchGroupRow&) { return true; }

AddStockBatchUI::AddStockBatchUI() : GroupListsUI("AddStockBatchUI") { }

void AddStockBatchUI::OnCreate(UICreateContext& context)
{
    GroupListsUI::OnCreate(context);
    m_groupFull = BindControl(*this, "GroupFullPanel");
    m_total = dynamic_cast<VCLabel*>(BindControl(*this, "TotalLabel"));
    if (m_groupFull)
        m_groupFull->Hide();
    // The list works on m_stocks through this pointer, so SetStocks refills the same vector and
    // does not replace it.
    m_stockList.rows = &m_stocks;
}

void AddStockBatchUI::OnShow(bool visible)
{
    if (!visible)
        return;
    if (m_nameEdit)
        m_nameEdit->SetText(std::string());
    BuildGroupRows();
}

void AddStockBatchUI::SetStocks(const std::vector<std::string>& codes)
{
    // A drag must end before the clear, which destroys the rows it may be moving.
    m_stockList.EndDrag();
    m_stocks.clear();
    for (const std::string& code : codes) {
        // Codes unknown to the stock table are left out without notice. A code given twice makes
        // two rows, but GroupsToWrite adds it once.
        const StockPreset* stock = TableStock(code);
        if (!stock)
            continue;
        auto row = std::make_unique<BatchStockRow>();
        row->code = code;
        row->caption = stock->Name;
        m_stocks.push_back(std::move(row));
    }
}

std::string AddStockBatchUI::RowCaption(const std::string& name, size_t count) const
{
    return name + "(" + GetText(kCountText, int32_t(count)) + "/" + GetText(kCountText, int32_t(kGroupLimit)) + ")";
}

// Measures with the group name label itself, whose caption is overwritten on the way. Its font is
// copied to the canvas first, as the width depends on it. A text 260 wide in a label 200 wide
// gives 200.
int32_t AddStockBatchUI::MeasureName(const std::string& caption)
{
    if (!m_groupName)
        return 0;
    // The caption's own width, at most the label's.
    m_groupName->Caption = caption;
    m_groupName->Update();
    m_groupName->Canvas.Font = m_groupName->Font;
    int32_t width = 0, height = 0;
    m_groupName->Canvas.MeasureText(caption, width, height);
    return std::min(width, m_groupName->Width);
}

void AddStockBatchUI::FillGroupRow(BatchGroupRow& row, const std::vector<std::string>& codes)
{
    row.allCodes = codes;
    row.nameWidth = MeasureName(RowCaption(row.name, row.allCodes.size()));
    // The known codes are appended, so the row must arrive with `codes` empty.
    for (const std::string& code : row.allCodes)
        if (TableStock(code))
            row.codes.push_back(code);
}

// Needed after each change to the batch or the groups, as positions, the total and the full flags
// all follow from the number of stocks not deleted.
void AddStockBatchUI::LayoutRows()
{
    const int32_t h = GroupRowHeight();
    int32_t n = 0;
    for (auto& stock : m_stocks) {
        if (stock->deleted)
            continue;
        stock->y = n * h;
        stock->height = h;
        ++n;
    }
    ResetStockBar(n * h, false);
    if (m_total) {
        // The layout's format, checked against the one integer it gets.
        std::string caption = FormatTextArgs(m_total->Hint, n);
        caption.resize(size_t(VCEdit::PrefixBytes(caption, int32_t(kTotalCaptionLimit))));
        m_total->Caption = caption;
    }
    int32_t k = 0;
    for (auto& row : m_rows) {
        ++k;
        row->sort = k;
        row->y = (k - 1) * h;
        row->height = h;
        // With 6 stocks in the batch, a group of 44 codes just fits (50) and one of 45 is full
        // (51). The whole batch counts, also codes the group already holds.
        row->full = row->allCodes.size() + size_t(n) > kGroupLimit;
        // A full group loses its tick and does not get it back by itself when stocks are dropped
        // later.
        if (row->full)
            row->ticked = false;
    }
    FitGroupBar(k, h);
    MarkRedraw();
}

void AddStockBatchUI::TapGroup(BatchGroupRow& row, int32_t x, int32_t y)
{
    if (m_groupName && m_groupBase && m_groupPanel) {
        // The rename area is moved into the panel's coordinates, and vertically also by the scroll
        // position. Its edges are exclusive: with left 10 and nameWidth 80, x from 11 to 89 hits
        // it.
        const int32_t left = m_groupName->Left - m_groupPanel->Left;
        const int32_t top = m_groupBase->Top + row.y - m_groupPanel->Top - m_groupList.Position();
        if (x > left && x < left + row.nameWidth && y > top && y < top + row.height) {
            AskRename(row);
            return;
        }
    }
    // This test follows the rename area, so a full group can still be renamed but not ticked.
    if (row.full)
        return;
    row.ticked = !row.ticked;
    MarkRedraw();
}

void AddStockBatchUI::OnAddGroup()
{
    BatchGroupRow* row = AddNamedGroup();
    if (!row)
        return;
    row->nameWidth = MeasureName(row->name);
    // Ticked before LayoutRows, which takes the tick back when the batch alone exceeds the limit.
    row->ticked = true;
    LayoutRows();
}

bool AddStockBatchUI::HasChanges() const
{
    for (const auto& row : m_rows) {
        if (row->ticked || RenamedOrMoved(*row))
            return true;
    }
    return false;
}

// Returns every group in row order, changed or not, because the set is uploaded as a whole.
std::vector<WatchlistGroupText> AddStockBatchUI::GroupsToWrite() const
{
    std::vector<WatchlistGroupText> groups;
    for (const auto& row : m_rows) {
        WatchlistGroupText group;
        group.name = row->name;
        group.id = row->id;
        // Every code the group holds stays, also those the stock table
        // lacks; the batch follows when the group is ticked.
        group.codes = row->allCodes;
        // The search covers the codes just added too, so none enters twice: a group of A, B with a
        // batch of B, C, C becomes A, B, C.
        if (row->ticked)
            for (const auto& stock : m_stocks)
                if (!stock->deleted && !BatchHolds(group.codes, stock->code))
                    group.codes.push_back(stock->code);
        groups.push_back(std::move(group));
    }
    return groups;
}

void AddStockBatchUI::OnReturn()
{
    // A typed name is added, not lost to a confirm.
    if (m_nameEdit && !m_nameEdit->GetText().empty())
        OnAddGroup();
    else
        OnOk();
}

void AddStockBatchUI::DrawGroupRow(BatchGroupRow& row, int32_t dx, int32_t dy)
{
    DrawGroupTemplates(row, row.ticked, row.full ? m_groupFull : nullptr, 0, RowCaption(row.name, row.allCodes.size()),
                       dx, dy);
}
