/*
 * Defines the registration function with an empty body, registering nothing.
 */
#include "screens/futures/FuturesScreens.h"

void RegisterTxfKLineScreens() { }
