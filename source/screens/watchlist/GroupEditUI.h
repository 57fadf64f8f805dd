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
class VCListBox;

// One stock of a group in the group editor.
struct GroupEditStockRow {
    int32_t y { 0 };
    int32_t height { 0 };
    std::string caption; // code, blank, name
    std::string code;
    bool hover { false };
    bool deleted { false };
};

// One group in the group editor, as edited.
struct GroupEditRow {
    std::string name; // without line feeds
    std::string id;
    bool hover { false };
    int32_t sort { 0 }; // the record's until a layout; then the 1-based place, 9999 when deleted
    int32_t y { 0 };
    int32_t height { 0 };
    bool open { false };
    bool deleted { false };
    RefPtr<GameCenter::StockGroup> group; // none for a group added in the dialog
    std::vector<std::unique_ptr<GroupEditStockRow>> stocks;
    int32_t stockListHeight { 0 };
    // The record's codes the stock table lacks: never shown, written back
    // after the nearest of the codes before them that is still there.
    struct HiddenCode {
        std::string code;
        std::vector<std::string> before; // the shown codes before it, in order
    };
    std::vector<HiddenCode> hidden;
    std::vector<std::string> shownCodes; // the record's codes the table holds, as loaded
};

bool ReorderRowShown(const GroupEditRow& row);
bool ReorderRowShown(const GroupEditStockRow& row);

// The member's watch-list groups as a whole: add, rename, delete, reorder
// groups, and add, delete, reorder the stocks of the open group. Every
// showing starts afresh from the data center's groups; Ok uploads the whole
// set when anything changed and closes on the service's success (result 1).
// Cancel, or Return and Escape after confirming to drop the edits, give 2.
// The opener gives the data centers and the group to open (SetCenter,
// SetOpenGroupId) before showing it. Main thread only.
class GroupEditUI : public CustomUI {
public:
    static constexpr size_t kMaxGroups = 20;
    static constexpr int32_t kDeletedSort = 9999;
    static constexpr int32_t kNoGroupOpenText = 83;
    static constexpr int32_t kStockHeldText = 89;
    static constexpr int32_t kTooManyGroupsText = 91;
    static constexpr int32_t kNoSuchStockText = 92;
    static constexpr int32_t kRenameTitleText = 253;
    static constexpr int32_t kRefusedNameText = 257;
    static constexpr int32_t kDiscardEditsText = 258;

    GroupEditUI();
    ~GroupEditUI() override;
    std::string ClassName() const override { return "GroupEditUI"; }
    UI* New() const override { return new GroupEditUI(); }
    std::string LayoutFileName() const override { return "groupeditui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnActivate(bool) override { }
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void OnResize(int32_t width, int32_t height) override;

    // `groups`: the data center whose group list is edited (the main
    // window's); `upload`: the one that sends (the current window's, the
    // same when null).
    void SetCenter(GameCenter* groups, GameCenter* upload = nullptr)
    {
        m_center = groups;
        m_uploadCenter = upload ? upload : groups;
    }
    // The group opened by the next showing (the pages' current group).
    void SetOpenGroupId(const std::string& id) { m_openGroupId = id; }

    void BuildGroupRows();
    void LayoutRows();
    void OpenGroup(GroupEditRow* row);
    void DeleteGroup(GroupEditRow* row);
    void DeleteStock(GroupEditStockRow* row);
    void OnAddGroup();
    void OnStockEditChanged();
    void OnEditKey(VisualComponent* edit, int32_t key);
    void OnSearchPick();
    void OnStockEditPress();
    void OnAddStock();
    void OnOk();
    // Whether Ok would upload: a group added, deleted, renamed, moved or
    // with other stocks.
    bool HasChanges() const;
    void WriteAndUpload();

    // The lists' handlers (x, y relative to their panel).
    void OnGroupPress(int32_t x, int32_t y) { m_groupList.Press(x, y); }
    void OnGroupMove(int32_t x, int32_t y) { m_groupList.Move(x, y); }
    void OnGroupRelease(int32_t x, int32_t y) { m_groupList.Release(x, y); }
    void OnGroupDoubleClick(int32_t x, int32_t y);
    void OnGroupPaint() { m_groupList.Paint(); }
    void OnStockPress(int32_t x, int32_t y) { m_stockList.Press(x, y); }
    void OnStockMove(int32_t x, int32_t y) { m_stockList.Move(x, y); }
    void OnStockRelease(int32_t x, int32_t y) { m_stockList.Release(x, y); }
    void OnStockPaint() { m_stockList.Paint(); }
    // x, y in window pixels.
    GroupEditRow* FindGroupRowAt(int32_t x, int32_t y) const { return m_groupList.FindAt(x, y); }
    GroupEditStockRow* FindStockRowAt(int32_t x, int32_t y) const { return m_stockList.FindAt(x, y); }
    void DrawGroupRow(GroupEditRow& row, int32_t dx, int32_t dy);
    void DrawStockRow(GroupEditStockRow& row, int32_t dx, int32_t dy);

    const std::vector<std::unique_ptr<GroupEditRow>>& GroupRows() const { return m_rows; }
    GroupEditRow* OpenRow() const { return m_open; }
    GroupEditRow* DraggedGroup() const { return m_groupList.dragged; }
    EditGroupUI* RenameDialog() const { return m_rename; }
    // The groups as Ok would write them.
    std::vector<WatchlistGroupText> GroupsToWrite() const;

private:
    void ResetStockRange();
    void Close(int32_t result);
    void AskOrClose();
    void OnUploaded(int32_t result);
    std::string NewGroupId() const;
    bool NameRefused(const std::string& name);
    // Sets the stock edit's text without searching again.
    void SetStockTextQuietly(const std::string& text);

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
    VCEdit* m_stockEdit { nullptr };
    VCListBox* m_search { nullptr };
    VCScrollBar* m_bar { nullptr };
    VCScrollBar* m_stockBar { nullptr };
    std::unique_ptr<UI_ScrollCtrl> m_stockScroll;
    std::unique_ptr<ChildScreen> m_children;
    EditGroupUI* m_rename { nullptr }; // a child screen, made on first use

    std::vector<std::unique_ptr<GroupEditRow>> m_rows;
    GroupEditRow* m_open { nullptr }; // into m_rows
    GroupEditRow* m_renameTarget { nullptr }; // into m_rows
    ReorderDrag m_drag;
    ReorderList<GroupEditRow> m_groupList;
    ReorderList<GroupEditStockRow> m_stockList;
    GameCenter* m_center { nullptr }; // the opener's
    GameCenter* m_uploadCenter { nullptr };
    std::string m_openGroupId;
    WatchlistUpload m_upload;
    bool m_quiet { false };
};
