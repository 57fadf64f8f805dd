#pragma once

// Registers the financial report screens with the analysis-screen registry;
// the shell calls it once beside RegisterPageframeScreens.
void RegisterReportScreens();
