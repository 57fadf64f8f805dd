#pragma once

#include "screens/kline/AnalyseKUI.h"
#include "screens/kline/AnalyseKlineUISide.h"

#include <cstdint>

struct UIMessage;
struct VCHandlerArgs;
class VisualComponent;

// A K-line screen with the side area of the best five and the day's trades
// beside its chart (the listed and the emerging board's screens): the
// area's controls, its painting and the messages every such screen hands it
// alike. Main thread only.
class AnalyseSideKUI : public AnalyseKUI {
public:
    // `emerging`: volumes in shares, and a depth without data is skipped.
    AnalyseSideKUI(ViewPageframeUI* pageFrame, int32_t tradeColumns, bool emerging);

    void OnCreate(UICreateContext& context) override;

    void RefreshFivePrice();
    void PaintFivePrice(VisualComponent* panel);
    void PaintDetailItem(VisualComponent* list, const VCHandlerArgs& args);

    const KlineSideArea& Side() const { return m_side; }
    KlineSideArea& Side() { return m_side; }

protected:
    // The side area's share of a message, before the screen's own: another
    // stock empties the area, the daily reset gives up the subscription and
    // the five-price feed refreshes the depth (the message is handled then).
    void OnSideMessage(const UIMessage& message, bool& handled);

    KlineSideArea m_side;

private:
    bool m_emerging { false };
};
