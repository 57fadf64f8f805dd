// The K-line induction screens' shared hookup, viewers and layout steps.
#include "screens/pageframe/InductionScreenKit.h"

#include "datacenter/GameCenterSlot.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/ControlBinding.h"
#include "ui/CustomUI.h"
#include "ui/GameContext.h"

#include <cstdio>

namespace screen_kit {

GameCenter* WindowCenter()
{
    if (GameCenter* center = GetGameCenter(GameContext::Current()))
        return center;
    return MainFrameUI::DataCenter();
}

// The pattern must hold exactly one int conversion, since a single int is passed. A result longer
// than 47 characters is cut to fit the buffer and still terminated.
std::string Numbered(const char* pattern, int32_t i)
{
    char name[48];
    std::snprintf(name, sizeof name, pattern, int(i));
    return name;
}

// The list is taken by value and extended in place, so the caller's own copy stays unchanged. A
// family of "Tab%d" with count 2 appends Tab0 and Tab1, and a count of 0 appends nothing.
std::vector<std::string> WithNumbered(std::vector<std::string> names, std::initializer_list<NumberedNames> families)
{
    for (const NumberedNames& family : families)
        for (int32_t i = 0; i < family.count; ++i)
            names.push_back(Numbered(family.pattern, i));
    return names;
}

// Only reports: a missing control stops nothing, and each missing name gets its own line.
void ReportMissingControls(CustomUI& screen, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        if (!FindControl(screen, name))
            std::fprintf(stderr, "ERROR: %s: layout %s lacks the control \"%s\"\n", screen.ClassName().c_str(),
                         screen.LayoutFileName().c_str(), name.c_str());
}

void AddWheelRegions(CustomUI& screen, VisualComponent* bar, std::initializer_list<VisualComponent*> regions)
{
    if (!bar)
        return;
    // Null regions are skipped, so callers can pass controls that the layout may not have.
    for (VisualComponent* region : regions)
        if (region)
            screen.AddWheelRegion(region, bar);
}

// All four handlers must be callable, because they are wrapped unchecked and an empty
// std::function throws when its event fires.
void HookStrip(VisualComponent* panel, PointHandler press, PointHandler drag, PointHandler release,
               PaintHandler paint)
{
    if (!panel)
        return;
    panel->MouseDownHandler = [press](VisualComponent*, int32_t, int32_t x, int32_t y) { press(x, y); };
    // Moves without a press are dropped here, so hovering over the strip does not drag it.
    panel->MouseMoveHandler = [drag](VisualComponent* c, int32_t x, int32_t y) {
        if (c->Pressed)
            drag(x, y);
    };
    panel->MouseUpHandler = [release](VisualComponent*, int32_t, int32_t x, int32_t y) { release(x, y); };
    panel->PaintHandler = [paint](VisualComponent* c) { paint(c); };
}

void HookCharts(std::initializer_list<VisualComponent*> charts, std::initializer_list<VisualComponent*> subCharts,
                const std::function<void(VisualComponent* chart, int32_t x, int32_t y)>& move,
                const PointHandler& doubleClick, const PaintHandler& paintChart, const PaintHandler& paintSubCharts)
{
    // The hook captures by reference because it runs only within this call. The handlers it
    // installs outlive the call, so they copy move, doubleClick and paint; references there would
    // dangle once the caller's temporaries are gone.
    auto hook = [&](VisualComponent* chart, const PaintHandler& paint) {
        if (!chart)
            return;
        chart->MouseMoveHandler = [move](VisualComponent* c, int32_t x, int32_t y) { move(c, x, y); };
        chart->DoubleClickHandler = [doubleClick](VisualComponent*, int32_t, int32_t x, int32_t y) {
            doubleClick(x, y);
        };
        chart->PaintHandler = [paint](VisualComponent* c) { paint(c); };
    };
    for (VisualComponent* chart : charts)
        hook(chart, paintChart);
    for (VisualComponent* chart : subCharts)
        hook(chart, paintSubCharts);
}

void AddChartScrolling(CustomUI& screen, VisualComponent* list, VCScrollBar* listBar, VCScrollBar* windowBar,
                       std::initializer_list<VisualComponent*> charts)
{
    if (list && listBar)
        screen.AddScrollRegion(list, listBar);
    AddWheelRegions(screen, windowBar, charts);
}

// The button and the list are hooked independently, so either may be missing. The list handler
// receives the list itself and not the pointer's position.
void HookPicker(VCButton* button, const std::function<void()>& click, VisualComponent* list,
                const std::function<void(VisualComponent* list)>& choose)
{
    if (button)
        button->ClickHandler = [click](VisualComponent*) { click(); };
    if (list)
        list->MouseDownHandler = [choose](VisualComponent* c, int32_t, int32_t, int32_t) { choose(c); };
}

void HookSignalList(VisualComponent* panel, PaintHandler paint, std::initializer_list<VCButton*> tabs,
                    const std::function<void(VisualComponent* tab)>& tabClick, VCButton* strategy,
                    const std::function<void()>& strategyClick, VisualComponent* groups,
                    const std::function<void(VisualComponent* list)>& groupChoose)
{
    if (panel)
        panel->PaintHandler = [paint](VisualComponent* c) { paint(c); };
    for (VCButton* tab : tabs)
        if (tab)
            tab->ClickHandler = [tabClick](VisualComponent* sender) { tabClick(sender); };
    HookPicker(strategy, strategyClick, groups, groupChoose);
}

void ClearViewers(std::initializer_list<VCHTMLViewer*> viewers)
{
    for (VCHTMLViewer* viewer : viewers)
        if (viewer) {
            viewer->Document.clear();
            viewer->UpdateDocument(false, 0);
        }
}

void RestoreOwnDocument(VCHTMLViewer* viewer)
{
    // Does nothing when the viewer already shows its own document, which avoids a needless reset.
    if (viewer && viewer->GetDocument() != viewer->OwnDocument())
        viewer->SetDocument(viewer->OwnDocument(), true);
}

bool ScaleToDesign(CustomUI& screen, VisualComponent* background, int32_t width, int32_t height, bool keepPlace)
{
    if (!screen.IsLoaded())
        return false;
    // Without a background the design size stays 0 by 0 and is passed on like that.
    int32_t design[2] = { 0, 0 };
    if (background)
        ParseIntPairPrefix(background->Hint, design);
    screen.ScaleLayout(width, height, design[0], design[1]);
    int32_t x = 0, y = 0;
    screen.GetPosition(x, y);
    if (x != 0 || y != 0) {
        // The scaled controls lie at the origin already: forget the old one
        // rather than move them by it.
        screen.Controls().ResetOrigin();
        // Has to follow ResetOrigin, or the controls would be shifted by the old origin. A screen
        // at (30, 40) is placed there again with keepPlace and at (0, 0) without it.
        screen.SetPosition(keepPlace ? x : 0, keepPlace ? y : 0);
    }
    // Done after scaling, so the background covers exactly the requested size whatever the scaling
    // gave it.
    if (background) {
        background->Width = width;
        background->Height = height;
    }
    return true;
}

int32_t HeightOf(const VisualComponent* c) { return c ? c->Height : 0; }

// Top 100 and Height 40 give 140, the first row below the control. A missing control gives 0, so
// it adds nothing when layouts stack on it.
int32_t BottomOf(const VisualComponent* c) { return c ? c->Top + c->Height : 0; }

void CentreOn(VisualComponent* c, const VisualComponent* on)
{
    // For a target at Top 100 with Height 40, a control 30 high lands at 105. One 50 high lands at
    // 95 and sticks out 5 at each end. Only Top changes.
    if (c && on)
        c->Top = on->Top + (on->Height - c->Height) / 2;
}

void TogglePicker(VCButton* arrow, VisualComponent* list)
{
    if (!arrow)
        return;
    // The arrow's Down flag is the only record of whether the picker is open, and the list follows
    // it. Code that hides the list by itself would leave the flag set, and the next click would
    // then close instead of open.
    arrow->Down = !arrow->Down;
    ShowControl(list, arrow->Down);
}

void ClosePicker(VCButton* arrow, VisualComponent* list)
{
    // The list is hidden even when there is no arrow, unlike in TogglePicker, which needs the
    // arrow for its state.
    if (arrow)
        arrow->Down = false;
    ShowControl(list, false);
}

} // namespace screen_kit
