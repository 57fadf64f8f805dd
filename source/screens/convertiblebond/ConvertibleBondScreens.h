#pragma once

// Registers the convertible-bond pages with the main frame's page makers and
// the analysis-screen registry; called once by the shell.
void RegisterConvertibleBondScreens();
