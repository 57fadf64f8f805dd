/*
 * Keeps a registry from class name to page maker that MakeMarketPage looks up, and wraps market
 * screens as detached window kinds for GameContext.
 */
#include "screens/market/MarketPages.h"

#include "screens/frame/PlaceholderPageUI.h"
#include "ui/CustomUI.h"
#include "ui/GameContext.h"

#include <map>

namespace {

std::map<std::string, MarketPageMaker>& MarketPageMakers()
{
    // Built on first use, so makers may be registered during static initialisation of other source
    // files.
    static std::map<std::string, MarketPageMaker> makers;
    return makers;
}

} // namespace

void RegisterMarketPageMaker(const std::string& className, MarketPageMaker make)
{
    // Registering a name again replaces its earlier maker.
    MarketPageMakers()[className] = std::move(make);
}

bool HasMarketPageMaker(const std::string& className)
{
    auto it = MarketPageMakers().find(className);
    return it != MarketPageMakers().end() && it->second;
}

CustomUI* MakeMarketPage(const std::string& className, int32_t code)
{
    auto it = MarketPageMakers().find(className);
    // An empty maker, or one that answers null, also ends in the placeholder.
    if (it != MarketPageMakers().end() && it->second)
        if (CustomUI* page = it->second(code))
            return page;
    return new PlaceholderPageUI(className);
}

void RegisterDetachedMarketScreen(int32_t type, const std::string& className, std::function<CustomUI*()> make,
                                  bool activate)
{
    GameContext::DetachedScreenKind kind;
    kind.className = className;
    // The maker is moved into the closure and runs anew for each window opened.
    kind.create = [make = std::move(make), activate](const std::string&, const std::string&) -> CustomUI* {
        CustomUI* view = make();
        if (!view->Create(activate))
            return nullptr; // released to its manager
        view->SetVisible(true);
        return view;
    };
    GameContext::RegisterDetachedScreen(type, std::move(kind));
}
