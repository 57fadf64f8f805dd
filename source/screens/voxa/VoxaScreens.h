#pragma once

// Registers the Voxa pages and analysis screens with the main frame's page
// makers and the analysis-screen registry; called once by the shell.
void RegisterVoxaScreens();
