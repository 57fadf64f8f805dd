#include "screens/futures/FuturesScreens.h"

void RegisterStockFuturesScreens() { }
