#pragma once

#include "screens/techchart/ViewExpChartUI.h"

#include <string>

// The chart cell of the TXF future (text id 3007): the quote from the
// futures feed pool, the minute bars from its minute-bar destination once a
// quote has given the reference price; the axis runs 08:45 to 13:45. Main
// thread only.
class ViewTxfChartUI : public ViewExpChartUI {
public:
    // Seconds of the futures' day: 08:45 to 13:45.
    static constexpr float kTxfSessionSeconds = 18000.0f;

    ViewTxfChartUI();
    ~ViewTxfChartUI() override;

    UI* New() const override { return new ViewTxfChartUI(); }
    std::string ClassName() const override { return "ViewTxfChartUI"; }
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void BuildBars() override;
    void UpdateNameText() override;
    void PaintChart(VisualComponent* panel) override;
    void SetIndex(int32_t textId) override;

    // The name line and the scale from the futures quote.
    void RefreshQuote();

    const std::string& BarDestination() const { return m_barDestination; }

private:
    // The name line; false without a record. Fills the reference, high and
    // low.
    bool BuildFutureNameLine(double& reference, double& high, double& low);

    std::string m_barSubscriptionId;
    std::string m_barDestination;
};
