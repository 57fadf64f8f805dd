#pragma once

#include "graphics/display/DisplayRect.h"

#include <cstdint>

class DataNode;
class VCListBox;
class VCObject;
class VisualComponent;

// Layouts are made for this many design pixels; screens are scaled from it to
// the window (or to the main frame's content rectangle).
namespace DesignSize {
constexpr int32_t Width = 1920;
constexpr int32_t Height = 1024;
} // namespace DesignSize

// A control's "GroupId" bits that anchor its edges to the window: bits 0-1
// the vertical kind, bits 2-3 the horizontal one. Start moves the control by
// the margin toward the window's top (left) edge, End toward the bottom
// (right), Stretch reaches over both margins.
namespace AnchorBits {
constexpr uint32_t Start = 1;
constexpr uint32_t End = 2;
constexpr uint32_t Stretch = 3;
constexpr uint32_t Mask = 3;
constexpr uint32_t HorizontalShift = 2;
} // namespace AnchorBits

// A scroll bar's "Orientation" value for a horizontal bar (0 is vertical).
constexpr int32_t kHorizontalBar = 1;

// How far an area's shape may differ from the design's, as the ratio of its
// vertical scale to its horizontal one (or the inverse), and still be filled.
constexpr double kMostStretch = 1.2;

// Where the design area lands in an area of width x height. Within
// kMostStretch of the design aspect the content fills the area. Otherwise it
// keeps the design aspect, centred, with margins on two sides. Without fit width
// and in an area wider than the design aspect the margins are left and right
// (full height); otherwise they are top and bottom (full width), and with an
// area wider than the design aspect marginY is negative: the content is
// taller than the area. Integer divisions truncate toward zero.
struct Letterbox {
    int32_t marginX { 0 };
    int32_t marginY { 0 };
    int32_t contentWidth { 0 };
    int32_t contentHeight { 0 };
    // Content size / design size per axis.
    double ratioX { 0 };
    double ratioY { 0 };

    static Letterbox Of(int32_t width, int32_t height, bool fitWidth);
    // (marginX, marginY) to (width - marginX, height - marginY).
    DisplayRect Rect(int32_t width, int32_t height) const;
};

// The smallest centred rectangle of the design aspect that covers an area.
DisplayRect CoverRect(int32_t width, int32_t height);

// Where a background picture of pw x ph goes over a window of w x h: it
// covers the window when both sides have room, else it fills the side with
// room, else it keeps its size; always centred.
DisplayRect BackgroundPictureRect(int32_t w, int32_t h, int32_t pw, int32_t ph);

// Design value v times a ratio, rounded half away from zero (positions).
int32_t ScalePosition(int32_t v, double ratio);
// Design value v times a ratio, plus 0.5, truncated (sizes).
int32_t ScaleSize(int32_t v, double ratio);
// v * size / design with integer arithmetic (class properties of a re-layout).
int32_t ScaleByRatio(int32_t v, int32_t size, int32_t design);

// Moves a control and its children so its top-left is (left, top).
void MoveControl(VisualComponent* control, int32_t left, int32_t top);

// A one-column list laid out at another size keeps its design column width
// and a height of no whole number of rows: its column becomes as wide as the
// list (no side-ways bar over the last row) and its height whole rows, at
// least one unless it is empty of height.
void FitOneColumnList(VCListBox& list);

// The per-class properties of a re-layout, read from an object's "Property"
// node when present: int properties are scaled by `scale(value, vertical)`.
// With `sublayout` set the scroll-bar parts of list boxes are scaled as well
// (ScaleLayout's lighter rules).
class LayoutPropertyScaler {
public:
    virtual ~LayoutPropertyScaler() = default;
    virtual int32_t Scale(int32_t value, bool vertical) const = 0;
    virtual double Factor(bool vertical) const = 0;

    void Apply(VCObject& entry, DataNode& property, bool sublayout) const;
};
