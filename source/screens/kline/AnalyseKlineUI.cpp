// The K-line screen with five prices and trades: its side area, the view
// and detail buttons, its messages and layout.
#include "screens/kline/AnalyseKlineUI.h"

#include "datacenter/GameCenter.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ViewIndependentPageframeUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <cstdio>

// Joins the base K-line chart, the shared side area m_side and the four power bands in m_bigPanel
// into one screen. OnCreate looks the controls up by name, and later code tests the pointers
// because a layout may lack them. A message goes to the side area first, then to the switch here,
// and to the base only while nobody has handled it. New power data comes in through
// ReloadPowerMinutes, which copies the page's series and prepares the scales and headers that the
// paint handler reads.
AnalyseKlineUI::AnalyseKlineUI(ViewPageframeUI* pageFrame)
    : AnalyseSideKUI(pageFrame, tradecells::kCellsPerTrade, false)
{
    // The header documents exist from the start, so the code that fills and draws them passes each
    // pointer on without a null test.
    for (auto& header : m_powerHeaders)
        header = std::make_unique<HTMLDocument>();
}

// This body runs before the members are destroyed, so the viewer is turned back to its own
// document while m_powerHeaders is still alive.
AnalyseKlineUI::~AnalyseKlineUI()
{
    // The viewer must not keep showing a header document freed here.
    if (m_largeNameLabel)
        m_largeNameLabel->SetDocument(m_largeNameLabel->OwnDocument(), true);
}

// A share of exactly 0.5 keeps the wide layout and 0.49 gives the narrow one. Without a page the
// screen is wide.
bool AnalyseKlineUI::Narrow() const { return m_pageFrame && m_pageFrame->AnalysisAreaShare() < kNarrowAreaShare; }

std::string AnalyseKlineUI::LayoutFileName() const
{
    // The wide layout scaled into half its width shrinks its controls under
    // texts that keep the window's size: period buttons overlap, prices lose
    // their first digit.
    return Narrow() ? "analyseklinenarrowui.xml" : "analyseklineui.xml";
}

void AnalyseKlineUI::OnCreate(UICreateContext& context)
{
    AnalyseSideKUI::OnCreate(context);
    m_seperatePanel1 = BindControl(*this, "SeperatePanel1");
    m_bigPanel = BindControl(*this, "BigPanel");
    m_largeNameLabel = dynamic_cast<VCHTMLViewer*>(BindControl(*this, "LargeNameLabel"));
    for (int32_t i = 0; i < kViewButtons; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "ViewButton%d", int(i));
        m_viewButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, name));
        if (m_viewButtons[i])
            m_viewButtons[i]->ClickHandler = [this](VisualComponent* sender) { SelectView(sender); };
    }
    m_detailButton = dynamic_cast<VCButton*>(BindControl(*this, "DetailButton"));
    if (m_detailButton)
        m_detailButton->ClickHandler = [this](VisualComponent*) { OnDetailButton(); };
    if (m_bigPanel)
        m_bigPanel->PaintHandler = [this](VisualComponent* panel) { PaintTradingPower(panel); };
    // A press on the plus arrow jumps to the end of the trade list and one on minus to its start.
    // The handlers look the list up again through m_side at each press.
    if (VCScrollBar* bar = m_side.detailListBox ? m_side.detailListBox->VScrollBar : nullptr) {
        if (bar->PlusButton)
            bar->PlusButton->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
                OnDetailPlusPress();
            };
        if (bar->MinusButton)
            bar->MinusButton->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
                OnDetailMinusPress();
            };
    }
}

void AnalyseKlineUI::Update(float seconds)
{
    AnalyseKUI::Update(seconds);
    // The narrow layout has no side area to show the best five in.
    if (m_side.fivePricePanel || m_side.detailListBox)
        m_side.Update(m_pageFrame);
}

void AnalyseKlineUI::OnShow(bool visible)
{
    AnalyseKUI::OnShow(visible);
    // A hide ends here, with the subscription given back. What follows prepares a fresh view for a
    // show.
    if (!m_side.OnShow(visible))
        return;
    // Depth from an earlier show may be out of date. The next Update subscribes again and takes
    // the feed's present record.
    m_side.depth.Clear();
    // A detached window has no main page to open the detail in.
    ShowControl(m_detailButton, !dynamic_cast<ViewIndependentPageframeUI*>(m_pageFrame));
    ReloadPowerMinutes();
    // With no ViewButton0 this passes null, which SelectView also answers with the best five.
    SelectView(m_viewButtons[0]);
}

void AnalyseKlineUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    // The side area goes first, so on a new stock its depth and trades are already empty when the
    // switch below runs.
    OnSideMessage(message, handled);
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        // BuildPowerHeaders returns early when the new stock has no minutes yet, so without this
        // the old stock's headers would stay on the bands.
        for (auto& header : m_powerHeaders)
            header->ClearLines();
        ReloadPowerMinutes();
        break;
    case ViewPageframeUI::MsgQuoteRefreshed:
    case ViewPageframeUI::MsgTicksRefreshed: ReloadPowerMinutes(); break;
    case ViewPageframeUI::MsgLargePowerBuilt:
        ReloadPowerMinutes();
        handled = true;
        break;
    case UIMessageId::DailyReset:
        // While a stock is shown its depth stays on screen. The side area has already forgotten
        // its id, so the next Update asks the feed again.
        if (!m_pageFrame || m_pageFrame->CurrentCode().empty())
            m_side.depth.Clear();
        break;
    default: break;
    }
    if (!handled)
        AnalyseKUI::OnMessage(message, handled);
}

void AnalyseKlineUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    AnalyseKUI::OnResize(width, height);
    VisualComponent* bg = Control("BgPanel");
    if (m_seperatePanel1 && bg)
        m_seperatePanel1->Height = bg->Height;
    // The list reaches down to the background's lower edge: with BgPanel at 20, 500 high, and the
    // list at 120, the height is 400. A list that starts below that edge gets 0.
    if (VCListBox* list = m_side.detailListBox; list && bg)
        list->Height = std::max(0, bg->Top + bg->Height - list->Top);
    BuildPowerHeaders();
}

void AnalyseKlineUI::RefreshTicks()
{
    AnalyseKUI::RefreshTicks();
    // RefreshTrades is false when no trade was added, and the scroll target is then left as it is.
    if (m_pageFrame && m_side.RefreshTrades(*m_pageFrame) && m_side.detailListBox)
        GetScrollCtrl()->SetTarget(m_side.detailListBox->VScrollBar);
}

void AnalyseKlineUI::OnDetailPlusPress()
{
    if (VCListBox* list = m_side.detailListBox; list && list->VScrollBar)
        list->VScrollBar->Position = list->VScrollBar->Max;
}

void AnalyseKlineUI::OnDetailMinusPress()
{
    if (VCListBox* list = m_side.detailListBox; list && list->VScrollBar)
        list->VScrollBar->Position = 0;
}

// Works as a radio group by comparing pointers. Both areas are hidden before one is shown, so the
// two are not left visible together.
void AnalyseKlineUI::SelectView(VisualComponent* button)
{
    for (VCButton* b : m_viewButtons)
        if (b)
            b->Down = b == button;
    ShowControl(m_side.detailListBox, false);
    ShowControl(m_side.fivePricePanel, false);
    // The null test matters: without it a null button would equal a missing ViewButton1 and choose
    // the trade list.
    if (button && button == m_viewButtons[1])
        ShowControl(m_side.detailListBox, true);
    else
        ShowControl(m_side.fivePricePanel, true);
}

void AnalyseKlineUI::OnDetailButton() { SendMessage(kMsgOpenDetail, 0, periodKind); }

int32_t AnalyseKlineUI::Edition() const
{
    // Without a centre the edition is 0, and PowerChange then reads the fourth amount.
    const GameCenter* center = CurrentCenter();
    return center ? center->edition : 0;
}
