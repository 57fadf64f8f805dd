// The bond list pages and the bond-strategy page opened in the main frame at
// the windows members use: the strip under the stock list stays on the page.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "screens/convertiblebond/ConvertibleBondScreens.h"
#include "screens/frame/MainFrameUI.h"
#include "support/PageFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct BondPagesInTheFrame : DialogTest {
};

// The strip stood at its design place: under the frame's bottom bar at
// 1280x683, under the stock list that ran to the page's end at the design
// size. The list pages show it in their stock view (個股分析); the strategy
// page's strip has no 全部加入.
TEST_F(BondPagesInTheFrame, TheAddStripUnderTheStockListIsDrawnOnThePageAtEverySize)
{
    RegisterConvertibleBondScreens();
    GameCenter center(nullptr, nullptr);
    MainFrameUI::SetDataCenter(&center);
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    for (const auto& [className, stockView] : { std::pair<const char*, const char*> { "ConvertibleBondBeforeUI", "TypeButton1" },
                                                { "ConvertibleBondAfterUI", "TypeButton1" },
                                                { "ConvertibleBondASUI", "TypeButton1" },
                                                { "PowerCBPageframeUI", nullptr } }) {
        SCOPED_TRACE(className);
        auto show = [&, className = std::string(className), stockView] {
            Frame(0.05f);
            if (stockView)
                for (const FramePageEntry& entry : frame->Pages())
                    if (entry.shown && entry.page && entry.page->ClassName() == className)
                        Click(ControlOf(entry.page, stockView));
            Frame(0.05f);
        };
        EXPECT_EQ(AddStripOutOfSight(*display, *manager, *frame, className, show,
                                     { DesignSize::Width, DesignSize::Height }, stockView != nullptr),
                  std::vector<std::string> {});
    }
    frame->Release();
    Frame(0);
    MainFrameUI::SetDataCenter(nullptr);
}

} // namespace
