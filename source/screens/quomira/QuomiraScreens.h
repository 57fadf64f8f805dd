#pragma once

// Registers the Quomira summary screen and its rule engine with the main frame's page makers and
// the analysis-screen registry; called once by the shell.
void RegisterQuomiraScreens();
