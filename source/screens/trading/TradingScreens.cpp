#include "screens/trading/TradingScreens.h"

void RegisterTradingScreens()
{
}
