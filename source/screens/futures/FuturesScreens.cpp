/*
 * Runs each group's registration function, the K-line screens first.
 */
#include "screens/futures/FuturesScreens.h"

void RegisterFuturesScreens()
{
    RegisterTxfKLineScreens();
    RegisterStockFuturesScreens();
}
