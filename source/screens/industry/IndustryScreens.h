#pragma once

// Registers the industry page with the main frame's page makers and
// the analysis-screen registry; called once by the shell.
void RegisterIndustryScreens();
