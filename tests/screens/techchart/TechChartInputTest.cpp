// Wheel zoom, the cursor and pane editing.

#include "TechChartFixture.h"

#include "graphics/controls/VCListBox.h"
#include "ui/UIMessage.h"

namespace {

struct InputTest : TechChartTest {
    void ShowBars(size_t n, int32_t visible, int32_t position)
    {
        Show("2330", ViewTechUI::kDayPeriod);
        auto& bars = view->MutableBars();
        bars.assign(n, ChartBar());
        for (ChartBar& bar : bars)
            bar.open = bar.high = bar.low = bar.close = 100;
        view->m_visibleCount = visible;
        view->m_barWidth = float(view->m_chartPanel->Width) / float(std::max(visible, 1));
        view->m_scrollBar0->Max = std::max<int32_t>(0, int32_t(n) - visible);
        view->m_scrollBar0->Position = position;
        view->UpdateWindow();
    }
};

TEST_F(InputTest, WheelZoomKeepsTheBarsRightOfTheWindowWithinItsLimits)
{
    struct Case {
        size_t bars;
        int32_t visible, position;
        float steps;
        int32_t count, max, newPosition;
        int32_t slots; // the chart's width shared among
    } cases[] = {
        { 200, 120, 80, 10, 110, 90, 90, 110 },  // anchored at the newest bar: stays there
        { 200, 120, 40, 10, 110, 90, 50, 110 },  // 40 bars to the right stay to the right
        { 200, 12, 100, 5, 10, 190, 102, 10 },   // never below 10
        { 200, 120, 80, -500, 200, 0, 0, 200 },  // never beyond the series
        // A short series is shown whole, each bar as wide as in the opening
        // window of 120.
        { 6, 6, 0, 3, 6, 0, 0, 120 },
        { 200, 120, 0, -40, 160, 40, 0, 160 },   // clamped at the first bar
    };
    for (const Case& c : cases) {
        ShowBars(c.bars, c.visible, c.position);
        view->OnRegionWheel(view->m_chartPanel, 10, 10, c.steps);
        EXPECT_EQ(view->VisibleCount(), c.count) << c.bars << "/" << c.visible << "/" << c.steps;
        EXPECT_EQ(view->m_scrollBar0->Max, c.max);
        EXPECT_EQ(view->m_scrollBar0->Position, c.newPosition);
        EXPECT_FLOAT_EQ(view->BarWidth(), float(view->m_chartPanel->Width) / float(c.slots));
        EXPECT_TRUE(view->m_holdPosition);
    }
}

TEST_F(InputTest, DoubleClicksTurnTheCursorOnAndOff)
{
    ShowBars(0, 0, 0);
    view->OnChartDoubleClick(50, 50);
    EXPECT_FALSE(view->CursorMode());

    ShowBars(20, 20, 0);
    const int32_t x = int32_t(view->BarWidth() * 3.5f);
    view->OnChartDoubleClick(x, 10);
    EXPECT_TRUE(view->CursorMode());
    EXPECT_EQ(view->m_cursorOffset, 3);
    view->OnChartDoubleClick(x, 10);
    EXPECT_FALSE(view->CursorMode());
    EXPECT_FALSE(view->m_holdPosition);
}

TEST_F(InputTest, PaneEditsAreSavedAndAStaleSwitchChoiceIsIgnored)
{
    profile->DayRecord = "000000000000000-bcdef"; // five panes
    ShowBars(20, 20, 0);
    ASSERT_EQ(view->PaneKinds().size(), 5u);
    view->OnAddPane(); // five already: nothing
    EXPECT_EQ(view->PaneKinds().size(), 5u);

    // Open the switch list on the last pane, delete that pane, then choose.
    VCButton* last = view->m_switchButtons[4];
    last->Down = true;
    view->OnSwitchButton(last);
    EXPECT_EQ(view->m_editingPane, 4);
    view->OnDeletePane(view->m_delButtons[4]);
    EXPECT_EQ(view->PaneKinds().size(), 4u);
    EXPECT_FALSE(view->m_switchListBox->Visible);
    const std::string afterDelete = profile->DayRecord;
    EXPECT_NE(afterDelete, "000000000000000-bcdef");
    view->m_switchListBox->RowIndex = 0;
    view->OnSwitchListPress();
    EXPECT_EQ(view->PaneKinds().size(), 4u);
    EXPECT_EQ(profile->DayRecord, afterDelete);

    // Every kind of the day list shown or not, an add appends one and saves.
    view->OnAddPane();
    EXPECT_EQ(view->PaneKinds().size(), 5u);
    EXPECT_NE(profile->DayRecord, afterDelete);

    // Switching a pane writes the record too.
    VCButton* first = view->m_switchButtons[0];
    first->Down = true;
    view->OnSwitchButton(first);
    EXPECT_TRUE(view->m_switchListBox->Visible);
    const std::string beforeSwitch = profile->DayRecord;
    view->m_switchListBox->RowIndex = 13; // turnover
    view->OnSwitchListPress();
    EXPECT_EQ(view->PaneKinds()[0], ViewTechUI::PaneTurnover);
    EXPECT_NE(profile->DayRecord, beforeSwitch);
    EXPECT_FALSE(view->m_switchListBox->Visible);
}

} // namespace

namespace {

TEST_F(InputTest, AStripTapTogglesABoxADragTogglesNothing)
{
    ShowBars(20, 20, 0);
    ASSERT_FALSE(view->CheckStrip().empty());
    const StripItem item = view->CheckStrip().front();
    auto* box = dynamic_cast<VCCheckBox*>(item.control);
    ASSERT_NE(box, nullptr);
    const bool was = box->Checked;
    const int32_t x = item.x + item.width / 2 - view->m_scrollBar2->Position;

    view->OnCheckPress(x, 5);
    view->OnCheckDrag(x + 15, 5);
    view->OnCheckRelease(x + 15, 5);
    EXPECT_EQ(box->Checked, was);

    const std::string before = profile->DayRecord;
    view->OnCheckPress(x, 5);
    view->OnCheckRelease(x + 3, 5);
    EXPECT_NE(box->Checked, was);
    EXPECT_NE(profile->DayRecord, before);
}

} // namespace

namespace {

// The same input as the window delivers it: through the manager to the
// control root and the screen's messages.
struct DesktopInputTest : InputTest {
    void ShowFrame()
    {
        Frame(0.016f);
    }
    bool Wheel(VisualComponent* region, int32_t delta)
    {
        UIPoint point { region->Left + region->Width / 2, region->Top + region->Height / 2 };
        return manager->SendMessage(UIMessageId::Wheel, int64_t(reinterpret_cast<intptr_t>(&point)), delta);
    }
    void DoubleClickAt(int32_t x, int32_t y)
    {
        manager->HandleInput(UIManager::PointerMove, x, y);
        manager->HandleInput(UIManager::LeftDown, x, y);
        manager->HandleInput(UIManager::LeftUp, x, y);
        manager->HandleInput(UIManager::LeftDoubleClick, x, y);
        manager->HandleInput(UIManager::LeftUp, x, y);
    }
    void DragAt(int32_t x, int32_t y, int32_t dx)
    {
        manager->HandleInput(UIManager::PointerMove, x, y);
        manager->HandleInput(UIManager::LeftDown, x, y);
        for (int32_t step = 1; step <= 3; ++step)
            manager->HandleInput(UIManager::PointerMove, x + dx * step / 3, y);
        manager->HandleInput(UIManager::LeftUp, x + dx, y);
    }
};

TEST_F(DesktopInputTest, TheWheelOverTheChartZoomsAndSizesTheGuideThumb)
{
    const struct {
        size_t bars;
        int32_t visible, position, delta;
        int32_t count, newPosition;
    } cases[] = {
        { 200, 120, 80, 1000, 110, 90 },  // ten steps in, anchored at the newest bar
        { 200, 120, 40, 1000, 110, 50 },  // the 40 bars on the right stay there
        { 200, 12, 100, 500, 10, 102 },   // never below ten bars
        { 200, 120, 80, -50000, 200, 0 }, // never beyond the series: the guide bar takes the thumb's colour
    };
    for (const auto& c : cases) {
        ShowBars(c.bars, c.visible, c.position);
        ShowFrame();
        EXPECT_TRUE(Wheel(view->m_chartPanel, c.delta));
        EXPECT_EQ(view->VisibleCount(), c.count) << c.visible << " " << c.delta;
        EXPECT_EQ(view->m_scrollBar0->Position, c.newPosition);
        VCScrollBar* guide = view->m_guideScrollBar;
        EXPECT_EQ(guide->Position, c.newPosition);
        EXPECT_EQ(guide->DragBar->Width, int32_t(int64_t(c.count) * guide->Width / int64_t(c.bars)));
        const VCColor expected = c.count == int32_t(c.bars) ? guide->DragBar->Color : VCColor { 0, 0, 0, 0 };
        EXPECT_EQ(guide->Color.a, expected.a);
        EXPECT_EQ(guide->Color.r, expected.r);
    }
    // No bars: the wheel changes nothing.
    ShowBars(0, 0, 0);
    Wheel(view->m_chartPanel, 1000);
    EXPECT_EQ(view->VisibleCount(), 0);
}

TEST_F(DesktopInputTest, DoubleClicksOnTheChartPlaceAndRemoveTheCursor)
{
    VisualComponent* chart = view->m_chartPanel;
    ShowBars(0, 0, 0);
    ShowFrame();
    DoubleClickAt(chart->Left + chart->Width / 2, chart->Top + chart->Height / 2);
    EXPECT_FALSE(view->CursorMode());

    ShowBars(20, 20, 0);
    ShowFrame();
    const int32_t x = chart->Left + int32_t(view->BarWidth() * 7.5f);
    view->MutableBars()[7].close = 101.5f;
    DoubleClickAt(x, chart->Top + chart->Height / 2);
    EXPECT_TRUE(view->CursorMode());
    EXPECT_EQ(view->m_cursorOffset, 7);
    // The price box shows the bar's close through the price text.
    EXPECT_EQ(ControlAs<VCLabel>(view, "YLabel")->Caption, "101.50");
    DoubleClickAt(x, chart->Top + chart->Height / 2);
    EXPECT_FALSE(view->CursorMode());
}

TEST_F(DesktopInputTest, ADragAlongTheCheckStripTogglesNothingATapToggles)
{
    ShowBars(20, 20, 0);
    ShowFrame();
    const StripItem item = view->CheckStrip().front();
    auto* box = dynamic_cast<VCCheckBox*>(item.control);
    ASSERT_NE(box, nullptr);
    const bool was = box->Checked;
    VisualComponent* strip = view->m_checkPanel;
    const int32_t x = strip->Left + item.x + item.width / 2, y = strip->Top + strip->Height / 2;
    const std::string before = profile->DayRecord;
    DragAt(x, y, 15);
    EXPECT_EQ(box->Checked, was);
    EXPECT_EQ(profile->DayRecord, before);
    DragAt(x, y, 4);
    EXPECT_NE(box->Checked, was);
    EXPECT_NE(profile->DayRecord, before);
}

TEST_F(DesktopInputTest, PaneEditsByClickSaveTheRecordEachTime)
{
    // Four panes: an add takes the first kind not shown; with five the add
    // button goes. (Every offered list has five kinds or more, so four panes
    // never show them all.)
    profile->DayRecord = "000000000000000-bcde";
    ShowBars(20, 20, 0);
    ShowFrame();
    ASSERT_EQ(view->PaneKinds().size(), 4u);
    std::string saved = profile->DayRecord;
    Click(view->m_addButton);
    ASSERT_EQ(view->PaneKinds().size(), 5u);
    EXPECT_EQ(view->PaneKinds().back(), ViewTechUI::PaneForeign);
    EXPECT_NE(profile->DayRecord, saved);
    EXPECT_FALSE(view->m_addButton->Visible);

    // Open the switch list on the last pane, delete that pane with the list
    // still open, then pick a row: nothing is written for the gone pane.
    ShowFrame();
    Click(view->m_switchButtons[4]);
    ASSERT_TRUE(view->m_switchListBox->Visible);
    EXPECT_EQ(view->m_editingPane, 4);
    saved = profile->DayRecord;
    Click(view->m_delButtons[4]);
    EXPECT_EQ(view->PaneKinds().size(), 4u);
    EXPECT_NE(profile->DayRecord, saved);
    saved = profile->DayRecord;
    VCListBox* list = view->m_switchListBox;
    ShowFrame();
    ClickAt(list->Left + list->Width / 2, list->Top + list->ItemHeight / 2);
    EXPECT_EQ(view->PaneKinds().size(), 4u);
    EXPECT_EQ(profile->DayRecord, saved);

    // A switch through the list writes the record.
    Click(view->m_switchButtons[0]);
    ASSERT_TRUE(list->Visible);
    ShowFrame();
    ClickAt(list->Left + list->Width / 2, list->Top + list->ItemHeight * 13 + list->ItemHeight / 2);
    EXPECT_EQ(view->PaneKinds()[0], ViewTechUI::PaneTurnover);
    EXPECT_NE(profile->DayRecord, saved);
    EXPECT_FALSE(list->Visible);
}

} // namespace
