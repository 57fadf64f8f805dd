#pragma once

// The chart drawing state of the bond analysis screen: the value ranges of
// the bars in view and the vertex lists kept between frames.

#include "graphics/display/GLDraw.h"
#include "screens/convertiblebond/AnalyseCBUI.h"
#include "screens/convertiblebond/CBPanelPainters.h"

#include <array>

struct AnalyseCBUI::ChartState {
    cbpanel::Scales scales;
    cbpanel::PanelLists panelLists;
    GLColoredList candles;
    std::array<GLColoredList, 5> bands;
    std::array<GLPointList, 2> averages;
};
