#pragma once

#include "datacenter/GameCenter.h"
#include "datacenter/records/QuomRecords.h"
#include "engine/core/RefCountable.h"
#include "ui/CustomUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChildScreen;
class EditGroupUI;
class HTMLDocument;
class VCBitCheckBox;
class VCButton;
class VCEdit;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;

// One condition of the stock-selection service's catalogue as the tactics
// editor shows it: its tick, its value and its row. The catalogue record's
// texts are copied at construction, under the catalogue's lock.
class FilterConditionItem {
public:
    explicit FilterConditionItem(RefPtr<GameCenter::QuomFilterCondition> record, const std::string& id,
                                 const std::string& title, const std::string& dataLimit,
                                 const std::string& showLimit, const std::string& defaultLimit,
                                 const std::string& category, bool showData);
    ~FilterConditionItem();
    FilterConditionItem(const FilterConditionItem&) = delete;
    FilterConditionItem& operator=(const FilterConditionItem&) = delete;

    // Back to the catalogue's start: its default value, not ticked, not in
    // a saved tactic.
    void Reset();
    // value := `v`; display := v followed by the unit ("show_limit").
    void SetValue(const std::string& v);
    // Ascending by the bytes of "category", a proper prefix first.
    static bool CategoryLess(const std::unique_ptr<FilterConditionItem>& a,
                             const std::unique_ptr<FilterConditionItem>& b);
    // The values the member may pick: "data_limit" split at commas, empty
    // pieces dropped.
    std::vector<std::string> AllowedValues() const;
    // Whether "category" is empty (no first character names its group).
    bool NoCategory() const { return category.empty(); }

    int32_t position { 0 };
    int32_t height { 0 };
    int32_t textHeight { 0 };
    int32_t extraHeight { 0 };
    std::string savedValue;
    std::string value;
    std::string display;
    int32_t categoryIndex { 0 };
    bool takesValue { true };
    std::unique_ptr<HTMLDocument> titleDocument; // "<b>" + escaped title + "</b>"
    bool inSavedTactics { false };
    bool ticked { false };
    RefPtr<GameCenter::QuomFilterCondition> condition;

    // Copies of the record's texts.
    std::string id;
    std::string title;
    std::string dataLimit;
    std::string showLimit;
    std::string defaultLimit;
    std::string category;
    bool showData { true };
};

// One category of the catalogue: a title row that opens and closes, and its
// conditions.
struct FilterCategoryGroup {
    int32_t position { 0 };
    int32_t height { 0 };
    std::string title;
    int32_t categoryIndex { 0 };
    std::vector<std::unique_ptr<FilterConditionItem>> items;
    bool expanded { false };
};

// One of the member's saved tactics in the editor's list.
struct FilterTacticsItem {
    int32_t position { 0 };
    int32_t height { 0 };
    std::string id;
    std::string title;
    RefPtr<GameCenter::QuomTactics> tactics;
    bool selected { false };
};

// The modal editor of the member's stock-selection tactics: the saved
// tactics at the left (select, rename by double click, delete after
// confirming, start a new one by name), the service's catalogue by
// category at the right (tick a condition, pick its value), and an HTML
// summary of the ticked conditions. Ok saves (when anything changed) and
// closes on the service's success; Cancel closes. Switching tactics with
// unsaved changes asks "save_tactics": Yes saves then switches, No drops
// the changes and switches, Cancel stays. The opener (the stock-selection
// page frame) makes it once as its child and asks for the tactics list
// whenever it closes; the editor asks again only after its own save or
// delete. Main thread only.
class FilterEditUI : public CustomUI {
public:
    static constexpr int32_t kMaxTicked = 8;
    static constexpr int32_t kRenameTitleText = 253;
    static constexpr int32_t kFirstCategoryText = 3601;
    static constexpr int32_t kCategoryCount = 26; // the letters A to Z
    static constexpr int32_t kSaveAskText = 9101;
    static constexpr int32_t kNoTickText = 9102;
    static constexpr int32_t kTooManyText = 9103;
    static constexpr int32_t kDeleteAskText = 9104;
    static constexpr int32_t kItemLeadText = 10117;
    static constexpr int32_t kConditionsMessage = 134;
    static constexpr int32_t kTacticsMessage = 135;
    static constexpr int32_t kSavedMessage = 136;
    static constexpr int32_t kDeletedMessage = 137;
    static constexpr const char* kNewPending = "------new------";
    static constexpr const char* kSaveAskKey = "save_tactics";
    static constexpr const char* kDeleteAskKey = "delete_tactics";
    static constexpr const char* kRefusalKey = "err";
    static constexpr const char* kChangedColour = "<font color=\"#00ddff\">";
    static constexpr const char* kUntickedColour = "<font color=\"#a2a2a2\">";

    FilterEditUI();
    ~FilterEditUI() override;
    // Made as a child of `owner`: constructed, created hidden and added to
    // its children (ChildScreen::GetFilterEditUI); null when the layout
    // does not load.
    static FilterEditUI* MakeChild(CustomUI* owner);
    std::string ClassName() const override { return "FilterEditUI"; }
    UI* New() const override { return new FilterEditUI(); }
    std::string LayoutFileName() const override { return "filtereditui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void OnShow(bool visible) override;
    void Update(float seconds) override;
    void OnActivate(bool) override { }
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void OnResize(int32_t width, int32_t height) override;

    // The data center asked and read; the current window's (else the main
    // one's) when none is given.
    void SetCenter(GameCenter* center) { m_center = center; }
    GameCenter* Center() const;

    // The model.
    void BuildLists();
    void ClearLists();
    void ApplyTactics(FilterTacticsItem* item);
    bool BuildConditionText();
    // Gives the first condition with `conditionId` the picked value.
    void SetConditionValue(const std::string& conditionId, const std::string& entry);
    void SelectTactics(FilterTacticsItem* item);
    bool HasUnsavedChanges() const;

    // Geometry.
    void MeasureItem(FilterConditionItem& item);
    void LayoutTacticsItems();
    void LayoutGroups();
    // y in screen terms.
    FilterTacticsItem* TacticsItemAt(int32_t y) const;

    // Painters and handlers (x, y relative to their control).
    void OnTacticsPaint();
    void DrawTacticsItem(FilterTacticsItem& item, int32_t offset);
    void OnConditionPaint();
    void OnConditionRelease(int32_t x, int32_t y);
    void OnValuePick();
    void OnTacticsPress(int32_t x, int32_t y);
    void OnTacticsMove(int32_t x, int32_t y);
    void OnTacticsRelease(int32_t x, int32_t y);
    void OnTacticsDoubleClick(int32_t x, int32_t y);
    void OnAdd();
    void OnBgPress();
    void OnOk();
    void OnCancel();

    // State, for the page frame and tests.
    const std::vector<std::unique_ptr<FilterCategoryGroup>>& Groups() const { return m_groups; }
    const std::vector<std::unique_ptr<FilterTacticsItem>>& TacticsItems() const { return m_tactics; }
    FilterTacticsItem* CurrentItem() const { return m_currentItem; }
    const std::string& CurrentTacticsId() const { return m_currentTacticsId; }
    const std::string& ConditionText() const { return m_conditionText; }
    const std::string& PendingSelection() const { return m_pending; }
    int32_t TickedCount() const { return m_tickedCount; }
    const std::string& ShownName() const { return m_shownName; }
    // The summary's one document line.
    std::string Summary() const;
    bool RefreshPending() const { return m_refresh; }
    bool CloseAfterSave() const { return m_closeAfterSave; }
    EditGroupUI* RenameDialog() const { return m_rename; }

private:
    void SetShownName(const std::string& name);
    void OpenValueList(FilterConditionItem& item);
    void CloseValueList();
    void Close(int32_t result);
    void AskDelete(FilterTacticsItem& item);
    void Save();
    void OnListReply(int32_t result);
    void OnChangeReply(int32_t id, int32_t result);
    int32_t CategoryTitleHeight() const;
    int32_t CategoryMargin() const;

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_itemList { nullptr };
    VCLabel* m_categoryTitle { nullptr };
    VisualComponent* m_line0 { nullptr };
    VCButton* m_openButton { nullptr };
    VisualComponent* m_line { nullptr };
    VCBitCheckBox* m_check { nullptr };
    VCHTMLViewer* m_htmlTemplate { nullptr };
    VisualComponent* m_valuePanel { nullptr };
    VCLabel* m_valueLabel { nullptr };
    VisualComponent* m_selectButton { nullptr };
    VCListBox* m_valueList { nullptr };
    VisualComponent* m_optionLabel { nullptr };
    VCScrollBar* m_conditionBar { nullptr };
    VisualComponent* m_tacticsList { nullptr };
    VisualComponent* m_tacticsBase { nullptr };
    VCButton* m_detail { nullptr };
    VisualComponent* m_delete { nullptr };
    VisualComponent* m_tacticsLine { nullptr };
    VisualComponent* m_move { nullptr };
    VCScrollBar* m_tacticsBar { nullptr };
    VCEdit* m_nameEdit { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCHTMLViewer* m_summary { nullptr };
    std::unique_ptr<ChildScreen> m_children;
    EditGroupUI* m_rename { nullptr }; // a child screen, made on first use

    std::vector<std::unique_ptr<FilterCategoryGroup>> m_groups;
    std::vector<std::unique_ptr<FilterTacticsItem>> m_tactics;
    FilterTacticsItem* m_currentItem { nullptr }; // into m_tactics
    FilterTacticsItem* m_pressed { nullptr }; // into m_tactics
    std::string m_deleteId; // the tactic whose delete is being confirmed
    std::string m_currentTacticsId;
    std::string m_conditionText;
    std::string m_loadedText;
    std::string m_pending;
    std::string m_newName;
    std::string m_shownName;
    std::string m_valueConditionId;
    int32_t m_tickedCount { 0 };
    int32_t m_templateHeight { 0 }; // the HTML template's layout height
    bool m_refresh { false };
    bool m_closeAfterSave { false };
    GameCenter* m_center { nullptr };
};
