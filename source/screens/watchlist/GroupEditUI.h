#pragma once

#include "screens/watchlist/GroupListsUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VCListBox;

// One stock of a group in the group editor; its caption is code, blank,
// name.
using GroupEditStockRow = GroupListStockRow;

// One group in the group editor, as edited. `sort` is the record's until a
// layout; then the 1-based place, 9999 when deleted.
struct GroupEditRow : GroupListRow {
    bool open { false };
    bool deleted { false };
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

// The member's watch-list groups as a whole: add, rename, delete, reorder
// groups, and add, delete, reorder the stocks of the open group. Every
// showing starts afresh from the data center's groups; Ok uploads the whole
// set when anything changed and closes on the service's success (result 1).
// Cancel, or Return and Escape after confirming to drop the edits, give 2.
// The opener gives the data centers and the group to open (SetCenter,
// SetOpenGroupId) before showing it. Main thread only.
class GroupEditUI : public GroupListsUI<GroupEditRow> {
public:
    static constexpr int32_t kDeletedSort = 9999;
    static constexpr int32_t kNoGroupOpenText = 83;
    static constexpr int32_t kStockHeldText = 89;
    static constexpr int32_t kNoSuchStockText = 92;
    static constexpr int32_t kDiscardEditsText = 258;

    GroupEditUI();
    std::string ClassName() const override { return "GroupEditUI"; }
    UI* New() const override { return new GroupEditUI(); }
    std::string LayoutFileName() const override { return "groupeditui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void OnResize(int32_t width, int32_t height) override;

    // The group opened by the next showing (the pages' current group).
    void SetOpenGroupId(const std::string& id) { m_openGroupId = id; }

    void LayoutRows() override;
    void OpenGroup(GroupEditRow* row);
    void DeleteGroup(GroupEditRow* row);
    void DeleteStock(GroupEditStockRow* row) override;
    void OnAddGroup() override;
    void OnStockEditChanged();
    void OnEditKey(VisualComponent* edit, int32_t key);
    void OnSearchPick();
    void OnStockEditPress();
    void OnAddStock();
    // Whether Ok would upload: a group added, deleted, renamed, moved or
    // with other stocks.
    bool HasChanges() const override;
    std::vector<WatchlistGroupText> GroupsToWrite() const override;

    void OnGroupDoubleClick(int32_t x, int32_t y);
    void DrawGroupRow(GroupEditRow& row, int32_t dx, int32_t dy) override;

    GroupEditRow* OpenRow() const { return m_open; }

protected:
    void TapGroup(GroupEditRow& row, int32_t x, int32_t y) override;
    void FillGroupRow(GroupEditRow& row, const std::vector<std::string>& codes) override;
    void OnBack() override;
    void OnReturn() override;
    void ForgetRows() override;

private:
    void ResetStockRange();
    // Escape never drops edits silently.
    void AskOrClose();
    // Sets the stock edit's text without searching again.
    void SetStockTextQuietly(const std::string& text);

    VCEdit* m_stockEdit { nullptr };
    VCListBox* m_search { nullptr };
    GroupEditRow* m_open { nullptr }; // into m_rows
    std::string m_openGroupId;
    bool m_quiet { false };
};
