// The shared part of the services' induction screens: construction, the
// shared controls, the stock, the window start and the legend documents.
#include "screens/induction/InductionChartScreen.h"

#include "engine/tables/StringPreset.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/induction/InductionStatus.h"
#include "screens/pageframe/DayBarSeries.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/StripTaps.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>

InductionChartScreen::InductionChartScreen(const std::string& name, ViewPageframeUI* owner, size_t count)
    : CustomUI(name), pageFrame(owner)
{
    // The number of slots is fixed here. A slot can turn null later, in ReleaseDocuments, but the
    // vector keeps its length.
    documents.resize(count);
    for (auto& doc : documents)
        doc = std::make_unique<HTMLDocument>();
}

// Defined here because the header just forward-declares HTMLDocument, and destroying a unique_ptr
// to it needs the complete type.
InductionChartScreen::~InductionChartScreen() = default;

void InductionChartScreen::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // The controls must be bound before the next call, which is handed the member pointers as they
    // are at that moment.
    BindControls();
    screen_kit::AddChartScrolling(*this, m_itemListPanel, m_scrollBar1, m_scrollBar0,
                                  { m_chartPanel, m_volumePanel, m_fullChartPanel });
}

void InductionChartScreen::OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta)
{
    if (!day_series::ZoomOnWheel(BarTotal(), delta, WindowStart(), kFewestBars, WheelWidth(region), m_scrollBar0,
                                 WindowCount(), barWidth))
        return;
    // The zoom pins the window, as this flag is what OpenBarWindow passes on when the series is
    // rebuilt.
    userScrolled = true;
    Rescale();
    // After a zoom the old slot may stand for another bar, so a shown cursor is picked again from
    // the pointer's position.
    if (cursorShown) {
        pointerX = x;
        pointerY = y;
        SelectBarAtPointer();
    }
}

void InductionChartScreen::OnWindowScroll()
{
    // At position 30 of 30 the window counts as not scrolled, at 29 it does. Without a scroll bar
    // the flag is false.
    userScrolled = m_scrollBar0 && m_scrollBar0->Position < m_scrollBar0->Max;
    Rescale();
}

void InductionChartScreen::OnChartDoubleClick(int32_t x, int32_t y)
{
    // Hiding the cursor also lifts the pin on the window, which SelectBarAtPointer had set.
    if (cursorShown) {
        cursorShown = false;
        userScrolled = false;
        DropCursor();
        return;
    }
    pointerX = x;
    pointerY = y;
    SelectBarAtPointer();
}

void InductionChartScreen::FollowPointer(int32_t x, int32_t y)
{
    if (!cursorShown)
        return;
    pointerX = x;
    pointerY = y;
    SelectBarAtPointer();
}

// Nothing changes unless the pointer hits a bar, so a miss leaves a hidden cursor hidden and a
// shown one where it was. SlotAt takes the horizontal position alone.
void InductionChartScreen::SelectBarAtPointer()
{
    const int32_t count = WindowCount();
    if (BarTotal() == 0 || count <= 0)
        return;
    int32_t slot = 0;
    if (!day_series::SlotAt(float(pointerX), count, barWidth, WindowStart(), BarTotal(), BorderPicksLeft(), slot))
        return;
    // The slot is stored before MarkCursorBar, which takes no argument and has to find the bar
    // through the cursor's state.
    cursorIndex = slot;
    MarkCursorBar();
    cursorShown = true;
    // Pins the window so that new data does not move it away from the chosen bar.
    userScrolled = true;
}

// The handlers capture this screen, so they must not fire once it is gone. The boxes array is read
// during the call and not kept; null entries are skipped.
void InductionChartScreen::HookChartWindow(VCCheckBox* const* boxes, size_t count)
{
    screen_kit::HookCharts(
        { m_chartPanel, m_fullChartPanel }, { m_volumePanel },
        [this](VisualComponent*, int32_t x, int32_t y) { FollowPointer(x, y); },
        [this](int32_t x, int32_t y) { OnChartDoubleClick(x, y); }, [this](VisualComponent* c) { PaintChart(c); },
        [this](VisualComponent* c) { PaintSubCharts(c); });
    if (m_scrollBar0)
        m_scrollBar0->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnWindowScroll(); };
    for (size_t i = 0; i < count; ++i)
        if (boxes[i])
            boxes[i]->ClickHandler = [this](VisualComponent*) { ApplyLineSwitches(); };
    screen_kit::HookStrip(
        m_checkPanel, [this](int32_t x, int32_t y) { OnCheckStripPress(x, y); },
        [this](int32_t x, int32_t y) { OnCheckStripDrag(x, y); },
        [this](int32_t x, int32_t y) { OnCheckStripRelease(x, y); },
        [this](VisualComponent* c) { PaintCheckStrip(c); });
}

void InductionChartScreen::PaintCheckStrip(VisualComponent* panel) { strip_taps::Paint(checkStrip, m_scrollBar2, panel); }

void InductionChartScreen::OnCheckStripPress(int32_t x, int32_t y) { CustomUI::GetScrollCtrl()->OnPress(x, y); }

void InductionChartScreen::OnCheckStripDrag(int32_t x, int32_t y) { CustomUI::GetScrollCtrl()->OnDrag(x, y); }

void InductionChartScreen::OnCheckStripRelease(int32_t x, int32_t y)
{
    // Press and drag go straight to the scroll control; on release a toggled box is what triggers
    // ApplyLineSwitches, so a release that toggles none changes no lines.
    if (strip_taps::ToggleTappedBox(CustomUI::GetScrollCtrl(), checkStrip, m_scrollBar2, x, y))
        ApplyLineSwitches();
}

void InductionChartScreen::OpenBarWindow(int32_t wanted)
{
    // WindowCount returns a reference, so the call can set the screen's own count. The window has
    // to be settled before Rescale and the legend use it.
    day_series::OpenWindow(BarTotal(), wanted, ChartWidth(), m_scrollBar0, userScrolled, WindowCount(), barWidth);
    Rescale();
    ShowNewestLegend();
}

bool InductionChartScreen::ShowFullChart()
{
    // A layout without the button counts as not pressed and shows the normal chart with its
    // sub-charts.
    const bool full = m_fullButton && m_fullButton->Down;
    ShowControl(m_chartPanel, !full);
    ShowControl(m_volumePanel, !full);
    ShowControl(m_fullBasePanel, full);
    ShowControl(m_fullChartPanel, full);
    return full;
}

void InductionChartScreen::RedrawAfterSwitches()
{
    Rescale();
    if (cursorShown)
        MarkCursorBar();
    else
        ShowNewestLegend();
}

float InductionChartScreen::WheelWidth(const VisualComponent*) const { return ChartWidth(); }

void InductionChartScreen::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden screen drops the message altogether, without passing it to CustomUI, so it neither
    // resets nor merges a quote until it is shown.
    if (!IsVisible())
        return;
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        // The old stock's series and texts go first, then the labels are set according to whether
        // there is a code.
        ResetData();
        ForgetStockTexts();
        induction_status::ShowStockLabels(m_noDataLabel, m_noneLabel, CurrentCode().empty());
        break;
    case ViewPageframeUI::MsgQuoteRefreshed:
        MergeTodayBar();
        ShowNewestLegend();
        break;
    default: TakeMessage(message, int32_t(message.p1), handled); break;
    }
    // The stock and quote cases do not set handled, so those messages normally reach the base
    // class too.
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

std::string InductionChartScreen::CurrentCode() const { return pageFrame ? pageFrame->CurrentCode() : std::string(); }

GameCenter* InductionChartScreen::CurrentCenter() const { return screen_kit::WindowCenter(); }

GameCenter* InductionChartScreen::StepCenter(std::string& code) const
{
    // The code is filled in even when the result is null, so callers must test the pointer and not
    // the string.
    code = CurrentCode();
    GameCenter* center = CurrentCenter();
    return code.empty() ? nullptr : center;
}

RequestChain::Outcome InductionChartScreen::RunStep(int32_t step)
{
    std::string code;
    GameCenter* center = StepCenter(code);
    if (!center)
        return RequestChain::Outcome::Ended;
    return AskStep(step, *center, code, ClassName());
}

// A negative position counts as 0, so the result can serve as an index offset.
int32_t InductionChartScreen::WindowStart() const { return m_scrollBar0 ? std::max(0, m_scrollBar0->Position) : 0; }

void InductionChartScreen::BindSharedControls()
{
    BindLayoutControls(*this);
    // The cast leaves null for a control that is missing or of another type.
    for (int32_t i = 0; i < 2; ++i)
        m_subDescriptionViewers[i] =
            dynamic_cast<VCHTMLViewer*>(BindControl(*this, screen_kit::Numbered("SubDescriptionViewer%d", i)));
}

float InductionChartScreen::ChartWidth() const { return m_chartPanel ? float(m_chartPanel->Width) : 0.0f; }

HTMLDocument* InductionChartScreen::Document(int32_t i) const
{
    return i >= 0 && size_t(i) < documents.size() ? documents[size_t(i)].get() : nullptr;
}

void InductionChartScreen::ReleaseDocuments()
{
    // The viewer must let go first, or it could keep pointing at a destroyed legend document.
    // Afterwards the slots hold null, so Document returns null and ClearMarksAndTexts skips them.
    screen_kit::RestoreOwnDocument(m_subDescriptionViewers[1]);
    for (auto& doc : documents)
        doc.reset();
}

void InductionChartScreen::ClearMarksAndTexts()
{
    markers.clear();
    resistance = support = 0;
    screen_kit::ClearViewers({ m_subDescriptionViewers[0], m_subDescriptionViewers[1] });
    for (auto& doc : documents)
        if (doc)
            doc->ClearLines();
}

// Sets the caption alone and leaves the label's visibility as it is.
void InductionChartScreen::ShowLoadingCaption()
{
    if (m_noDataLabel)
        m_noDataLabel->Caption =
            GetText(CurrentCode().empty() ? induction_status::kNoStockText : induction_status::kLoadingText);
}
