#pragma once

#include "screens/watchlist/GroupListsUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One group of the batch add-to-groups dialog.
struct BatchGroupRow : GroupListRow {
    int32_t nameWidth { 0 }; // the caption's width: the rename area
    bool ticked { false };
    bool full { false };
    std::vector<std::string> codes; // the record's codes the stock table holds
    // Every code of the record, also those the stock table lacks: what is
    // written back, and what counts against the group limit.
    std::vector<std::string> allCodes;
};

// One stock of the batch; its caption is the stock's name.
using BatchStockRow = GroupListStockRow;

bool ReorderRowShown(const BatchGroupRow& row);

// Puts a page's whole stock list into the ticked watch-list groups at once.
// The member may also add, rename and reorder groups and drop or reorder
// stocks of the batch. Ok uploads the whole set when a group changed and
// closes on the service's success (result 1); Cancel and Escape give 2. The
// opener gives the data centers (SetCenter) and the batch (SetStocks) before
// showing it. Main thread only.
class AddStockBatchUI : public GroupListsUI<BatchGroupRow> {
public:
    static constexpr size_t kGroupLimit = 50;
    static constexpr int32_t kCountText = 16;
    static constexpr size_t kTotalCaptionLimit = 30;

    AddStockBatchUI();
    std::string ClassName() const override { return "AddStockBatchUI"; }
    UI* New() const override { return new AddStockBatchUI(); }
    std::string LayoutFileName() const override { return "addstockbatchui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;

    // The batch: one row per code the stock table holds, in order.
    void SetStocks(const std::vector<std::string>& codes);

    void LayoutRows() override;
    void OnAddGroup() override;
    bool HasChanges() const override;
    std::vector<WatchlistGroupText> GroupsToWrite() const override;
    void DrawGroupRow(BatchGroupRow& row, int32_t dx, int32_t dy) override;

    const std::vector<std::unique_ptr<BatchStockRow>>& StockRows() const { return m_stocks; }
    // The caption of a group row: name (count/limit).
    std::string RowCaption(const std::string& name, size_t count) const;

protected:
    void TapGroup(BatchGroupRow& row, int32_t x, int32_t y) override;
    void FillGroupRow(BatchGroupRow& row, const std::vector<std::string>& codes) override;
    void OnReturn() override;
    void OnRenamed(BatchGroupRow& row) override { row.nameWidth = MeasureName(row.name); }

private:
    int32_t MeasureName(const std::string& caption);

    VisualComponent* m_groupFull { nullptr };
    VCLabel* m_total { nullptr };
    std::vector<std::unique_ptr<BatchStockRow>> m_stocks;
};
