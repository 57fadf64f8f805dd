#include "platform/linux/report/PageReport.h"

#include "engine/core/Clock.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCDesktop.h"
#include "platform/linux/StateReport.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/ViewStockUI.h"
#include "ui/UIManager.h"

void InstallStateReportHooks()
{
    // The state report names the stock-list page's current stock and its
    // last match (time and price), and the analysis screen it shows.
    StateReportHooks& report = GetStateReportHooks();
    // The market page names the screen under its page buttons the same way,
    // with the buttons a member can click on it.
    report.shownAnalysis = [](CustomUI* page) -> CustomUI* {
        if (auto* market = dynamic_cast<MarketPageframeUI*>(page))
            return market->ShownPage();
        auto* frame = dynamic_cast<ViewPageframeUI*>(page);
        return frame ? frame->ShownAnalysisScreen() : nullptr;
    };
    report.describePage = [](CustomUI* page, std::string& code, std::string& quote) {
        auto* frame = dynamic_cast<ViewPageframeUI*>(page);
        if (!frame || !frame->CurrentStock())
            return;
        code = frame->CurrentCode();
        if (!frame->TradingDate().empty())
            quote = frame->TradingDate() + " " + frame->CurrentStock()->priceText;
        // "feed": the quote came over the stock's feed subscription, not
        // only from the start-up snapshot.
        if (!quote.empty() && frame->CurrentStock()->feedReceived)
            quote += " feed";
    };
    report.quoteAgeSeconds = [](CustomUI* page) -> int64_t {
        auto* frame = dynamic_cast<ViewPageframeUI*>(page);
        if (!frame || !frame->CurrentStock() || frame->CurrentStock()->feedQuoteAtMs == 0)
            return -1;
        return int64_t((GetTickMs() - frame->CurrentStock()->feedQuoteAtMs) / 1000);
    };
    report.visibleTabs = [](CustomUI* page, std::vector<std::string>& tabs) {
        auto* frame = dynamic_cast<ViewPageframeUI*>(page);
        VCDesktop* desktop = frame && frame->Manager() ? frame->Manager()->Desktop() : nullptr;
        if (!desktop)
            return;
        for (const PageframeTab& tab : frame->Tabs()) {
            if (!tab.button || !tab.button->Visible)
                continue;
            const int32_t x = tab.button->Left + tab.button->Width / 2;
            const int32_t y = tab.button->Top + tab.button->Height / 2;
            if (desktop->ControlAt(x, y) == tab.button)
                tabs.push_back(tab.className + "@" + std::to_string(x) + "," + std::to_string(y));
        }
    };
    report.visibleRows = [](CustomUI* page, std::vector<std::string>& rows, bool& hasList) {
        auto* frame = dynamic_cast<ViewPageframeUI*>(page);
        ViewStockUI* list = frame ? frame->MadeStockList() : nullptr;
        hasList = list && list->IsCreated();
        if (!hasList)
            return;
        for (const ViewStockUI::VisibleRow& row : list->VisibleRows())
            rows.push_back(row.code + "@" + std::to_string(row.x) + "," + std::to_string(row.y));
    };
}
