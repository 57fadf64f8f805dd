// The strategy pages opened in the main frame at the windows members use: the
// strip under the stock list stays on the page.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/plenchart/PlenScreens.h"
#include "screens/quomira/QuomiraScreens.h"
#include "screens/strategy/StrategyScreens.h"
#include "screens/voxa/VoxaScreens.h"
#include "support/PageFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StrategyPagesInTheFrame : DialogTest {
};

// The strip (the add edit and 返回) stood at its design place: under the
// frame's bottom bar at the smaller windows, under the stock list that ran to
// the page's end at the design size. One page of each kind that fits its list
// through the strategy pages' fit.
TEST_F(StrategyPagesInTheFrame, TheAddStripUnderTheStockListIsDrawnOnThePageAtEverySize)
{
    RegisterStrategyScreens();
    RegisterVoxaScreens();
    RegisterPlenScreens();
    RegisterQuomiraScreens();
    GameCenter center(nullptr, nullptr);
    MainFrameUI::SetDataCenter(&center);
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    for (const char* className : { "PowerPageframeUI", "PowerVoxaPageframeUI", "ConditionVoxaPageframeUI",
                                   "PowerPlenPageframeUI", "TreasurePageframeUI", "PowerQMPageframeUI",
                                   "ConbinePageframeUI" }) {
        SCOPED_TRACE(className);
        auto show = [&] { Frame(0.05f); };
        EXPECT_EQ(AddStripOutOfSight(*display, *manager, *frame, className, show,
                                     { DesignSize::Width, DesignSize::Height }, false),
                  std::vector<std::string> {});
    }
    frame->Release();
    Frame(0);
    MainFrameUI::SetDataCenter(nullptr);
}

} // namespace
