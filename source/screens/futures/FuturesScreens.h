#pragma once

// The futures screens: the TXF K-line screens of the market page frame and
// their detached windows, the stock-futures list and the ZW futures page.
// The shell calls RegisterFuturesScreens once.
void RegisterFuturesScreens();

// One registration function per group of screens, each in its own file.
void RegisterTxfKLineScreens();
void RegisterStockFuturesScreens();
