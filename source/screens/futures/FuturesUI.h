#pragma once

#include "net/FeedHolder.h"
#include "ui/CustomUI.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class SubscribedFuture;
class VCButton;
class VCLabel;
class VCScrollBar;
class VisualComponent;

// One stock of the stock table that has stock futures, with its future's
// quote as texts ready to paint. A new row has every number zero and every
// text empty.
struct StockFutureRow {
    // Shown where a change percent has no finite value (no positive
    // reference price).
    static constexpr const char* kNoValueText = "- -";

    // First fill from one element of the stock-futures reply, kept as XML
    // text; an element that does not parse, or has no match, changes nothing.
    void FillFromReply(const std::string& elementText);
    // Live update from the futures feed's record of `destination`.
    void UpdateFromFeed();
    // The live update's step on a record (what UpdateFromFeed does once it
    // found one).
    void ApplyFeedRecord(const SubscribedFuture& record);

    int32_t rowY { 0 };
    int32_t rowHeight { 0 };
    std::string nameText;
    double referencePrice { 0 };
    double price { 0 };
    std::string priceText;
    int32_t volume { 0 };
    std::string volumeText;
    float change { 0 };
    float changePercent { 0 };
    std::string changeText;
    std::string changePercentText;
    float spread { 0 };
    std::string spreadText;
    float spreadRatio { 0 };
    std::string spreadRatioText;
    std::string subscriptionKey;
    std::string destination;
    std::string subscriptionId;
};

// The list of stock futures: one row per stock of the stock table with a
// futures commodity code, loaded once per showing from the stock-futures
// quote request and then kept up to date by the futures feed; sortable by
// five columns and scrolled. Rows are painted with the layout's hidden
// template controls. A main-frame page without a menu button of its own.
// Main thread only.
class FuturesUI : public CustomUI {
public:
    static constexpr const char* kClassName = "FuturesUI";
    // Display texts.
    static constexpr int32_t kPriceText = 9;
    static constexpr int32_t kKeyText = 11;
    static constexpr int32_t kVolumeUnitText = 50;
    static constexpr int32_t kPercentText = 70;
    static constexpr int32_t kDestinationText = 3111;
    // Sort columns and directions.
    enum SortColumn : int32_t { SortPrice = 0, SortChangePercent, SortVolume, SortSpread, SortSpreadRatio, kSortColumns };
    enum SortDirection : int32_t { Unsorted = 0, Descending = 1, Ascending = 2 };
    // Seconds from a feed update to the re-sort it causes.
    static constexpr float kSortDelay = 0.5f;
    // The reply result of an expired data-center token.
    static constexpr int32_t kExpiredToken = 401;

    FuturesUI();
    ~FuturesUI() override;

    std::string ClassName() const override { return kClassName; }
    UI* New() const override { return new FuturesUI(); }
    std::string LayoutFileName() const override { return "futuresui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnChildClosed(UI* child, int32_t result) override { CustomUI::OnChildClosed(child, result); }
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;

    // The request body of the stock table's commodity codes, in table order
    // (a code several stocks share stands once for each).
    static std::vector<std::string> CommodityCodes();
    void LoadReplyTexts();
    void BuildRows();
    void ClearRows();
    void LayoutRows();
    void SortRows();
    void PaintRows(VisualComponent* panel);
    void OnSortButton(VisualComponent* sender);
    void OnBackButton(VisualComponent* sender);

    const std::vector<std::unique_ptr<StockFutureRow>>& Rows() const { return m_rows; }
    std::vector<std::unique_ptr<StockFutureRow>>& MutableRows() { return m_rows; }
    int32_t SortColumnIndex() const { return m_sortColumn; }
    int32_t SortDirectionValue() const { return m_sortDirection; }
    float SortTimer() const { return m_sortTimer; }
    VCButton* SortButton(int32_t column) const { return column >= 0 && column < kSortColumns ? m_sortButtons[column] : nullptr; }
    VCButton* ArrowButton(int32_t column) const { return column >= 0 && column < kSortColumns ? m_arrowButtons[column] : nullptr; }
    VCScrollBar* ScrollBar() const { return m_scrollBar; }
    // Rows painted by the last PaintRows (the visible ones).
    int32_t PaintedRows() const { return m_paintedRows; }

private:
    GameCenter* CurrentCenter() const;
    static double SortKey(const StockFutureRow& row, int32_t column);

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_itemListPanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCLabel* m_priceLabel { nullptr };
    VCLabel* m_volumeLabel { nullptr };
    VCLabel* m_diffLabel { nullptr };
    VCLabel* m_diffRateLabel { nullptr };
    VCLabel* m_spreadLabel { nullptr };
    VCLabel* m_spreadRateLabel { nullptr };
    VCButton* m_sortButtons[kSortColumns] {};
    VCButton* m_arrowButtons[kSortColumns] {};
    VCScrollBar* m_scrollBar { nullptr };

    std::vector<std::unique_ptr<StockFutureRow>> m_rows;
    std::map<std::string, std::string> m_replyTexts;
    int32_t m_sortColumn { SortVolume };
    int32_t m_sortDirection { Unsorted };
    float m_sortTimer { 0 };
    bool m_resetScroll { false };
    // A 401 answered this showing's request: the token reply asks again.
    bool m_awaitingToken { false };
    int32_t m_paintedRows { 0 };
    FeedHolder m_feeds;
};
