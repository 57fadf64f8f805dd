#pragma once

#include "screens/frame/PageMakers.h"
#include "screens/stockchart/StockChartFeed.h"
#include "ui/CustomUI.h"
#include "ui/GameContext.h"

#include <cstdint>
#include <string>
#include <utility>

// Registers a stock chart page: `Page` as the main frame's page `pageClass`,
// and `Detached` as the detached window of `detachedType` (class
// `detachedClass`), which opens on and follows the code it is given, at the
// day period.
template<class Page, class Detached>
void RegisterChartPageScreens(const char* pageClass, const char* detachedClass, int32_t detachedType)
{
    RegisterPageMaker(pageClass, []() -> CustomUI* { return new Page(); });
    GameContext::DetachedScreenKind kind;
    kind.className = detachedClass;
    kind.create = [](const std::string& code, const std::string&) -> CustomUI* {
        auto* view = new Detached();
        if (!view->Create(false))
            return nullptr; // released to its manager
        view->SetStock(code, StockChartBasics::kDayPeriod);
        view->SetVisible(true);
        return view;
    };
    kind.update = [](UI* screen, const std::string& code, const std::string&) {
        if (auto* view = dynamic_cast<Detached*>(screen))
            view->SetStock(code, StockChartBasics::kDayPeriod);
    };
    GameContext::RegisterDetachedScreen(detachedType, std::move(kind));
}
