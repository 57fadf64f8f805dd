#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class CustomUI;
class GameCenter;
class UI;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class VCScrollBar;
class VisualComponent;

// What the K-line induction screens share around their charts: the data
// center they read, the layout's check, the hookup of chart panels and
// dragged strips, the legend viewers and the scaled layout. Main thread
// only.
namespace screen_kit {

// The data center of the window the screen runs in, else the main frame's.
GameCenter* WindowCenter();
// "Name%d" with `i`.
std::string Numbered(const char* pattern, int32_t i);
// `names` followed by each numbered family: "Name%d" with 0 to count - 1.
struct NumberedNames {
    const char* pattern;
    int32_t count;
};
std::vector<std::string> WithNumbered(std::vector<std::string> names, std::initializer_list<NumberedNames> families);
// Reports each of `names` the screen's layout lacks on the error stream.
void ReportMissingControls(CustomUI& screen, const std::vector<std::string>& names);
// The wheel over each of `regions` scrolls `bar`.
void AddWheelRegions(CustomUI& screen, VisualComponent* bar, std::initializer_list<VisualComponent*> regions);

using PointHandler = std::function<void(int32_t x, int32_t y)>;
using PaintHandler = std::function<void(VisualComponent* panel)>;
// A strip dragged sideways: presses, drags while pressed, releases and
// paints go to the handlers.
void HookStrip(VisualComponent* panel, PointHandler press, PointHandler drag, PointHandler release,
               PaintHandler paint);
// Chart panels: the pointer's moves and double clicks over the price
// charts and the sub-chart panel, each kind with its painter.
void HookCharts(std::initializer_list<VisualComponent*> charts, std::initializer_list<VisualComponent*> subCharts,
                const std::function<void(VisualComponent* chart, int32_t x, int32_t y)>& move,
                const PointHandler& doubleClick, const PaintHandler& paintChart, const PaintHandler& paintSubCharts);
// The signal list's panel scrolls `listBar`; the wheel over the charts
// scrolls the window's `windowBar`.
void AddChartScrolling(CustomUI& screen, VisualComponent* list, VCScrollBar* listBar, VCScrollBar* windowBar,
                       std::initializer_list<VisualComponent*> charts);

// A picker: its button's clicks and the presses on its drop-down list.
void HookPicker(VCButton* button, const std::function<void()>& click, VisualComponent* list,
                const std::function<void(VisualComponent* list)>& choose);
// The signal list: its panel's painter, the filter tabs' clicks and the
// strategy picker (button and list).
void HookSignalList(VisualComponent* panel, PaintHandler paint, std::initializer_list<VCButton*> tabs,
                    const std::function<void(VisualComponent* tab)>& tabClick, VCButton* strategy,
                    const std::function<void()>& strategyClick, VisualComponent* groups,
                    const std::function<void(VisualComponent* list)>& groupChoose);

// Empties the viewers' documents.
void ClearViewers(std::initializer_list<VCHTMLViewer*> viewers);
// Gives the viewer its own document back (before a borrowed one goes).
void RestoreOwnDocument(VCHTMLViewer* viewer);

// The first steps of a screen's resize: the layout scaled from its design
// size (the background's hint) to `width` x `height`, the controls' old
// origin forgotten, the screen placed at the origin (or, with
// `keepPlace`, where it was) and the background stretched over it. False
// before the layout loaded.
bool ScaleToDesign(CustomUI& screen, VisualComponent* background, int32_t width, int32_t height, bool keepPlace);

// The height of a control that may be missing, its bottom, and `c` centred
// vertically on `on`.
int32_t HeightOf(const VisualComponent* c);
int32_t BottomOf(const VisualComponent* c);
void CentreOn(VisualComponent* c, const VisualComponent* on);

// The drop-down of a picker opened or closed by its arrow button.
void TogglePicker(VCButton* arrow, VisualComponent* list);
// The picker closed: its arrow up and its list hidden.
void ClosePicker(VCButton* arrow, VisualComponent* list);

} // namespace screen_kit
