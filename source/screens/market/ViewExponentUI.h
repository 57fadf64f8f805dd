#pragma once

#include "net/FeedHolder.h"
#include "screens/frame/PageInterfaces.h"
#include "screens/market/MarketUI.h"
#include "ui/CustomUI.h"

#include <cstdint>
#include <string>

class VCButton;
class VCLabel;
class VisualComponent;

// The strip under the main frame's title bar: the live TSE index with its
// change and turnover estimate, the OTC index and the regular- or
// after-hours TXF price, each a button to its K-line page of the market
// page frame. Fed by the index feed and the futures pool. Main thread only.
class ViewExponentUI : public CustomUI, public IIndexHeader {
public:
    enum Slot : int32_t { SlotTse, SlotOtc, SlotTxf, SlotTxfAfterHours, kSlots };

    ViewExponentUI();
    ~ViewExponentUI() override;

    std::string ClassName() const override { return "ViewExponentUI"; }
    UI* New() const override { return new ViewExponentUI(); }
    std::string LayoutFileName() const override { return "viewexponentui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnMessage(UIMessage& message, bool& handled) override;

    // Forgets the four subscriptions (the labels keep their texts): the next
    // update subscribes again. The main frame calls it after a page change
    // closed every feed client.
    void ClearSubscriptions() override;
    // Refresh the labels of the slot that owns the id; false when none does.
    bool OnIndexQuote(const std::string& id);
    bool OnFuturesQuote(const std::string& id);
    void OnIndexButton(VisualComponent* sender);
    void OnTxfMarketButton();

    const market::FeedSlot& FeedSlotAt(Slot slot) const { return m_slots[slot]; }

protected:
    market::FeedSlot m_slots[kSlots];

private:
    void ShowChange(VCLabel* value, VCLabel* change, double price, double delta, double percent);
    void ShowEstimate(double amount, const std::string& time);

    FeedHolder m_feeds;
    VisualComponent* m_logoPanel { nullptr };
    VCLabel* m_tseLabel { nullptr };
    VCLabel* m_twoLabel { nullptr };
    VCLabel* m_txfLabel { nullptr };
    VCLabel* m_tseDecLabel { nullptr };
    VCLabel* m_twoDecLabel { nullptr };
    VCLabel* m_txfDecLabel { nullptr };
    VCLabel* m_estimateLabel { nullptr };
    VCButton* m_tseButton { nullptr };
    VCButton* m_twoButton { nullptr };
    VCButton* m_txfButton { nullptr };
    VCLabel* m_txfTitleLabel { nullptr };
    VCButton* m_txfTitleButton { nullptr };
    VCButton* m_clockButton { nullptr };
};
