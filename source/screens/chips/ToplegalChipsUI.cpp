// The futures chips page: bindings, placement, its seven request timers and
// the replies.
#include "screens/chips/ToplegalChipsUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "screens/chips/ChipsPageKit.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>

namespace tlchips_frame {

constexpr int32_t kUnauthorised = 401;
constexpr const char* kIndexSymbol = "Y9999";
// Timers armed on show and on the daily reset (0 stays stopped).
constexpr float kShowArming[ToplegalChipsUI::kTimers] = { 0.01f, 0, 0, 0.5f, 0.55f, 0.6f, 0.65f };
// After a new data-center token the index K-line waits a little longer.
constexpr float kTokenIndexDelay = 0.22f;
constexpr float kNextInChain = 0.1f;
// Retry waits are in seconds and are handed straight to m_chain.Arm.
constexpr float kChipsRetry = 5.0f;
constexpr float kProfitRetry = 5.0f;
// Spaced 0.05 s apart, like the group entries of kShowArming, so that four retries armed together
// still go out one after another.
constexpr float kGroupRetry[ToplegalChipsUI::kGroups] = { 5.5f, 5.55f, 5.6f, 5.65f };
// The group codes in series order and the data center's list of each.
constexpr const char* kGroupCodes[ToplegalChipsUI::kGroups] = { "Y9999", "X9999", "Z9999", "GB999" };
// Timers in the order they run each frame: the chain's table.
constexpr int32_t kTimerOrder[ToplegalChipsUI::kTimers] = { 0, 2, 1, 3, 4, 5, 6 };

// The format must hold exactly one %d: "NameLabel%d" with 3 gives "NameLabel3". A result longer
// than 31 characters would be cut by snprintf.
std::string Numbered(const char* format, int32_t i)
{
    char name[32];
    std::snprintf(name, sizeof name, format, int(i));
    return name;
}

// Gives null when the bound control is missing or is not a label, so code that dereferences the
// result has to check it first.
VCLabel* BindLabel(ToplegalChipsUI& screen, const std::string& name)
{
    return dynamic_cast<VCLabel*>(BindControl(screen, name));
}

} // namespace tlchips_frame


ToplegalChipsUI::ToplegalChipsUI() : CustomUI("ToplegalChipsUI")
{
    // Index K-line, then TXF chips, then net profit, each 0.1 s after the
    // reply before; the four groups stand alone. Replies are told apart here
    // (the groups share one message), and failures arm their own retries.
    std::vector<RequestChain::Step> steps;
    // Steps are pushed in kTimerOrder, so a step's index is its position in that table and not its
    // timer number: timer 2 becomes step 1 and timer 1 becomes step 2. StepOf must be used
    // wherever the chain wants a step.
    for (int32_t timer : tlchips_frame::kTimerOrder) {
        RequestChain::Step step { 0, [this, timer] { return Ask(timer); }, RequestChain::kNone,
                                  tlchips_frame::kNextInChain };
        // The successor is given as a step index as well. All other timers keep kNone and lead to
        // nothing.
        if (timer == IndexKLineTimer)
            step.next = StepOf(TxfChipsTimer);
        else if (timer == TxfChipsTimer)
            step.next = StepOf(NetProfitTimer);
        steps.push_back(std::move(step));
    }
    m_chain.SetSteps(std::move(steps));
    m_chain.RetryFailures();
}

// Turns a timer number into the chain's step index by searching kTimerOrder: StepOf(1) is 2. A
// number that is not in the table gives kTimers, one past the last step.
size_t ToplegalChipsUI::StepOf(int32_t timer)
{
    const int32_t* order = tlchips_frame::kTimerOrder;
    return size_t(std::find(order, order + kTimers, timer) - order);
}

ToplegalChipsUI::~ToplegalChipsUI() = default;

GameCenter* ToplegalChipsUI::Center() const { return screen_kit::WindowCenter(); }

// The const_cast is there because Controls() is used on a non-const object; the lookup itself
// leaves the page unchanged.
VisualComponent* ToplegalChipsUI::Control(const char* name) const
{
    VCObject* entry = const_cast<ToplegalChipsUI*>(this)->Controls().FindByName(name);
    return ControlOf(entry);
}

void ToplegalChipsUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // Returns the label it hides, so binding and hiding fit in one assignment.
    auto hidden = [](VCLabel* label) {
        SetControlVisible(label, false);
        return label;
    };
    m_bgPanel = BindControl(*this, "BgPanel");
    if ((m_chipsListBox = dynamic_cast<VCListBox*>(BindControl(*this, "ChipsListBox"))))
        m_chipsListBox->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) { PaintChipsCell(c, a); };
    m_retailPanel = BindControl(*this, "RetailPanel");
    m_perPanel = BindControl(*this, "PerPanel");
    for (VisualComponent* chart : { m_retailPanel, m_perPanel }) {
        if (!chart)
            continue;
        // Both charts share these handlers, and the panel is not passed on: the handlers get the
        // coordinates alone, whichever chart they came from.
        chart->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnChartMouseMove(x, y); };
        chart->DoubleClickHandler = [this](VisualComponent*, int32_t button, int32_t x, int32_t y) {
            OnChartDoubleClick(button, x, y);
        };
    }
    if (m_retailPanel)
        m_retailPanel->PaintHandler = [this](VisualComponent* panel) { PaintRetailPanel(panel); };
    if (m_perPanel)
        m_perPanel->PaintHandler = [this](VisualComponent* panel) { PaintPerPanel(panel); };
    m_numLabel = hidden(tlchips_frame::BindLabel(*this, "NumLabel"));
    m_rateLabel = hidden(tlchips_frame::BindLabel(*this, "RateLabel"));
    m_dateLabel = hidden(tlchips_frame::BindLabel(*this, "DateLabel"));
    m_markLabel = hidden(tlchips_frame::BindLabel(*this, "MarkLabel"));
    m_txfUpdateLabel = tlchips_frame::BindLabel(*this, "TXFUpdateLabel");
    m_lastRetailLabel = tlchips_frame::BindLabel(*this, "LastRetailLabel");
    m_latestPerLabel = tlchips_frame::BindLabel(*this, "LatestPERLabel");
    m_retailLongLabel = tlchips_frame::BindLabel(*this, "RetailLongLabel");
    m_retailShortLabel = tlchips_frame::BindLabel(*this, "RetailShortLabel");
    m_xPanel = BindControl(*this, "XPanel");
    SetControlVisible(m_xPanel, false);
    m_xLabel = hidden(tlchips_frame::BindLabel(*this, "XLabel"));
    // Panels, painters, kGroupCodes and kGroupRetry are all indexed by the same group number, so a
    // change of order in one has to be made in the others.
    static const char* const kGroupPanels[kGroups] = { "ForeignPanel", "CreditPanel", "SelfPanel", "BankPanel" };
    using GroupPainter = void (ToplegalChipsUI::*)(VisualComponent*);
    static const GroupPainter kGroupPainters[kGroups] = {
        &ToplegalChipsUI::PaintForeignPanel, &ToplegalChipsUI::PaintCreditPanel,
        &ToplegalChipsUI::PaintSelfPanel, &ToplegalChipsUI::PaintBankPanel,
    };
    for (int32_t k = 0; k < kGroups; ++k)
        if ((m_groupPanels[k] = BindControl(*this, kGroupPanels[k]))) {
            const GroupPainter paint = kGroupPainters[k];
            // The member pointer is captured by value and called on this page, so one loop can
            // give each panel its own painter.
            m_groupPanels[k]->PaintHandler = [this, paint](VisualComponent* panel) { (this->*paint)(panel); };
        }
    m_numLabel2 = hidden(tlchips_frame::BindLabel(*this, "NumLabel2"));
    m_dateLabel2 = hidden(tlchips_frame::BindLabel(*this, "DateLabel2"));
    m_seperatePanel = BindControl(*this, "SeperatePanel");
    for (int32_t i = 0; i < 6; ++i)
        m_nameLabels[i] = tlchips_frame::BindLabel(*this, tlchips_frame::Numbered("NameLabel%d", i));
    for (int32_t i = 0; i < 2; ++i)
        m_sepPanels[i] = BindControl(*this, tlchips_frame::Numbered("SepPanel%d", i));
    for (int32_t i = 0; i < 4; ++i)
        m_buPanels[i] = BindControl(*this, tlchips_frame::Numbered("BuPanel%d", i));
    // The layout's anchor is replaced only when BgPanel exists and has a component; otherwise the
    // context keeps what it had.
    if (VCObject* anchor = Controls().FindByName("BgPanel"); anchor && anchor->GetComponent())
        context.anchor = anchor;
}

// Restarts the whole request run. Stopping first drops retries and follow-up steps still pending
// from an earlier run. The arming table is indexed by timer, hence StepOf: timers 1 and 2 have 0
// and are skipped, while timer 3 is armed at 0.5 s.
void ToplegalChipsUI::ArmTimers()
{
    m_chain.Stop();
    for (int32_t k = 0; k < kTimers; ++k)
        if (tlchips_frame::kShowArming[k] > 0)
            m_chain.Arm(StepOf(k), tlchips_frame::kShowArming[k]);
}

void ToplegalChipsUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    // The cursor starts hidden and without an index on each show, whatever the last visit left
    // behind.
    m_cursorShown = false;
    m_cursorIndex = -1;
    ArmTimers();
}

// Sends the request behind one timer; the chain calls this when the step falls due. Asked says
// only that the call was made, as the result arrives later through OnMessage. Without a data
// center the step reports Ended.
RequestChain::Outcome ToplegalChipsUI::Ask(int32_t timer)
{
    GameCenter* center = Center();
    if (!center)
        return RequestChain::Outcome::Ended;
    // A request the data center refuses (no token yet) is not repeated: the
    // token's reply arms the timers again.
    switch (timer) {
    case IndexKLineTimer:
        // The key is set under the series' lock and before the request, so the series already
        // carries the index symbol when the reply comes.
        center->marketDailyKLine.Lock();
        center->marketDailyKLine.SetKey(tlchips_frame::kIndexSymbol);
        center->marketDailyKLine.Unlock();
        center->RequestMarketDailyKLine(tlchips_frame::kIndexSymbol, kDays, false, false, std::string());
        break;
    case TxfChipsTimer: center->RequestTXFChips(kDays, false, std::string()); break;
    case NetProfitTimer: center->RequestNetProfile(tlchips_frame::kIndexSymbol, kDays, false, std::string()); break;
    // The group timers land here. They must be consecutive from ForeignTimer and in the order of
    // kGroupCodes, because the difference is used as the array index.
    default:
        center->RequestMarketCorporateData(tlchips_frame::kGroupCodes[timer - ForeignTimer], kGroupDays, false,
                                           std::string());
        break;
    }
    return RequestChain::Outcome::Asked;
}

void ToplegalChipsUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!IsLoaded())
        return;
    m_chain.Update(seconds);
}

// Sorts replies by message id, then by result: 0 rebuilds data or moves the chain on, 401 drops
// the token, and other codes arm a retry. Branches that leave handled unset let the message go on
// to CustomUI.
void ToplegalChipsUI::OnMessage(UIMessage& message, bool& handled)
{
    // Replies that arrive while the page is hidden are dropped; the next show
    // asks for everything again.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // Nothing is armed after a 401: the requests start again when kDataTokenMessage reports a new
    // token.
    auto invalidateToken = [this] {
        if (GameCenter* center = Center())
            center->InvalidateDataToken();
    };
    switch (message.id) {
    case GameCenter::kMarketCorporateSeriesMessage:
        if (result == 0) {
            // One good reply ends the outage, so the next failure shows its box again. p2 tells
            // which series to rebuild.
            m_groupFailureTold = false;
            RebuildGroupSeries(int32_t(message.p2));
        } else if (result == tlchips_frame::kUnauthorised) {
            invalidateToken();
        } else {
            // The four lists fail together in an outage: one box for it.
            if (!m_groupFailureTold) {
                m_groupFailureTold = true;
                ShowErrorCode(result);
            }
            // All four groups are armed again whichever one failed, since the failing group is not
            // looked up here.
            for (int32_t k = 0; k < kGroups; ++k)
                m_chain.Arm(StepOf(ForeignTimer + k), tlchips_frame::kGroupRetry[k]);
        }
        break;
    case GameCenter::kMarketKLineMessage:
        handled = true;
        if (result == tlchips_frame::kUnauthorised) {
            invalidateToken();
            // Leaves before ReplyTo, so the chain does not count an expired token as a failed
            // index request.
            break;
        }
        // A failed index is asked again after a while, told the first time.
        m_chain.ReplyTo(StepOf(IndexKLineTimer), result);
        // TellsFailure is read after ReplyTo has taken in this result; the order matters.
        if (result != 0 && m_chain.TellsFailure())
            ShowErrorCode(result);
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0) {
            ArmTimers();
            // Has to follow ArmTimers, which stops the chain and arms the index at 0.01 s; this
            // call then puts it at 0.22 s.
            m_chain.Arm(StepOf(IndexKLineTimer), tlchips_frame::kTokenIndexDelay);
        } else if (m_chain.TokenFailed()) {
            // Fetched again by the data center: told once a run.
            ShowErrorCode(result);
        }
        break;
    case GameCenter::kTxfChipsMessage:
        handled = true;
        if (result == 0) {
            RebuildRetail();
            // Only a success is reported to the chain, which then leads on to net profit. After a
            // failure the step is armed again directly, so net profit waits until the chips have
            // arrived.
            m_chain.ReplyTo(StepOf(TxfChipsTimer), result);
        } else if (result == tlchips_frame::kUnauthorised) {
            invalidateToken();
        } else {
            m_chain.Arm(StepOf(TxfChipsTimer), tlchips_frame::kChipsRetry);
        }
        break;
    case GameCenter::kNetProfileMessage:
        handled = true;
        if (result == 0) {
            // Last link of the chain, so a success has no next step to start.
            RebuildPer();
        } else if (result == tlchips_frame::kUnauthorised) {
            invalidateToken();
        } else {
            // Unlike the chips branch, this one shows a box for each failed try, so a lasting
            // failure repeats it with the retries.
            ShowErrorCode(result);
            m_chain.Arm(StepOf(NetProfitTimer), tlchips_frame::kProfitRetry);
        }
        break;
    case UIMessageId::DailyReset: ArmTimers(); break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void ToplegalChipsUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // Must come first: everything below is measured from the background panel's new Top and
    // Height.
    FitToplegalPage(*this, m_bgPanel, width, height);
    if (!m_bgPanel)
        return;
    if (m_seperatePanel)
        m_seperatePanel->Height = m_bgPanel->Height;

    // Left column: the two day charts share the height under SepPanel0.
    VisualComponent* sep0 = m_sepPanels[0];
    VisualComponent* sep1 = m_sepPanels[1];
    VCLabel* title0 = m_nameLabels[0];
    VCLabel* title1 = m_nameLabels[1];
    if (sep0 && sep1 && title0 && title1 && m_retailPanel && m_perPanel) {
        // The layout's distance between the first separator and its title, reused under the second
        // separator so both charts look alike.
        const int32_t gap = title0->Top - sep0->Top - sep0->Height;
        // Space for one chart block after both separators are taken off. With a panel from 0 to
        // 640 and a 10 high separator at 20, half is (640 - 20 - 20) / 2 = 300.
        const int32_t half = (m_bgPanel->Top + m_bgPanel->Height - sep0->Top - 2 * sep0->Height) / 2;
        const int32_t dateHeight = m_dateLabel ? m_dateLabel->Height : 0;
        // Title, gap and date line come out of the block: 300 - 20 - 5 - 15 leaves 260. A very
        // small window gives 0 instead of a negative height.
        const int32_t chart = std::max(0, half - title0->Height - gap - dateHeight);
        m_retailPanel->Height = chart;
        m_perPanel->Height = chart;
        sep1->Top = sep0->Top + sep0->Height + half;
        title1->Top = sep1->Top + sep1->Height + gap;
        if (m_latestPerLabel)
            m_latestPerLabel->Top = title1->Top;
        m_perPanel->Top = title1->Top + title1->Height;
    }

    // Right column: four group charts between three separators.
    if (m_buPanels[0] && m_buPanels[1] && m_buPanels[2] && m_nameLabels[2]) {
        const int32_t b = m_buPanels[0]->Height;
        // Four equal parts share what three separators of height b leave. With a height of 630 and
        // b of 10, part is 150 and the separators sit 150, 310 and 470 below the panel's top.
        const int32_t part = (m_bgPanel->Height - 3 * b) / 4;
        m_buPanels[0]->Top = m_bgPanel->Top + part;
        m_buPanels[1]->Top = m_bgPanel->Top + b + 2 * part;
        m_buPanels[2]->Top = m_bgPanel->Top + 2 * b + 3 * part;
        const int32_t dateHeight = m_dateLabel2 ? m_dateLabel2->Height : 0;
        // One height serves all four charts, taken from the first group's title, so the other
        // titles are expected to be equally high.
        const int32_t chart = std::max(0, part - m_nameLabels[2]->Height - dateHeight);
        for (VisualComponent* panel : m_groupPanels)
            if (panel)
                panel->Height = chart;
        // The first group has no separator above it; its title stays put and the chart goes right
        // below.
        if (m_groupPanels[0])
            m_groupPanels[0]->Top = m_nameLabels[2]->Top + m_nameLabels[2]->Height;
        // Group k takes title 2 + k and hangs below separator k - 1. The separators were checked
        // above, but a missing title skips its chart's placement too.
        for (int32_t k = 1; k < kGroups; ++k) {
            VCLabel* title = m_nameLabels[2 + k];
            VisualComponent* above = m_buPanels[k - 1];
            if (!title)
                continue;
            title->Top = above->Top + above->Height;
            if (m_groupPanels[k])
                m_groupPanels[k]->Top = title->Top + title->Height;
        }
    }

    // The axis labels follow the new chart heights.
    PlaceTicks(m_ratioTicks, m_retailPanel ? m_retailPanel->Height : 0);
    PlaceTicks(m_retailIndexTicks, m_retailPanel ? m_retailPanel->Height : 0);
    PlaceTicks(m_perTicks, m_perPanel ? m_perPanel->Height : 0);
    PlaceTicks(m_perIndexTicks, m_perPanel ? m_perPanel->Height : 0);
}

// Spreads the ticks evenly from the first at offset height to the last at 0: five ticks on a
// height of 200 get 200, 150, 100, 50 and 0. Fractions are cut off.
void ToplegalChipsUI::PlaceTicks(std::vector<AxisTick>& ticks, int32_t height)
{
    const size_t k = ticks.size();
    if (k == 0)
        return;
    // A single tick takes the first tick's place, and must be handled apart because k - 1 would
    // make the division below one by zero.
    if (k == 1) {
        ticks[0].offset = height;
        return;
    }
    for (size_t j = 0; j < k; ++j)
        ticks[j].offset = int32_t(float(k - 1 - j) * float(height) / float(k - 1));
}
