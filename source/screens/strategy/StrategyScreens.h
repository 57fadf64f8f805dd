#pragma once

// Registers the strategy pages with the main frame's page makers; called
// once by the shell.
void RegisterStrategyScreens();
