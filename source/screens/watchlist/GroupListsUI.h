#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"
#include "screens/watchlist/GroupWriter.h"
#include "screens/watchlist/ReorderList.h"
#include "screens/watchlist/PickerUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChildScreen;
class EditGroupUI;
class VCButton;
class VCEdit;
class VCLabel;

// One stock of a group list dialog's stock list.
struct GroupListStockRow {
    int32_t y { 0 };
    int32_t height { 0 };
    std::string caption; // as the row shows it
    std::string code;
    bool hover { false };
    bool deleted { false };
};

bool ReorderRowShown(const GroupListStockRow& row);

// What every group row of a group list dialog holds.
struct GroupListRow {
    std::string name; // without line feeds
    std::string id;
    bool hover { false };
    int32_t sort { 0 };
    int32_t y { 0 };
    int32_t height { 0 };
    RefPtr<GameCenter::StockGroup> group; // none for a group added in the dialog
};

// The design the group editor and the batch add-to-groups dialog share: the
// member's groups in one reorderable list beside a reorderable list of
// stocks, a name box that adds groups, a rename dialog, and an Ok that
// uploads the whole set when anything changed and closes on the service's
// success (result 1). Both lists draw their rows from the layout's row
// templates. `GroupRow` is the dialog's group row (a GroupListRow). The
// opener gives the data centers (SetCenter) before showing it. Main thread
// only.
template<typename GroupRow>
class GroupListsUI : public PickerUI {
public:
    using StockRow = GroupListStockRow;

    static constexpr size_t kMaxGroups = 20;
    static constexpr int32_t kTooManyGroupsText = 91;
    static constexpr int32_t kRenameTitleText = 253;
    static constexpr int32_t kRefusedNameText = 257;

    explicit GroupListsUI(const std::string& name);
    ~GroupListsUI() override;

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnActivate(bool) override { }
    void OnChildClosed(UI* child, int32_t result) override;
    void OnResize(int32_t width, int32_t height) override;

    // `groups`: the data center whose group list is read (the main
    // window's); `upload`: the one that sends (the current window's, the
    // same when null).
    void SetCenter(GameCenter* groups, GameCenter* upload = nullptr)
    {
        m_center = groups;
        m_uploadCenter = upload ? upload : groups;
    }

    // The group rows afresh from the data center, in their sort order, and
    // laid out.
    void BuildGroupRows();
    // Places the rows of both lists and fits their scroll ranges.
    virtual void LayoutRows() = 0;
    // Whether Ok would upload.
    virtual bool HasChanges() const = 0;
    // The groups as Ok would write them.
    virtual std::vector<WatchlistGroupText> GroupsToWrite() const = 0;
    // Adds the group the name box names (through AddNamedGroup), set up as
    // the dialog needs it.
    virtual void OnAddGroup() = 0;
    void OnOk();
    void WriteAndUpload();
    // Drops a stock from its list (its delete template tapped).
    virtual void DeleteStock(StockRow* row);

    // The lists' handlers (x, y relative to their panel).
    void OnGroupPress(int32_t x, int32_t y) { m_groupList.Press(x, y); }
    void OnGroupMove(int32_t x, int32_t y) { m_groupList.Move(x, y); }
    void OnGroupRelease(int32_t x, int32_t y) { m_groupList.Release(x, y); }
    void OnGroupPaint() { m_groupList.Paint(); }
    void OnStockPress(int32_t x, int32_t y) { m_stockList.Press(x, y); }
    void OnStockMove(int32_t x, int32_t y) { m_stockList.Move(x, y); }
    void OnStockRelease(int32_t x, int32_t y) { m_stockList.Release(x, y); }
    void OnStockPaint() { m_stockList.Paint(); }
    // x, y in window pixels.
    GroupRow* FindGroupRowAt(int32_t x, int32_t y) const { return m_groupList.FindAt(x, y); }
    StockRow* FindStockRowAt(int32_t x, int32_t y) const { return m_stockList.FindAt(x, y); }
    virtual void DrawGroupRow(GroupRow& row, int32_t dx, int32_t dy) = 0;
    void DrawStockRow(StockRow& row, int32_t dx, int32_t dy);

    const std::vector<std::unique_ptr<GroupRow>>& GroupRows() const { return m_rows; }
    GroupRow* DraggedGroup() const { return m_groupList.dragged; }
    EditGroupUI* RenameDialog() const { return m_rename; }

protected:
    // A tap on a group row; x, y relative to the group panel.
    virtual void TapGroup(GroupRow& row, int32_t x, int32_t y) = 0;
    // The rest of a group row read from its record's codes, in order.
    virtual void FillGroupRow(GroupRow& row, const std::vector<std::string>& codes) = 0;
    // Before the group rows are dropped: whatever points into them lets go.
    virtual void ForgetRows() { }
    // After the rename dialog gave a row its new name.
    virtual void OnRenamed(GroupRow&) { }

    // A group named as the name box holds, added last with a new id, the box
    // emptied; null (and a message for a refused name or one group too
    // many) when none is added.
    GroupRow* AddNamedGroup();
    // Whether a row read from a record has another name or place now.
    bool RenamedOrMoved(const GroupRow& row) const;
    // Opens the rename dialog for `row`.
    void AskRename(GroupRow& row);
    // The group row templates: the detail button pressed when `down`, then
    // `mark` moved by `markDx` across, the caption, the move handle while
    // hovered, the row line.
    void DrawGroupTemplates(const GroupRow& row, bool down, VisualComponent* mark, int32_t markDx,
                            const std::string& caption, int32_t dx, int32_t dy);
    // The height of a group row: from the list's top to the row line.
    int32_t GroupRowHeight() const;
    // The group list's scroll range for `shown` rows; the place is kept.
    void FitGroupBar(int32_t shown, int32_t height);
    // The stock list's scroll range for its rows' `total` height, back at
    // the top; the drag-scroll is restarted unless it is dragging and
    // `evenWhileDragging` is false.
    void ResetStockBar(int32_t total, bool evenWhileDragging);
    bool OnPickerMessage(UIMessage& message) override;
    bool OnHiddenMessage(UIMessage& message) override;
    void EndDrags();
    void Close(int32_t result) override;

    VisualComponent* m_background { nullptr };
    VisualComponent* m_groupPanel { nullptr };
    VisualComponent* m_groupBoard { nullptr };
    VisualComponent* m_groupBase { nullptr };
    VisualComponent* m_groupDel { nullptr };
    VisualComponent* m_groupMove { nullptr };
    VCButton* m_detail { nullptr };
    VisualComponent* m_groupLine { nullptr };
    VCLabel* m_groupName { nullptr };
    VisualComponent* m_stockPanel { nullptr };
    VisualComponent* m_stockBase { nullptr };
    VCLabel* m_stockName { nullptr };
    VisualComponent* m_stockDel { nullptr };
    VisualComponent* m_stockMove { nullptr };
    VisualComponent* m_stockLine { nullptr };
    VCEdit* m_nameEdit { nullptr };
    VCScrollBar* m_bar { nullptr };
    VCScrollBar* m_stockBar { nullptr };
    std::unique_ptr<UI_ScrollCtrl> m_stockScroll;
    std::unique_ptr<ChildScreen> m_children;
    EditGroupUI* m_rename { nullptr }; // a child screen, made on first use

    std::vector<std::unique_ptr<GroupRow>> m_rows;
    GroupRow* m_renameTarget { nullptr }; // into m_rows
    ReorderDrag m_drag;
    ReorderList<GroupRow> m_groupList;
    ReorderList<StockRow> m_stockList;
    GameCenter* m_center { nullptr }; // the opener's
    GameCenter* m_uploadCenter { nullptr };

private:
    void DropRows();
    void OnUploaded(int32_t result);

    WatchlistUpload m_upload;
};
