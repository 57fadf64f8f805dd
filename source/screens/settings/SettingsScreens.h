#pragma once

// Registers the settings page and its tabs with the main frame's page makers and
// the analysis-screen registry; called once by the shell.
void RegisterSettingsScreens();
