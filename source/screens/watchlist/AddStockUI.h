#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"
#include "screens/watchlist/GroupWriter.h"
#include "screens/watchlist/PickerUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VCCheckBox;
class VCLabel;
class VCScrollBar;

// One group row of the add-to-groups dialog. `top` is before scrolling, from
// the top of the list panel.
struct AddStockRow {
    int32_t top { 0 };
    int32_t width { 0 };
    int32_t height { 0 };
    bool ticked { false };
    bool held { false }; // the group held the stock when the dialog was shown
    bool full { false }; // not held and already at the group limit: never ticked
    std::string id;
    std::string name; // without line feeds
    RefPtr<GameCenter::StockGroup> group;
};

// Puts one stock into the member's watch-list groups or takes it out: one
// ticked row per group holding it. Ok uploads every group with the changes
// and closes on the service's success (result 1); Cancel gives 2. The opener
// gives the data center and the stock (SetCenter, SetStock) before showing
// it. Main thread only.
class AddStockUI : public PickerUI {
public:
    static constexpr size_t kGroupLimit = 50;
    static constexpr int32_t kNoStockText = 82;
    static constexpr int32_t kGroupFullText = 84;
    static constexpr int32_t kTitleText = 90;

    AddStockUI() : PickerUI("AddStockUI") { }
    ~AddStockUI() override;
    std::string ClassName() const override { return "AddStockUI"; }
    UI* New() const override { return new AddStockUI(); }
    std::string LayoutFileName() const override { return "addstockui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { }
    void OnShow(bool visible) override;
    void OnActivate(bool) override { }

    void SetCenter(GameCenter* center) { m_center = center; }
    // A code the stock table lacks leaves the dialog as it was.
    void SetStock(const std::string& code);
    const std::string& Stock() const { return m_code; }

    const std::vector<std::unique_ptr<AddStockRow>>& Rows() const { return m_rows; }
    // x, y in window pixels; full rows are never hit.
    AddStockRow* FindRowAt(int32_t x, int32_t y) const;
    void PressList(int32_t x, int32_t y);
    void DragList(int32_t x, int32_t y);
    void ReleaseList(int32_t x, int32_t y);
    // Ok or Return.
    void Confirm();

protected:
    void OnReturn() override { Confirm(); }
    bool OnPickerMessage(UIMessage& message) override;

private:
    void BuildRows();
    void PaintRows();
    void OnUploaded(int32_t result);
    int32_t ScrollPosition() const;

    VisualComponent* m_background { nullptr };
    VisualComponent* m_list { nullptr };
    VisualComponent* m_rowPanel { nullptr };
    VisualComponent* m_fullPanel { nullptr };
    VisualComponent* m_line { nullptr };
    VCLabel* m_title { nullptr };
    VCLabel* m_rowLabel { nullptr };
    VisualComponent* m_nameEdit { nullptr };
    VCCheckBox* m_check { nullptr };
    VisualComponent* m_cancel { nullptr };
    VisualComponent* m_ok { nullptr };
    VCScrollBar* m_bar { nullptr };
    std::vector<std::unique_ptr<AddStockRow>> m_rows;
    AddStockRow* m_pressed { nullptr }; // into m_rows
    std::string m_code;
    std::vector<std::string> m_addTo;
    std::vector<std::string> m_removeFrom;
    GameCenter* m_center { nullptr }; // the opener's
    WatchlistUpload m_upload;
};
