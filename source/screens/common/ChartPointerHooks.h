#pragma once

#include "graphics/controls/InputTypes.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VisualComponent.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Hands a chart panel's pointer moves and double-clicks, in the panel's
// coordinates, to the page's OnChartMouseMove and OnChartDoubleClick: how the
// chart pages follow the pointer with their crosshair. Nothing for no panel.
template<typename Page>
void HookChartPointer(VisualComponent* panel, Page* page)
{
    if (!panel)
        return;
    panel->MouseMoveHandler = [page](VisualComponent*, int32_t x, int32_t y) { page->OnChartMouseMove(x, y); };
    panel->DoubleClickHandler = [page](VisualComponent*, int32_t, int32_t x, int32_t y) {
        page->OnChartDoubleClick(x, y);
    };
}

// The K-line charts' hands, in the panel's coordinates: a press released
// within `tapTravel` pixels is a click (OnChartClick); a press moved further
// drags the chart (OnChartPress at the press, then OnChartDrag with the
// pointer's travel since it); any other move is OnChartMouseMove. A double
// click is the two clicks it is made of.
template<typename Page>
void HookChartClickAndDrag(VisualComponent* panel, Page* page, int32_t tapTravel)
{
    if (!panel)
        return;
    struct Press {
        bool down { false };
        bool dragging { false };
        int32_t x { 0 };
    };
    auto press = std::make_shared<Press>();
    panel->MouseDownHandler = [press, page](VisualComponent*, int32_t button, int32_t x, int32_t y) {
        if (button != MouseButton::Primary)
            return;
        *press = Press { true, false, x };
        page->OnChartPress(x, y);
    };
    panel->MouseMoveHandler = [press, page, tapTravel](VisualComponent* sender, int32_t x, int32_t y) {
        // A release the panel never saw (a box opened over it) ends the press.
        if (press->down && !sender->Pressed)
            *press = Press {};
        if (press->down && std::abs(x - press->x) > tapTravel)
            press->dragging = true;
        if (press->dragging)
            page->OnChartDrag(x - press->x);
        else
            page->OnChartMouseMove(x, y);
    };
    panel->MouseUpHandler = [press, page](VisualComponent*, int32_t button, int32_t x, int32_t y) {
        if (button != MouseButton::Primary || !press->down)
            return;
        const bool click = !press->dragging;
        *press = Press {};
        if (click)
            page->OnChartClick(x, y);
    };
    panel->DoubleClickHandler = nullptr;
}

// The arrow keys on a locked cursor, as on the emerging board's chart: left
// and right step it a minute (left from the running minute or either of the
// first two goes to the first; right stops at the last, so the running
// minute is out of their reach). The minute they chose holds through quotes
// and rescales, which find the minute under the pointer again, until the
// pointer moves over the chart.
class KeyedMinute {
public:
    // True when `key` steps the cursor among `count` minutes from `selected`
    // (-1 the running minute); the minute chosen is held.
    bool Step(int32_t key, int32_t selected, int32_t count)
    {
        if ((key != VKey::Left && key != VKey::Right) || count <= 0)
            return false;
        if (key == VKey::Left)
            m_minute = selected < 2 ? 0 : std::min(selected, count) - 1;
        else
            m_minute = std::min(std::max(selected, -1) + 1, count - 1);
        return true;
    }
    // The minute the keys hold, within `count`, else the pointer's choice.
    int32_t Choose(int32_t pointerChoice, int32_t count) const
    {
        return m_minute >= 0 && count > 0 ? std::min(m_minute, count - 1) : pointerChoice;
    }
    int32_t Minute() const { return m_minute; }
    // The pointer chooses again.
    void Release() { m_minute = -1; }

private:
    int32_t m_minute { -1 };
};
