#pragma once

// Registers the Plen charts, scout and treasure pages with the main frame's page makers and
// the analysis-screen registry; called once by the shell.
void RegisterPlenScreens();
