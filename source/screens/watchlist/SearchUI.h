#pragma once

#include "ui/ChildHolder.h"
#include "screens/watchlist/PickerUI.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AddStockUI;
class GameCenter;
class VCEdit;
class VCLabel;
class VCListBox;
class VCScrollBar;

// One remembered pick in the search dialog's history list. `top` is before
// scrolling, from the top of the list panel.
struct SearchHistoryRow {
    int32_t top { 0 };
    int32_t height { 0 };
    std::string code;
    std::string name;
};

// The stock search: the member types a code prefix or part of a name and
// picks one of the listed stocks of the local stock table, or one of his last
// ten picks below. The opener reads PickedCode after result 1 (Ok); Cancel
// gives 2. The picks are kept in the profile's "SearchHistory", oldest first.
// Main thread only.
class SearchUI : public PickerUI {
public:
    static constexpr size_t kHistoryLimit = 10;

    SearchUI() : PickerUI("SearchUI") { }
    std::string ClassName() const override { return "SearchUI"; }
    UI* New() const override { return new SearchUI(); }
    std::string LayoutFileName() const override { return "searchui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnActivate(bool) override { }
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }

    // The data center whose groups the add-to-groups dialog changes.
    void SetCenter(GameCenter* center) { m_center = center; }
    // The add-to-groups dialog, once a history row opened it.
    AddStockUI* PeekAddStockUI() const { return m_addStock.Peek(); }

    // The code chosen; kept until the next pick.
    const std::string& PickedCode() const { return m_pickedCode; }
    const std::vector<SearchHistoryRow>& HistoryRows() const { return m_rows; }
    // "code name" of a stock, as the match and history rows show it.
    static std::string RowText(const std::string& code, const std::string& name);

    // The match list from the input text (a text change calls it).
    void RebuildMatches();
    // Down or Up in the input box: the next or previous match row.
    void StepSelection(int32_t key);
    // Ok, Return or a chosen match.
    void Confirm();
    // x, y in window pixels; null when no row holds the point.
    const SearchHistoryRow* FindRowAt(int32_t x, int32_t y) const;
    void PressHistory(int32_t x, int32_t y);
    void ReleaseHistory(int32_t x, int32_t y);

protected:
    void OnReturn() override { Confirm(); }
    bool OnPickerMessage(UIMessage& message) override;
    // Shows the add-to-groups dialog for a history row's stock over this
    // one, which stays open.
    virtual void ShowAddStock(const std::string& code);

private:
    bool WheelMatches(const UIMessage& message);
    void FitMatches();
    // Puts a text of the dialog's own into the input box: not a change, so
    // the match list stays.
    void SetInputQuietly(const std::string& text);
    void ChooseMatch();
    void BuildHistoryRows();
    void PaintHistory();
    void RememberPick(const std::string& code);
    int32_t RowHeight() const;
    int32_t ScrollPosition() const;

    VisualComponent* m_board { nullptr };
    VisualComponent* m_add { nullptr };
    VCLabel* m_name { nullptr };
    VisualComponent* m_history { nullptr };
    VisualComponent* m_line { nullptr };
    VCEdit* m_input { nullptr };
    VCListBox* m_matches { nullptr };
    VisualComponent* m_ok { nullptr };
    VisualComponent* m_cancel { nullptr };
    VCScrollBar* m_bar { nullptr };
    std::vector<SearchHistoryRow> m_rows; // newest first
    const SearchHistoryRow* m_pressed { nullptr }; // into m_rows
    std::string m_pickedCode;
    bool m_quiet { false };
    GameCenter* m_center { nullptr }; // the opener's
    ChildHolder<AddStockUI> m_addStock { this }; // the dialog itself is setting the input text
};
