#pragma once

// The page details of the state report: the stock-list page's current stock
// and its last match, the analysis screen a page shows, its visible tabs and
// rows (part of InstallFrameHooks). Frame thread only.
void InstallStateReportHooks();
