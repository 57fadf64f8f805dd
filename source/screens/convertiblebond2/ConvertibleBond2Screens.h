#pragma once

// Registers the lecturer-service bond lists and the bond K-line induction screen with the main frame's page makers and
// the analysis-screen registry; called once by the shell.
void RegisterConvertibleBond2Screens();
