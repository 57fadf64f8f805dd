#pragma once

// Registers the news and information screens with the main frame's page makers and
// the analysis-screen registry; called once by the shell.
void RegisterInformationScreens();
