#pragma once

#include "ui/ChoiceDialogs.h"

#include <cstdint>
#include <string>
#include <vector>

class VCButton;
class VCEdit;
class VCLabel;
class VCListBox;
class VCScrollBar;
class VisualComponent;

// One row of the dialog's list: its place, whether its icon shows a
// favourite, and the branch.
struct BrokerSearchRow {
    int32_t top { 0 }; // pixels from the list's top
    int32_t height { 0 };
    bool favourite { false };
    std::string code;
    std::string name;
};

// The modal dialog in which the member picks a broker branch: the newest ten
// of the recently chosen or of the favourite branches, and a search by code
// prefix or name part. Ok records the choice in the history (saved with the
// profile) and leaves it for the owner to read. Made once by the broker page;
// main thread only.
class BrokerSearchUI : public ChoiceDialog {
public:
    enum Tab : int32_t { TabHistory = 0, TabFavourites = 1 };
    static constexpr int32_t kTabs = 2;
    static constexpr int32_t kAddedText = 5010;
    static constexpr int32_t kRemovedText = 5011;

    BrokerSearchUI() : ChoiceDialog("BrokerSearchUI") { }
    ~BrokerSearchUI() override = default;

    std::string ClassName() const override { return "BrokerSearchUI"; }
    UI* New() const override { return new BrokerSearchUI(); }
    std::string LayoutFileName() const override { return "brokersearchui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { }
    void Update(float seconds) override { CustomUI::Update(seconds); }
    void OnShow(bool visible) override;
    void OnChildClosed(UI* child, int32_t result) override { CustomUI::OnChildClosed(child, result); }
    void OnMessage(UIMessage& message, bool& handled) override;

    void SelectTab(VisualComponent* button);
    void PaintRows(VisualComponent* panel);
    // The row holding the screen point (x, y), every edge excluded, or null.
    BrokerSearchRow* HitTestRow(int32_t x, int32_t y);
    // Points relative to the list panel.
    void OnRowPress(int32_t x, int32_t y);
    void OnRowRelease(int32_t x, int32_t y);
    void OnSuggestionPick();
    void OnEditPress();
    void OnEditChange();
    void OnOk() override;
    void OnCancel() { Close(ResultCancel); }

    // -- state the owner and tests read
    const std::string& ChosenBrokerText() const { return chosenBrokerText; }
    const std::string& ChosenBrokerCode() const { return chosenBrokerCode; }
    const std::vector<BrokerSearchRow>& Rows() const { return rows; }
    int32_t CurrentTab() const { return tab; }
    VCButton* TabButton(int32_t k) const { return k >= 0 && k < kTabs ? m_tabButtons[k] : nullptr; }
    VCEdit* Edit() const { return m_edit; }
    VCListBox* Suggestions() const { return m_searchList; }
    VisualComponent* ListPanel() const { return m_listPanel; }

protected:
    // A suggestion taken: the edit shows it and it becomes the choice.
    void TakeItem(const std::string& item);

    std::vector<BrokerSearchRow> rows;
    int32_t pressedRow { -1 };
    std::string chosenBrokerText;
    std::string chosenBrokerCode;
    bool searchArmed { false };
    int32_t tab { TabFavourites };

    VisualComponent* m_listPanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCButton* m_addButton { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCListBox* m_searchList { nullptr };
    VCEdit* m_edit { nullptr };
    VCButton* m_tabButtons[kTabs] {};
    VCScrollBar* m_scrollBar { nullptr };
};
