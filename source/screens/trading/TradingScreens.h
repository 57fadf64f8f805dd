#pragma once

// Registers the trading screen with the main frame's page makers and
// the analysis-screen registry; called once by the shell.
void RegisterTradingScreens();
