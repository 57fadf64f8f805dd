// The market breadth page: band bars, the split bar, the trend chart and the
// selected band's stocks.
#include "screens/market/RiseFallPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/RankingRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/ChartControlTable.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketDrawing.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/market/MarketUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>

namespace {

// Display-text ids of the bands' captions, in band order.
constexpr int32_t kBandTexts[RiseFallPageframeUI::kBands] = { 887, 889, 891, 893, 895, 897,
                                                              885, 883, 881, 879, 877, 875 };
// The band selected when the page has no name to select.
constexpr int32_t kDefaultBand = RiseFallPageframeUI::kBands - 1;
constexpr const char* kRiseFallTag = "RiseFallPageframeUI";
constexpr int32_t kRiseFallTokenRejected = 401;
constexpr float kChainStep = 0.1f;
constexpr float kFirstRepeat = 60;
// OnPaintGroupPanel divides the height by 4 to space these lines, one less than this count, so the
// two have to change together.
constexpr int32_t kGridLines = 5;
constexpr GLColor kBandGrid { 0.3f, 0.3f, 0.3f, 1 };
// Green for falling and red for rising, as is usual on the Taiwan market.
constexpr GLColor kBandFall { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
constexpr GLColor kBandRise { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
// The market page frame's first page, where back returns to.
constexpr int32_t kMarketOverviewPage = 0;

// A missing control counts as 0 here and in RiseFallHeight, so the layout sums work without it.
int32_t BottomOf(const VisualComponent* c) { return c ? c->Top + c->Height : 0; }
int32_t RiseFallHeight(const VisualComponent* c) { return c ? c->Height : 0; }

} // namespace

RiseFallPageframeUI::RiseFallPageframeUI() : MarketListPage("RiseFallPageframeUI")
{
    using Outcome = RequestChain::Outcome;
    // Three requests in the order count, trend line, list. The first two lead on to the following
    // step; the list is the last. A step that finds no current center reports Ended, because no
    // request went out that could bring a reply.
    m_chain.SetSteps({
        { GameCenter::kUpDownCountMessage,
          [this] {
              GameCenter* center = CurrentCenter();
              if (center)
                  center->RequestUpDownCount(false, kRiseFallTag);
              // Arms the next count during trading hours even when there was no center this time,
              // so a gap in the connection does not stop the repeats.
              if (InTradingWindow())
                  m_chain.Arm(CountStep, kChainPeriod);
              return center ? Outcome::Asked : Outcome::Ended;
          },
          RequestChain::kFollowing, kChainStep },
        { GameCenter::kUpDownTrendlineMessage,
          [this] {
              GameCenter* center = CurrentCenter();
              if (!center)
                  return Outcome::Ended;
              center->RequestUpDownTrendline(kRiseFallTag, false);
              return Outcome::Asked;
          },
          RequestChain::kFollowing, kChainStep },
        { GameCenter::kUpDownListMessage,
          [this] {
              GameCenter* center = CurrentCenter();
              if (!center)
                  return Outcome::Ended;
              center->RequestUpDownList(true, kRiseFallTag);
              return Outcome::Asked;
          },
          RequestChain::kNone },
    });
    m_chain.RetryFailures();
}

RiseFallPageframeUI::~RiseFallPageframeUI() = default;

void RiseFallPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    auto label = [this](const char* name) { return dynamic_cast<VCLabel*>(BindControl(*this, name)); };
    m_groupBasePanel = BindControl(*this, "GroupBasePanel");
    m_groupPanel = BindControl(*this, "GroupPanel");
    m_udLabel = label("UDLabel");
    // A button's place in m_groupButtons is the index SelectGroupButton uses for m_groups and
    // m_bands.
    for (int32_t i = 0; i < kBands; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "GroupButton%d", int(i));
        m_groupButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, name));
        if (m_groupButtons[i])
            m_groupButtons[i]->MouseUpHandler = [this](VisualComponent* sender, int32_t, int32_t, int32_t) {
                SelectGroupButton(sender);
            };
    }
    BindNamedControls<VisualComponent>(*this, {
        { &m_ratePanel, "RatePanel" }, { &m_trendPanel, "TrendPanel" }, { &m_xPanel, "XPanel" },
        { &m_titleLabel, "TitleLabel" }, { &m_seperatePanel, "SeperatePanel" },
    });
    BindNamedControls<VCLabel>(*this, {
        { &m_rateBullLabel, "RateBullLabel" }, { &m_rateBearLabel, "RateBearLabel" },
        { &m_trendTimeLabel, "TrendTimeLabel" }, { &m_trendLabel, "TrendLabel" }, { &m_xLabel, "XLabel" },
    });
    BindNamedControls<VCHTMLViewer>(*this, { { &m_infoViewer, "InfoViewer" } });
    // These are hidden because the paint code uses them as stamps: it sets a caption, draws the
    // label where it is wanted and, for the rate panel, reads just its rectangle.
    for (VisualComponent* stamp : std::initializer_list<VisualComponent*> {
             m_udLabel, m_ratePanel, m_rateBullLabel, m_rateBearLabel, m_trendTimeLabel, m_trendLabel, m_xPanel,
             m_xLabel })
        ShowControl(stamp, false);
    if (m_groupPanel) {
        // The handler gets coordinates relative to the panel, while HitTestGroup compares with the
        // panel's Left and Top. A press at x = 25 in a panel whose Left is 40 is passed on as 65.
        m_groupPanel->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            OnPressGroupPanel(x + c->Left, y + c->Top);
        };
        m_groupPanel->MouseUpHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            OnReleaseGroupPanel(x + c->Left, y + c->Top);
        };
        m_groupPanel->PaintHandler = [this](VisualComponent* c) { OnPaintGroupPanel(c); };
    }
    if (m_trendPanel) {
        m_trendPanel->PaintHandler = [this](VisualComponent* c) { OnPaintTrendPanel(c); };
        // Unlike the group panel's handlers, the trend handlers pass x on relative to the panel,
        // without adding Left.
        m_trendPanel->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t) { OnMoveTrendPanel(c, x); };
        m_trendPanel->DoubleClickHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t) {
            OnDoubleClickTrendPanel(c, x);
        };
    }
}

void RiseFallPageframeUI::OnRelease()
{
    m_bands.clear();
    ViewPageframeUI::OnRelease();
}

// Gathers the control pointers anew on each call, so the trend chart is handed the current
// bindings.
market::TrendStamps RiseFallPageframeUI::Stamps() const
{
    return market::TrendStamps { m_trendLabel, m_trendTimeLabel, m_xPanel, m_xLabel, m_infoViewer, true };
}

bool RiseFallPageframeUI::InTradingWindow() const
{
    // The trading day comes from the main center, while the requests go to the current one.
    // Without a main center the answer is no, and no repeat is armed. The end time leaves a minute
    // after the 13:30 close.
    GameCenter* main = MainCenter();
    return main && main->isTradingDay && IsNowAtOrAfter(9, 0) && IsNowAtOrBefore(13, 31);
}

// Just stores the key; it takes effect at the next BuildGroups. An empty key asks for the default
// band.
void RiseFallPageframeUI::SetGroupName(const std::string& key)
{
    m_groupName = key;
}

// Finds the selected group by its address and returns its place in the list, which also indexes
// m_bands. The result is -1 when nothing is selected, so callers test it before indexing.
int32_t RiseFallPageframeUI::CurrentBand() const
{
    for (size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].get() == m_selectedGroup)
            return int32_t(i);
    return -1;
}

void RiseFallPageframeUI::BuildGroups()
{
    // The two lists run in parallel and are emptied together. m_selectedGroup is a plain pointer
    // into m_groups, so it has to be dropped along with them.
    ClearGroups();
    m_bands.clear();
    m_selectedGroup = nullptr;
    GameCenter* center = CurrentCenter();
    // With no center the loop does not run and the lists stay empty. A band without a record is
    // left out, so a place in the lists can be lower than the band's own number.
    for (int32_t b = 0; center && b < kBands; ++b) {
        RefPtr<GameCenter::UpDown> record = center->upDowns.FindByName(market::kBandKeys[b]);
        if (!record)
            continue;
        std::unique_ptr<PageframeGroup> group = PageframeGroup::PageframeGroupEmpty();
        group->id = std::to_string(kBandTexts[b]);
        group->name = GetText(kBandTexts[b]);
        m_groups.push_back(std::move(group));
        m_bands.push_back(Band { b, market::kBandKeys[b], record->count, false });
    }
    // Built before the early return below, so the trend chart follows the center even when no band
    // has a record.
    m_trend.Build(center, true);
    // The largest count sets the scale of the bars. Starting from 0 means negative counts cannot
    // affect it.
    m_maxGroupCount = 0;
    for (const Band& band : m_bands)
        m_maxGroupCount = std::max(m_maxGroupCount, band.count);
    if (m_groups.empty())
        return;
    VCButton* pick = nullptr;
    if (m_groupName.empty()) {
        pick = m_groupButtons[kDefaultBand];
    } else {
        // Finds the earlier selection by key rather than by place, so it survives a rebuild in
        // which places shift. If the key is not there, pick stays null and no band is selected.
        for (size_t i = 0; i < m_bands.size(); ++i)
            if (m_bands[i].key == m_groupName)
                pick = int32_t(i) < kBands ? m_groupButtons[i] : nullptr;
    }
    SelectGroupButton(pick);
}

void RiseFallPageframeUI::SelectGroupButton(VisualComponent* button)
{
    int32_t index = -1;
    for (int32_t i = 0; i < kBands; ++i) {
        if (!m_groupButtons[i])
            continue;
        // Each button is set in this pass, so at most one is down; a null argument lifts them all.
        const bool chosen = button && m_groupButtons[i] == button;
        m_groupButtons[i]->Down = chosen;
        if (chosen)
            index = i;
    }
    // Stops when no button was chosen or when the list has no group at that place.
    if (index < 0 || size_t(index) >= m_groups.size())
        return;
    for (auto& group : m_groups)
        group->selected = false;
    PageframeGroup* group = m_groups[size_t(index)].get();
    // Kept so that the next BuildGroups, which throws the groups away, can choose the same band
    // again.
    m_groupName = m_bands[size_t(index)].key;
    m_selectedGroup = group;
    group->selected = true;
    // Empties the codes and marks the band as not loaded. LoadSelectedBand fills it from the
    // center's record in a later Update, so selecting does not touch the stock list's codes here.
    group->codes.clear();
    m_bands[size_t(index)].loaded = false;
    // The list gives back the quote holds of the rows that leave it when the
    // new band's codes arrive; rows still listed keep their quotes.
    if (ViewStockUI* list = MadeStockList())
        list->ClearRowMarks();
}

void RiseFallPageframeUI::SelectGroup(PageframeGroup* group)
{
    if (!group)
        return;
    // Cuts the group's own list, keeping the first kMaxListed codes, before it goes to the stock
    // list.
    if (group->codes.size() > kMaxListed)
        group->codes.resize(kMaxListed);
    if (ViewStockUI* list = GetStockList())
        list->SetStocks(group->codes);
}

// Runs in every Update, but the loaded flag makes it do its work once for each selection or list
// reply.
void RiseFallPageframeUI::LoadSelectedBand()
{
    const int32_t index = CurrentBand();
    if (index < 0 || m_bands[size_t(index)].loaded)
        return;
    GameCenter* center = CurrentCenter();
    RefPtr<GameCenter::UpDown> record =
        center ? center->upDowns.FindByName(m_bands[size_t(index)].key) : RefPtr<GameCenter::UpDown>();
    // The flag is still false here, so a record that has not arrived is looked for again in the
    // next frame.
    if (!record)
        return;
    m_bands[size_t(index)].loaded = true;
    m_selectedGroup->codes = record->symbols;
    SelectGroup(m_selectedGroup);
}

void RiseFallPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    m_chain.Update(seconds);
    // Comes after the chain, and picks up a band selected since the last frame or marked for
    // loading by a list reply.
    LoadSelectedBand();
}

void RiseFallPageframeUI::OnShow(bool visible)
{
    // Hiding the page ends here; what follows is for showing it.
    if (!ShowListPage(visible))
        return;
    m_trend.HideCursor();
    if (ViewStockUI* list = MadeStockList())
        list->ClearRowMarks();
    // Draws first on the records the center already holds; the list reply rebuilds the groups
    // later.
    BuildGroups();
    // The lists at once; the counts wait for their first repeat.
    m_chain.Start(ListStep, kChainStep);
    // Outside trading hours no count is armed, and the list request above is all that goes out.
    if (InTradingWindow())
        m_chain.Arm(CountStep, kFirstRepeat);
}

void RiseFallPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // Shared by the three replies. The chain hears of each one first, whatever its result. A
    // rejected token then asks for a new one, 0 runs the given step, and any other result does
    // nothing more here. The message counts as handled in all cases.
    auto reply = [&](auto done) {
        m_chain.Reply(message.id, result);
        if (result == kRiseFallTokenRejected) {
            if (GameCenter* center = CurrentCenter())
                center->RequestDataToken(true, std::string());
        } else if (result == 0) {
            done();
        }
        handled = true;
    };
    switch (message.id) {
    case UIMessageId::Back:
        if (MainFrameUI* frame = MainFrameUI::Instance())
            frame->SetPageByIndex(kMarketOverviewPage);
        handled = true;
        break;
    case GameCenter::kUpDownCountMessage:
    case GameCenter::kUpDownTrendlineMessage:
        // These replies mark no redraw themselves; the page draws from the
        // center's records, so each one is drawn.
        MarkRedraw();
        // Nothing is rebuilt here. The bar counts and the trend are taken over in BuildGroups,
        // which runs when the list reply at the end of the chain arrives.
        reply([] { });
        break;
    case GameCenter::kUpDownListMessage:
        reply([this] {
            // This replaces the groups, so the current band has to be looked up again afterwards.
            // Its cleared flag lets the next Update load the new codes.
            BuildGroups();
            const int32_t index = CurrentBand();
            if (index >= 0)
                m_bands[size_t(index)].loaded = false;
        });
        break;
    // Starts again from the counts, so all three steps run in turn. The message stays unhandled
    // and goes on to the base class.
    case UIMessageId::DailyReset: m_chain.Start(CountStep, kChainStep); break;
    default: break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

void RiseFallPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    // The sections below are placed from this bottom edge. The order matters: the separator fixes
    // the rate row, the rate row fixes the bars, and the title, info viewer and trend chart stack
    // downwards from the separator.
    const int32_t bottom = StretchToFrame();
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    AlignLimitPanel(*this);
    if (m_groupBasePanel)
        m_groupBasePanel->Height = bottom - m_groupBasePanel->Top;
    // Centres the separator in the base panel's height. With "BgPanel" at 0, a base height of 700
    // and a separator 4 high, its top is 348.
    if (m_seperatePanel)
        m_seperatePanel->Top = m_bgPanel->Top + (RiseFallHeight(m_groupBasePanel) - m_seperatePanel->Height) / 2;
    // One and a half rate panel heights above the separator, which leaves half a height free
    // between them. With the separator at 348 and a panel 20 high, the row starts at 318 and ends
    // at 338.
    const int32_t rateTop = (m_seperatePanel ? m_seperatePanel->Top : 0) - RiseFallHeight(m_ratePanel) * 3 / 2;
    for (VisualComponent* c : std::initializer_list<VisualComponent*> { m_ratePanel, m_rateBullLabel, m_rateBearLabel })
        if (c)
            c->Top = rateTop;
    // Leaves one label height under the bars for the captions, which are drawn just below this
    // panel. With the rate row at 318, the panel at 60 and a label 18 high, 240 remain; too little
    // room gives 0.
    if (m_groupPanel)
        m_groupPanel->Height = std::max(0, rateTop - m_groupPanel->Top - RiseFallHeight(m_udLabel));
    if (m_titleLabel && m_seperatePanel)
        m_titleLabel->Top = BottomOf(m_seperatePanel);
    if (m_infoViewer && m_titleLabel)
        m_infoViewer->Top = BottomOf(m_titleLabel);
    if (m_trendPanel) {
        m_trendPanel->Top = m_infoViewer ? BottomOf(m_infoViewer) : m_trendPanel->Top;
        // Leaves the height of the time panel free below the chart, and never goes under 0.
        m_trendPanel->Height = std::max(0, bottom - m_trendPanel->Top - RiseFallHeight(m_xPanel));
    }
    FitStockList();
    FitOpenAnalysis();
}

int32_t RiseFallPageframeUI::HitTestGroup(int32_t x, int32_t y) const
{
    if (!m_groupPanel || m_groups.empty())
        return -1;
    // The same whole-number division as in OnPaintGroupPanel, so the hit areas match the drawn
    // slots. A width of 605 with 12 groups gives slots of 50, and the last 5 pixels belong to
    // none. The empty test above also keeps this from dividing by zero.
    const int32_t slot = m_groupPanel->Width / int32_t(m_groups.size());
    if (!(m_groupPanel->Top < y && y < m_groupPanel->Top + m_groupPanel->Height))
        return -1;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        const int32_t left = int32_t(i) * slot + m_groupPanel->Left;
        // The selected group reports no hit, so clicking it again does not clear and reload its
        // stocks. An x exactly on the line between two slots hits neither.
        if (left < x && x < left + slot)
            return m_groups[i]->selected ? -1 : int32_t(i);
    }
    return -1;
}

void RiseFallPageframeUI::OnPressGroupPanel(int32_t x, int32_t y)
{
    m_pressedGroup = HitTestGroup(x, y);
}

void RiseFallPageframeUI::OnReleaseGroupPanel(int32_t x, int32_t y)
{
    const int32_t hit = HitTestGroup(x, y);
    // Selects when press and release fall on the same group. The test for hit >= 0 is needed
    // because two misses are both -1 and would count as equal.
    if (hit >= 0 && hit == m_pressedGroup && hit < kBands)
        SelectGroupButton(m_groupButtons[hit]);
    m_pressedGroup = -1;
}

void RiseFallPageframeUI::OnPaintGroupPanel(VisualComponent* panel)
{
    if (!panel)
        return;
    const int32_t X = panel->Left, Y = panel->Top, W = panel->Width, H = panel->Height;
    GLBatch shapes;
    // Divides the height into four equal parts, with lines on the top and bottom edges too: for a
    // height of 200 they lie at 0, 50, 100, 150 and 200.
    for (int32_t i = 0; i < kGridLines; ++i)
        shapes.Line(float(X), float(Y + H * i / 4), float(X + W), float(Y + H * i / 4), 1, kBandGrid);
    // Flushed before the bars are added, so the grid lies beneath them.
    shapes.Flush();
    if (m_groups.empty())
        return;
    // The captions are placed at Y + H, outside the panel's rectangle, so the clip is cleared
    // before anything is drawn there.
    panel->Canvas.SetClipRect(nullptr);
    const int32_t n = int32_t(m_groups.size());
    const float s = float(W / n);
    // Counts as the reply gave them, up to the largest 32-bit count: the
    // arithmetic and the totals are 64-bit; a count below zero draws no bar
    // and shows a dash.
    int64_t falling = 0, rising = 0;
    // Scales a count to the panel height: with a height of 200, a count of 30 and a largest count
    // of 120, the bar is 50 high. The first test also keeps the division from meeting a zero.
    const auto barHeight = [this, H](int32_t count) {
        return m_maxGroupCount > 0 && count > 0 ? CheckedIntOr<int32_t>(int64_t(H) * count / m_maxGroupCount, 0) : 0;
    };
    for (int32_t i = 0; i < n; ++i) {
        const int32_t count = std::max(m_bands[size_t(i)].count, 0);
        // With every count 0 there is no scale: no bar, counts and captions only.
        const int32_t g = barHeight(count);
        // The first half of the list counts as falling and the rest as rising. With 12 bands,
        // places 0 to 5 are falling and 6 to 11 rising.
        const bool down = i < n / 2;
        (down ? falling : rising) += count;
        const int32_t left = X + int32_t(float(i) * s);
        // The bar takes the middle half of its slot. With a slot of 50 starting at 100, it begins
        // at 112.5 and is 25 wide.
        if (g > 0)
            shapes.FillRect(float(left) + 0.25f * s, float(Y + H - g), 0.5f * s, float(g), down ? kBandFall : kBandRise);
    }
    shapes.Flush();
    if (m_udLabel) {
        for (int32_t i = 0; i < n; ++i) {
            // Reads the count without the lower limit used for the bars, so that CountText sees a
            // negative value.
            const int32_t count = m_bands[size_t(i)].count;
            const int32_t g = barHeight(count);
            const int32_t left = X + int32_t(float(i) * s);
            m_udLabel->Caption = market::CountText(count);
            // One label is stamped twice for each band: the count directly above the bar, then the
            // caption below the panel. With Y = 60, H = 200, a bar of 50 and a label 18 high, they
            // land at 192 and 260.
            DrawControlPlaced(m_udLabel, left, Y + H - g - m_udLabel->Height);
            m_udLabel->Caption = m_groups[size_t(i)]->name;
            DrawControlPlaced(m_udLabel, left, Y + H);
        }
    }
    // Both totals 0: no share, the split bar stays empty.
    if (m_ratePanel && falling + rising > 0) {
        // The falling share of the split bar. With 30 falling and 90 rising it is 0.25, so a bar
        // 400 wide shows 100 in the falling colour and 300 in the rising one.
        const float f = float(double(falling) / double(falling + rising));
        const float rx = float(m_ratePanel->Left), ry = float(m_ratePanel->Top);
        const float rw = float(m_ratePanel->Width), rh = float(m_ratePanel->Height);
        shapes.FillRect(rx, ry, rw * f, rh, kBandFall);
        shapes.FillRect(rx + rw * f, ry, (1 - f) * rw, rh, kBandRise);
        shapes.Flush();
    }
    if (m_rateBearLabel) {
        // The Hint holds the fixed lead text. Building on the Caption instead would add another
        // number with every paint.
        m_rateBearLabel->Caption = m_rateBearLabel->Hint + market::CountText(falling);
        m_rateBearLabel->Draw();
    }
    if (m_rateBullLabel) {
        m_rateBullLabel->Caption = m_rateBullLabel->Hint + market::CountText(rising);
        m_rateBullLabel->Draw();
    }
}

void RiseFallPageframeUI::OnPaintTrendPanel(VisualComponent* panel)
{
    m_trend.Paint(panel, Stamps());
}

void RiseFallPageframeUI::OnMoveTrendPanel(VisualComponent* panel, int32_t x)
{
    m_trend.MoveCursor(panel, x, Stamps());
}

void RiseFallPageframeUI::OnDoubleClickTrendPanel(VisualComponent* panel, int32_t x)
{
    m_trend.ToggleCursor(panel, x, Stamps());
}
