#pragma once

#include "net/FeedHolder.h"
#include "ui/CustomUI.h"

#include <cstdint>
#include <string>
#include <vector>

class VCLabel;
class VCScrollBar;
class VisualComponent;

// One stock of the top-stock lists with its quote subscription and figures.
struct TopStockRow {
    int32_t top { 0 };
    int32_t height { 0 };
    std::string name;
    std::string symbol;
    std::string subscriptionId;
    float waited { 0 };
    bool received { false };
    float barWidth { 0 };
    float changePercent { 0 };
    float change { 0 };
    int32_t colour { 0 }; // 24 bits, red in the lowest byte
    std::string changeText;
    std::string percentText;
};

// The market overview's weight stocks as two live lists: "LongPanel" from
// the highest change downward, "ShortPanel" from the lowest upward, one row
// list drawn both ways. Every row keeps its own quote subscription. Made
// once by the overview and shown modal. Main thread only.
class TopStockUI : public CustomUI {
public:
    static constexpr int32_t kColourRise = 0x3B3BE1;
    static constexpr int32_t kColourFall = 0x31A931;
    static constexpr int32_t kColourFlat = 0xFFFFFF;
    // Seconds a row waits for its first quote before subscribing again.
    static constexpr float kQuoteWait = 10;

    TopStockUI();
    ~TopStockUI() override;

    std::string ClassName() const override { return "TopStockUI"; }
    UI* New() const override { return new TopStockUI(); }
    std::string LayoutFileName() const override { return "topstockui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnMessage(UIMessage& message, bool& handled) override;

    void SetSymbols(const std::vector<std::string>& symbols);
    void ClearRows();
    void RefreshRow(TopStockRow& row);
    void LayoutRows();
    void OnPaintList(VisualComponent* panel);
    void OnCancelButton(VisualComponent* sender);

    const std::vector<TopStockRow>& Rows() const { return m_rows; }
    std::vector<TopStockRow>& MutableRows() { return m_rows; }
    bool NeedsSort() const { return m_needsSort; }

private:
    VisualComponent* m_longPanel { nullptr };
    VisualComponent* m_shortPanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCLabel* m_rateLabel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCScrollBar* m_scrollBars[2] {};

    std::vector<TopStockRow> m_rows;
    bool m_needsSort { false };
    FeedHolder m_feeds;
};
