#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CustomUI;

// The pages the market page frame creates, by class name. A page gets the
// market code it shows (1 TSE, 101 OTC, 100001 TXF, 100101 TXF after
// hours, 0 where the page has none). The screen libraries register makers
// for what they build; a class without one gets a placeholder that names
// it. Main thread only.
using MarketPageMaker = std::function<CustomUI*(int32_t code)>;

void RegisterMarketPageMaker(const std::string& className, MarketPageMaker make);
// A new, not yet created page of the class; never null.
CustomUI* MakeMarketPage(const std::string& className, int32_t code);
// True when a library registered a maker for the class.
bool HasMarketPageMaker(const std::string& className);

// Registers the detached window type `type` for a market screen named
// `className`: `make` gives a new screen, which is created (and activated
// where `activate`) and shown.
void RegisterDetachedMarketScreen(int32_t type, const std::string& className, std::function<CustomUI*()> make,
                                  bool activate);
