#pragma once

#include "chart/ChartBar.h"

#include <vector>

class GLBatch;

// The price scale and the day of an intraday line.
struct IntradayScale {
    float top { 0 };       // price at the box's top edge
    float bottom { 0 };    // price at its bottom edge
    float reference { 0 }; // yesterday's close: the middle line the colours split on
    float open { 0 };      // drawn as a dashed line; 0 draws none
    float daySeconds { 1 }; // the session's length: the box's width in seconds
    bool average { true };  // draws the average price line
    bool wholePixelMiddle { false }; // the middle line at h / 2 truncated to a pixel
};

// The day's line of minute bars over the reference price, into the box
// (x, y, w, h) in window pixels: the close curve red above the reference
// and green below, split where it crosses; a fill fading from the curve to
// the reference line; the open as a dashed line; the average price as a
// white line. Bars are placed by their seconds after the open; a bar past
// the session's end stays at the right edge. Nothing is drawn without a
// price range (top not above bottom). The shapes go into `batch` in that
// order; the caller flushes it. Main thread, inside a frame.
void DrawIntradayLine(GLBatch& batch, float x, float y, float w, float h, const std::vector<ChartBar>& bars,
                      const IntradayScale& scale);
