#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"
#include "screens/watchlist/GroupWriter.h"
#include "screens/watchlist/ReorderList.h"
#include "ui/CustomUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChildScreen;
class EditGroupUI;
class VCButton;
class VCEdit;
class VCLabel;

// One group of the batch add-to-groups dialog.
struct BatchGroupRow {
    std::string name; // without line feeds
    std::string id;
    bool hover { false };
    int32_t nameWidth { 0 }; // the caption's width: the rename area
    int32_t sort { 0 };
    int32_t y { 0 };
    int32_t height { 0 };
    bool ticked { false };
    bool full { false };
    RefPtr<GameCenter::StockGroup> group; // none for a group added in the dialog
    std::vector<std::string> codes; // the record's codes the stock table holds
    // Every code of the record, also those the stock table lacks: what is
    // written back, and what counts against the group limit.
    std::vector<std::string> allCodes;
};

// One stock of the batch.
struct BatchStockRow {
    int32_t y { 0 };
    int32_t height { 0 };
    std::string name;
    std::string code;
    bool hover { false };
    bool deleted { false };
};

bool ReorderRowShown(const BatchGroupRow& row);
bool ReorderRowShown(const BatchStockRow& row);

// Puts a page's whole stock list into the ticked watch-list groups at once.
// The member may also add, rename and reorder groups and drop or reorder
// stocks of the batch. Ok uploads the whole set when a group changed and
// closes on the service's success (result 1); Cancel and Escape give 2. The
// opener gives the data centers (SetCenter) and the batch (SetStocks) before
// showing it. Main thread only.
class AddStockBatchUI : public CustomUI {
public:
    static constexpr size_t kMaxGroups = 20;
    static constexpr size_t kGroupLimit = 50;
    static constexpr int32_t kCountText = 16;
    static constexpr int32_t kTooManyGroupsText = 91;
    static constexpr int32_t kRenameTitleText = 253;
    static constexpr int32_t kRefusedNameText = 257;
    static constexpr size_t kTotalCaptionLimit = 30;

    AddStockBatchUI();
    ~AddStockBatchUI() override;
    std::string ClassName() const override { return "AddStockBatchUI"; }
    UI* New() const override { return new AddStockBatchUI(); }
    std::string LayoutFileName() const override { return "addstockbatchui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnActivate(bool) override { }
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // `groups`: the data center whose group list is read (the main
    // window's, for both the count and the records); `upload`: the one that
    // sends (the current window's, the same when null).
    void SetCenter(GameCenter* groups, GameCenter* upload = nullptr)
    {
        m_center = groups;
        m_uploadCenter = upload ? upload : groups;
    }
    // The batch: one row per code the stock table holds, in order.
    void SetStocks(const std::vector<std::string>& codes);

    void BuildGroupRows();
    void LayoutRows();
    void OnAddGroup();
    void OnOk();
    bool HasChanges() const;
    void WriteAndUpload();
    // The groups as Ok would write them.
    std::vector<WatchlistGroupText> GroupsToWrite() const;

    void OnGroupPress(int32_t x, int32_t y) { m_groupList.Press(x, y); }
    void OnGroupMove(int32_t x, int32_t y) { m_groupList.Move(x, y); }
    void OnGroupRelease(int32_t x, int32_t y) { m_groupList.Release(x, y); }
    void OnGroupPaint() { m_groupList.Paint(); }
    void OnStockPress(int32_t x, int32_t y) { m_stockList.Press(x, y); }
    void OnStockMove(int32_t x, int32_t y) { m_stockList.Move(x, y); }
    void OnStockRelease(int32_t x, int32_t y) { m_stockList.Release(x, y); }
    void OnStockPaint() { m_stockList.Paint(); }
    // x, y in window pixels.
    BatchGroupRow* FindGroupRowAt(int32_t x, int32_t y) const { return m_groupList.FindAt(x, y); }
    BatchStockRow* FindStockRowAt(int32_t x, int32_t y) const { return m_stockList.FindAt(x, y); }
    void DrawGroupRow(BatchGroupRow& row, int32_t dx, int32_t dy);
    void DrawStockRow(BatchStockRow& row, int32_t dx, int32_t dy);

    const std::vector<std::unique_ptr<BatchGroupRow>>& GroupRows() const { return m_groups; }
    const std::vector<std::unique_ptr<BatchStockRow>>& StockRows() const { return m_stocks; }
    EditGroupUI* RenameDialog() const { return m_rename; }
    // The caption of a group row: name (count/limit).
    std::string RowCaption(const std::string& name, size_t count) const;

private:
    void TapGroup(BatchGroupRow& row, int32_t x, int32_t y);
    void Close(int32_t result);
    void OnUploaded(int32_t result);
    int32_t MeasureName(const std::string& caption);

    VisualComponent* m_background { nullptr };
    VisualComponent* m_groupPanel { nullptr };
    VisualComponent* m_groupBase { nullptr };
    VisualComponent* m_groupMove { nullptr };
    VisualComponent* m_groupFull { nullptr };
    VCButton* m_detail { nullptr };
    VisualComponent* m_groupLine { nullptr };
    VCLabel* m_groupName { nullptr };
    VisualComponent* m_stockPanel { nullptr };
    VisualComponent* m_stockBase { nullptr };
    VCLabel* m_stockName { nullptr };
    VisualComponent* m_stockMove { nullptr };
    VisualComponent* m_stockDel { nullptr };
    VisualComponent* m_stockLine { nullptr };
    VCLabel* m_total { nullptr };
    VCEdit* m_nameEdit { nullptr };
    VCScrollBar* m_bar { nullptr };
    VCScrollBar* m_stockBar { nullptr };
    std::unique_ptr<UI_ScrollCtrl> m_stockScroll;
    std::unique_ptr<ChildScreen> m_children;
    EditGroupUI* m_rename { nullptr }; // a child screen, made on first use

    std::vector<std::unique_ptr<BatchGroupRow>> m_groups;
    std::vector<std::unique_ptr<BatchStockRow>> m_stocks;
    BatchGroupRow* m_renameTarget { nullptr }; // into m_groups
    ReorderDrag m_drag;
    ReorderList<BatchGroupRow> m_groupList;
    ReorderList<BatchStockRow> m_stockList;
    GameCenter* m_center { nullptr }; // the opener's
    GameCenter* m_uploadCenter { nullptr };
    WatchlistUpload m_upload;
};
