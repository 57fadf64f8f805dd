#pragma once

// The analysis pages of one stock that live in this library (price-volume
// distribution, band, intraday, margin, day-trade and the other chip and
// report pages). Each group registers its pages with the page frame's
// analysis-screen registry; the shell calls RegisterAnalysisScreens once.
void RegisterAnalysisScreens();

// One registration function per group of pages, each in its own file.
void RegisterPriceVolumeScreens();
void RegisterIntradayScreens();
void RegisterMarginScreens();
void RegisterMainForceScreens();
