#pragma once

// Registers the Plen induction screen and its compact form with the main frame's page makers and
// the analysis-screen registry; called once by the shell.
void RegisterPlenInductionScreens();
