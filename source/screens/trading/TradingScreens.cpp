/*
 * Registers one prototype each of the trading screen and its order, cancel and change dialogs, all
 * four of them in a single call.
 */
#include "screens/trading/TradingScreens.h"

#include "screens/trading/TransactionDialogs.h"
#include "screens/trading/TransactionUI.h"
#include "ui/UI.h"

#include <memory>

void RegisterTradingScreens()
{
    RegisterUIPrototype(std::make_unique<TransactionUI>());
    RegisterUIPrototype(std::make_unique<TransactionOrderUI>());
    RegisterUIPrototype(std::make_unique<TransactionDeleteUI>());
    RegisterUIPrototype(std::make_unique<TransactionEditUI>());
}
