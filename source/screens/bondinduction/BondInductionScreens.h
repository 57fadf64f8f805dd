#pragma once

// Registers the bond K-line induction screen and its compact form with the analysis-screen registry; called once by
// the shell.
void RegisterBondInductionScreens();
