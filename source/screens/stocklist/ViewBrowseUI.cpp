/*
 * Runs the screen that shows one stock with its chart, depth, trades and related securities, both
 * as a page of the main frame and as a detached window. SetStocks stores the list to step through
 * and ShowStock switches the stock: it gives back the old feeds, empties the shown data and
 * restarts the request timers. BuildGroups relies on the stock set there and fills six groups of
 * related rows. The feeds are held through m_feeds and must be given back before the records
 * naming them are cleared. FitBands places the controls whenever the height changes, and tests its
 * controls for null.
 */
#include "screens/stocklist/ViewBrowseUI.h"

#include "graphics/controls/VCObjectList.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/StockRecords.h"
#include "net/SubscribedStock.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/ChartControlTable.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/stocklist/FrameFit.h"
#include "screens/stocklist/ViewNewUI.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/LayoutScaling.h"
#include "net/LumenfallFutureStomp.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStockStompClient.h"
#include "ui/DetachedWindowFit.h"

#include <algorithm>
#include <cstdio>

namespace {

// Ids of texts fetched with GetText: two messages for empty panels, then the group captions.
// kFuturesDestinationText is no caption but the front part of a futures feed's destination, to
// which BuildGroups adds the future's code.
constexpr int32_t kLoadingText = 87;
constexpr int32_t kNoDataText = 88;
constexpr int32_t kSameClassCaption = 1102;
constexpr int32_t kSameGroupCaption = 1121;
constexpr int32_t kCallWarrantCaption = 1122;
constexpr int32_t kPutWarrantCaption = 1123;
constexpr int32_t kBondCaption = 1124;
constexpr int32_t kFuturesCaption = 6660;
constexpr int32_t kFuturesDestinationText = 3111;
// Controls the layout tags to move with the chart's lower half.
constexpr uint32_t kLowerHalfTag = 16;
// Rows of group panels down the screen; two groups share each row, see FitBands.
constexpr int32_t kTimeBands = 3;

// Looks up a control by name and hides it: it is drawn only by a painter.
template<typename T>
T* BindHidden(UI& screen, const char* name)
{
    // The cast gives null when the named control is not a T, so the returned pointer has to be
    // tested before use.
    auto* control = dynamic_cast<T*>(BindControl(screen, name));
    SetControlVisible(control, false);
    return control;
}

// "a,b,c" as its codes; empty entries are dropped.
std::vector<std::string> SplitBrowseCodes(const std::string& list)
{
    std::vector<std::string> codes;
    size_t start = 0;
    while (start <= list.size()) {
        // Without a further comma the end of the text closes the last entry. For "a,,b" the
        // entries found are "a" at 0, an empty one at 2 that is dropped, and "b" at 3; start then
        // becomes 5, past the size of 4, and the loop ends.
        const size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start)
            codes.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return codes;
}

void SetLabelText(VCLabel* label, const std::string& text)
{
    // A label that was not bound is passed over, so callers need not test for it.
    if (label)
        label->Caption = text;
}

} // namespace

// Records.

void ViewBrowseUI::MyStockInfo::Reset(bool placeholder)
{
    // The subscription names are cleared too, and ClearGroups decides by them what to give back. A
    // subscribed row therefore has to be unsubscribed before it is reset.
    StockInfo::Reset(placeholder);
    groupName.clear();
    bondId.clear();
    futureStockNo.clear();
    futureSubscription.clear();
    futureDestination.clear();
    warrantSymbol.clear();
    symbol.clear();
    subscribedSymbol.clear();
    noQuoteSeconds = 0;
    quoteReceived = false;
}

// The screen.

ViewBrowseUI::ViewBrowseUI()
{
    // Both chains have a single step and are only set up here; ShowStock starts them for each
    // stock. The steps capture this, so the chains must not run after the screen is gone.
    dailyKLineAsk.SetSteps({ { 0, [this] { return AskDailyKLine(); }, RequestChain::kNone } });
    dailyKLineAsk.RetryFailures();
    matchDetailsAsk.SetSteps({ { 0, [this] { return AskMatchDetails(); }, RequestChain::kNone } });
    matchDetailsAsk.RetryFailures();
}

ViewBrowseUI::~ViewBrowseUI()
{
    // Unsubscribing goes through m_feeds, which still exists here because members are destroyed
    // after the destructor body. After OnRelease the groups are already gone and this does
    // nothing.
    ClearGroups();
}

GameCenter* ViewBrowseUI::Center() const
{
    // Callers test the result for null before they use it.
    return MainFrameUI::DataCenter();
}

void ViewBrowseUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // Must come before the scroll regions below, which are given the pointers bound here.
    BindControls();
    if (VCObject* bg = Controls().FindByName("BgPanel"))
        context.anchor = bg;
    AdoptMessageBox(CMessageBoxUI::Make());
    if (m_detailList)
        AddScrollRegion(m_detailList, m_detailList->VScrollBar);
    for (int32_t i = 0; i < kGroupCount; ++i)
        AddScrollRegion(m_groupListPanels[i], m_groupScrollBars[i]);
}

void ViewBrowseUI::BindControls()
{
    m_bgPanel = BindControl(*this, "BgPanel");
    m_xPanel = BindHidden<VisualComponent>(*this, "XPanel");
    m_xLabel = BindHidden<VCLabel>(*this, "XLabel");
    m_yPanel = BindHidden<VisualComponent>(*this, "YPanel");
    m_yLabel = BindHidden<VCLabel>(*this, "YLabel");
    // The handlers set in this method capture this or a raw control pointer, so they must not be
    // called once the screen or that control is gone.
    if (auto* prev = BindControl(*this, "PrevButton"))
        prev->ClickHandler = [this](VisualComponent*) { ShowPrevious(); };
    if (auto* next = BindControl(*this, "NextButton"))
        next->ClickHandler = [this](VisualComponent*) { ShowNext(); };
    m_realTimePanel = BindControl(*this, "RealTimePanel");
    if (m_realTimePanel) {
        // The chart reports mouse positions to the crosshair code and has itself drawn by
        // PaintChart; the volume and depth panels below are painted by this class in the same way.
        m_realTimePanel->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnChartMove(x, y); };
        m_realTimePanel->DoubleClickHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnChartDoubleClick(x, y);
        };
        m_realTimePanel->PaintHandler = [this](VisualComponent* c) { PaintChart(c); };
    }
    m_volumePanel = BindControl(*this, "RealTimeVolumePanel");
    if (m_volumePanel)
        m_volumePanel->PaintHandler = [this](VisualComponent* c) { PaintVolume(c); };
    for (const char* name : { "ShinePanel", "ShineCenterPanel", "DotPanel", "DotPanel2", "MainLabel" })
        BindHidden<VisualComponent>(*this, name);
    BindControl(*this, "SeperatePanel");
    m_numLabel = BindHidden<VCLabel>(*this, "NumLabel");
    m_dateLabel = BindHidden<VCLabel>(*this, "DateLabel");
    m_markLabel = BindHidden<VCLabel>(*this, "MarkLabel");
    m_limitPanel = BindHidden<VisualComponent>(*this, "LimitPanel");
    BindNamedControls<VisualComponent>(*this, {
        { &m_vSeperatePanel, "VSeperatePanel" }, { &m_vLinePanel, "VLinePanel" },
    });
    BindNamedControls<VCHTMLViewer>(*this, { { &m_description, "Description" }, { &m_mainViewer, "MainViewer" } });
    if (m_mainViewer)
        m_mainViewer->LinkClickHandler = [this](VisualComponent*, const VCHandlerArgs& args) {
            // A link without text is passed on as an empty string, which OnTitleLink ignores.
            OnTitleLink(args.Text ? args.Text : "");
        };
    m_depth.Bind(*this);
    m_fivePricePanel = BindControl(*this, "FivePricePanel");
    if (m_fivePricePanel)
        m_fivePricePanel->PaintHandler = [this](VisualComponent* c) { PaintDepth(c); };
    m_noDataLabel1 = BindHidden<VCLabel>(*this, "NoDataLabel1");
    m_modeButton = dynamic_cast<VCButton*>(BindControl(*this, "ModeButton"));
    if (m_modeButton)
        m_modeButton->ClickHandler = [this](VisualComponent*) { OnModeButton(); };
    m_detailList = dynamic_cast<VCListBox*>(BindControl(*this, "DetailListBox"));
    if (m_detailList) {
        m_detailList->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) { PaintTradeCell(c, a); };
        if (VCListBoxVScrollBar* bar = m_detailList->VScrollBar) {
            // Minus jumps to the newest trade at the top, plus to the oldest.
            if (bar->MinusButton)
                bar->MinusButton->ClickHandler = [bar](VisualComponent*) { bar->Position = 0; };
            if (bar->PlusButton)
                bar->PlusButton->ClickHandler = [bar](VisualComponent*) { bar->Position = bar->Max; };
        }
    }
    char name[32];
    // Each group has its own set of controls, named by a common stem and the group's number, as in
    // "GroupPanel0". The number is also the index into m_groups, so the order in which BuildGroups
    // adds its groups decides which panel shows which.
    for (int32_t i = 0; i < kGroupCount; ++i) {
        std::snprintf(name, sizeof name, "GroupPanel%d", i);
        m_groupPanels[i] = BindControl(*this, name);
        std::snprintf(name, sizeof name, "GroupListPanel%d", i);
        m_groupListPanels[i] = BindControl(*this, name);
        // The lambdas take i by value: they run long after the loop, when a reference to it would
        // be dead.
        if (m_groupListPanels[i])
            m_groupListPanels[i]->PaintHandler = [this, i](VisualComponent* c) { PaintGroupRows(i, c); };
        std::snprintf(name, sizeof name, "GroupLabel%d", i);
        m_groupLabels[i] = dynamic_cast<VCLabel*>(BindControl(*this, name));
        std::snprintf(name, sizeof name, "GroupNameLabel%d", i);
        m_groupNameLabels[i] = dynamic_cast<VCLabel*>(BindControl(*this, name));
        std::snprintf(name, sizeof name, "GroupListBox%d", i);
        m_groupListBoxes[i] = dynamic_cast<VCListBox*>(BindControl(*this, name));
        if (VCListBox* strip = m_groupListBoxes[i]) {
            strip->MouseDownHandler = [this, i](VisualComponent*, int32_t, int32_t x, int32_t) {
                OnGroupHeaderPress(i, x);
            };
            // Header cells are drawn through the list's header handler.
            strip->LinkHoverHandler = [this, i](VisualComponent* c, const VCHandlerArgs& a) {
                PaintGroupHeader(i, c, a);
            };
        }
        std::snprintf(name, sizeof name, "ScrollBar%d", i);
        m_groupScrollBars[i] = dynamic_cast<VCScrollBar*>(BindControl(*this, name));
    }
    m_itemLabel = BindHidden<VCLabel>(*this, "ItemLabel");
    m_noDataLabel = BindHidden<VCLabel>(*this, "NoDataLabel");
    m_arrowButton = BindHidden<VCButton>(*this, "ArrawButton");
    if (auto* industry = BindControl(*this, "IndustryButton"))
        industry->ClickHandler = [this](VisualComponent*) { OpenDetail(); };
    m_plusButton = dynamic_cast<VCButton*>(BindControl(*this, "PlusButton"));
    if (m_plusButton)
        m_plusButton->ClickHandler = [this](VisualComponent*) { OnPlusButton(); };
}

void ViewBrowseUI::OnRelease()
{
    // Rows give back their feeds one by one while their names still exist; ReleaseAll then returns
    // whatever else the screen holds.
    ClearGroups();
    m_feeds.ReleaseAll();
    CustomUI::OnRelease();
}

void ViewBrowseUI::SetNoDataTexts(int32_t text)
{
    SetLabelText(m_noDataLabel1, GetText(text));
    SetLabelText(m_depth.noDataLabel, GetText(text));
}

// Empties what is drawn but keeps the current code, the stock record and the groups. Both OnShow
// methods call it, so a screen shown again starts from the loading text rather than old figures.
void ViewBrowseUI::ResetShownData(int32_t noDataText)
{
    crosshairOn = false;
    // -1 lies off the chart, so no old mouse or crosshair position is carried over.
    mouseX = mouseY = -1;
    crosshairX = crosshairY = -1;
    chartRebuild = true;
    m_depth.Clear();
    m_points.clear();
    m_lineBars.clear();
    m_hasLivePoint = false;
    tradeListDirty = true;
    m_trades.Clear();
    if (m_description) {
        m_description->Document.clear();
        // Clearing the text alone is not enough; the viewer has to be told to update its document.
        m_description->UpdateDocument(false, 0);
    }
    SetNoDataTexts(noDataText);
}

// The part of showing and hiding that the page and the detached window have in common. It returns
// true only when the screen is now visible, and the callers do their own setup only then.
bool ViewBrowseUI::ShowOrHide(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible) {
        // A hidden screen holds no feed; the next show subscribes again.
        m_feeds.ReleaseAll();
        // Goes with ReleaseAll: once the feeds are gone, the screen's own notes of what it
        // subscribed to no longer hold.
        ForgetSubscriptions();
        return false;
    }
    FitToFrame();
    return true;
}

void ViewBrowseUI::OnShow(bool visible)
{
    if (!ShowOrHide(visible))
        return;
    if (auto* frame = MainFrameUI::Instance())
        frame->SetTitleButtons(kTitleButtons);
    ResetShownData(kLoadingText);
}

void ViewBrowseUI::OpenDetail()
{
    // The code is empty until ShowStock has found a stock, and again after it was given an unknown
    // one.
    if (m_currentCode.empty())
        return;
    if (auto* frame = MainFrameUI::Instance())
        frame->OpenStockIndustry(m_currentCode);
}

void ViewBrowseUI::OnTitleLink(const std::string& link)
{
    // Links of one or two characters are ignored. Of a longer one only the first character counts:
    // '1' opens the stock's page, '2' its industry, anything else does nothing. The stock is
    // always the current one, not one named in the link.
    if (link.size() <= 2)
        return;
    auto* frame = MainFrameUI::Instance();
    if (!frame)
        return;
    if (link[0] == '1')
        frame->OpenStockInPage(m_currentCode, std::string(), std::string());
    else if (link[0] == '2')
        frame->OpenStockIndustry(m_currentCode);
}

namespace {

std::function<void(CustomUI&, const std::string&)>& AddStockOpener()
{
    // Built on the first call, so an opener set during static initialisation already finds it. All
    // browse screens share this one opener.
    static std::function<void(CustomUI&, const std::string&)> opener;
    return opener;
}

} // namespace

void SetBrowseAddStockOpener(std::function<void(CustomUI&, const std::string&)> opener)
{
    // Replaces any earlier opener; an empty function leaves the plus button without effect.
    AddStockOpener() = std::move(opener);
}

void ViewBrowseUI::OnPlusButton()
{
    if (m_currentCode.empty() || !AddStockOpener())
        return;
    AddStockOpener()(*this, m_currentCode);
}

// Navigation.

void ViewBrowseUI::SetStocks(const std::string& code, const std::vector<std::string>& codes)
{
    // When the caller passes this screen's own list there is nothing to copy, and only the stock
    // changes.
    if (&codes != &m_codes)
        m_codes = codes;
    ShowStock(code);
}

// Returns 1 when the code is in the stock table. For an unknown code it returns 0 with the old
// stock already dropped and m_currentCode empty. The argument must not refer to m_currentCode,
// which is emptied before the lookup.
int32_t ViewBrowseUI::ShowStock(const std::string& code)
{
    ClearGroups();
    // The last stock's feeds are given back; the shown one subscribes on the
    // next frames.
    if (!m_stock.code.empty()) {
        // Needs the old code, so it has to come before m_stock.Reset below.
        LumenfallStockStomp::PoolUnsubscribe(m_stock.code, m_feeds);
        NydraStockStompClient::PoolUnsubscribe(m_stock.code, m_feeds);
    }
    m_fivePriceSubscription.clear();
    m_currentCode.clear();
    m_stock.Reset(false);
    auto* preset = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
    if (!preset)
        return 0;
    // The record is filled from the preset table at once, so name, market and group are known
    // before any request is answered. BuildGroups later picks the related stocks by classification
    // and groupName.
    m_currentCode = code;
    m_stock.code = code;
    m_stock.symbol = code;
    m_stock.name = preset->Name;
    m_stock.SetMarket(preset->Class);
    m_stock.classification = preset->Classification;
    m_stock.classifyCode = preset->ClassifyCode;
    m_stock.groupName = preset->GroupName;

    m_points.clear();
    m_lineBars.clear();
    m_depth.Clear();
    m_hasLivePoint = false;
    priceFormat.clear();
    tradeListDirty = false;
    m_trades.Clear();
    if (m_detailList)
        m_detailList->Items.clear();
    // Nothing is requested here: each timer and request chain starts with the same first delay, so
    // stepping quickly through the list restarts the wait instead of asking for every stock
    // passed.
    sellBuyTimer = minuteBarsTimer = kFirstRequestDelay;
    matchDetailsAsk.Start(kOnlyStep, kFirstRequestDelay);
    axisBuilt = false;
    // Before the open there is nothing to wait for, so the panels say there is no data instead of
    // that it is loading.
    SetNoDataTexts(IsPreOpenPeriod() ? kNoDataText : kLoadingText);
    // These tables belong to the data center, not to this screen, and hold the last stock's
    // records. Left filled, they would let BuildGroups list the old stock's warrants under the new
    // one.
    if (GameCenter* center = Center()) {
        center->warrants.Clear();
        center->dailyCandles.Clear();
        center->groupSharesStocks.Clear();
    }
    warrantIssuesTimer = warrantFundsFlowTimer = kFirstRequestDelay;
    dailyKLineAsk.Start(kOnlyStep, kFirstRequestDelay);
    return 1;
}

void ViewBrowseUI::ShowPrevious()
{
    if (m_codes.empty())
        return;
    // Looks up the place by code each time, so no index has to be kept in step with the list. In a
    // list A, B, C the step back from A goes to C; a stock that is not in the list goes to A.
    const auto it = std::find(m_codes.begin(), m_codes.end(), m_currentCode);
    if (it == m_codes.end()) {
        ShowStock(m_codes.front());
        return;
    }
    ShowStock(it == m_codes.begin() ? m_codes.back() : *(it - 1));
}

void ViewBrowseUI::ShowNext()
{
    if (m_codes.empty())
        return;
    const auto it = std::find(m_codes.begin(), m_codes.end(), m_currentCode);
    // A stock outside the list and the last one in it both lead to the first. With a single entry
    // this shows the same stock again, with everything requested anew.
    if (it == m_codes.end() || it + 1 == m_codes.end()) {
        ShowStock(m_codes.front());
        return;
    }
    ShowStock(*(it + 1));
}

// Groups.

void ViewBrowseUI::ClearGroups()
{
    for (auto& group : m_groups)
        for (auto& row : group->rows) {
            // The two subscription fields tell whether a row holds a feed; rows that never
            // subscribed are skipped. This must happen before m_groups.clear(), which destroys the
            // names needed to unsubscribe.
            if (!row->futureSubscription.empty())
                LumenfallFutureStomp::PoolUnsubscribe(row->futureDestination, m_feeds);
            if (!row->subscribedSymbol.empty())
                LumenfallStockStomp::PoolUnsubscribe(row->symbol, m_feeds);
        }
    m_groups.clear();
}

// Adds the groups in a fixed order: same class, same group, calls, puts, futures, bonds. A group
// without rows is still added, because its position picks its panel. The symbols of all rows are
// collected on the way for one common quote request.
void ViewBrowseUI::BuildGroups()
{
    ClearGroups();
    std::vector<std::string> symbols;
    auto addGroup = [this](int32_t caption, int32_t kind, const std::string& title) -> BrowseGroup& {
        auto group = std::make_unique<BrowseGroup>();
        group->caption = GetText(caption);
        group->kind = kind;
        group->title = title;
        m_groups.push_back(std::move(group));
        // Groups are held by pointer, so this reference stays good when m_groups grows. The calls
        // and puts groups depend on that, as both are filled after the second is added.
        return *m_groups.back();
    };
    auto addRow = [&symbols](BrowseGroup& group) -> MyStockInfo& {
        auto row = std::make_unique<MyStockInfo>();
        row->creationIndex = int32_t(group.rows.size());
        row->position = row->creationIndex;
        group.rows.push_back(std::move(row));
        return *group.rows.back();
    };
    auto stockRows = [&](BrowseGroup& group, PresetFilter filter, const std::string& value) {
        // A stock without a class or group gets an empty list here, not every stock whose field is
        // empty too.
        if (value.empty())
            return;
        PresetDB& table = StockPreset::Table();
        for (BasePreset* record = table.First(filter, value); record; record = table.Next()) {
            auto* stock = dynamic_cast<StockPreset*>(record);
            if (!stock)
                continue;
            MyStockInfo& row = addRow(group);
            // For a stock, symbol and code are the same. In the other groups symbol names the
            // warrant, future or bond itself and code the stock it belongs to.
            row.symbol = row.code = stock->StockNo;
            row.name = stock->Name + " " + stock->StockNo;
            row.SetMarket(stock->Class);
            row.classifyCode = stock->ClassifyCode;
            row.classification = stock->Classification;
            row.groupName = stock->GroupName;
            symbols.push_back(row.symbol);
        }
    };
    stockRows(addGroup(kSameClassCaption, BrowseGroup::Stocks, m_stock.classification), StockPreset::IsClassification,
              m_stock.classification);
    stockRows(addGroup(kSameGroupCaption, BrowseGroup::Stocks, m_stock.groupName), StockPreset::IsGroup,
              m_stock.groupName);
    BrowseGroup& calls = addGroup(kCallWarrantCaption, BrowseGroup::Warrants, std::string());
    BrowseGroup& puts = addGroup(kPutWarrantCaption, BrowseGroup::Warrants, std::string());
    if (GameCenter* center = Center()) {
        // Held over the whole loop, as the records are used through pointers into the shared
        // table. It is released at the end of this block, before the match list is requested.
        RefMutexLock lock(center->warrants.mutex());
        for (const GameCenter::WarrantData* warrant : center->warrants.Records()) {
            // A warrant that is neither a call nor a put has no panel and is left out.
            BrowseGroup* group = warrant->kind == GameCenter::WarrantData::kCall  ? &calls
                                 : warrant->kind == GameCenter::WarrantData::kPut ? &puts
                                                                                    : nullptr;
            if (!group)
                continue;
            MyStockInfo& row = addRow(*group);
            row.symbol = row.warrantSymbol = warrant->coid;
            row.code = m_currentCode;
            row.name = warrant->tsenm_c;
            symbols.push_back(row.symbol);
        }
    }
    BrowseGroup& futures = addGroup(kFuturesCaption, BrowseGroup::Futures, std::string());
    {
        PresetDB& table = FuturePreset::Table();
        for (BasePreset* record = table.First(FuturePreset::IsOfStock, m_currentCode); record; record = table.Next()) {
            auto* future = dynamic_cast<FuturePreset*>(record);
            // With no stock shown, no future is listed, whatever the filter matches for an empty
            // code.
            if (!future || m_currentCode.empty())
                continue;
            MyStockInfo& row = addRow(futures);
            row.symbol = future->Code;
            row.code = row.futureStockNo = future->StockNo;
            row.name = future->Name + " " + future->Code;
            // Only the destination is prepared here. futureSubscription stays empty, so
            // ClearGroups does not take the row for a subscribed one.
            row.futureDestination = GetText(kFuturesDestinationText) + future->Code;
            symbols.push_back(row.symbol);
        }
    }
    BrowseGroup& bonds = addGroup(kBondCaption, BrowseGroup::Bonds, std::string());
    {
        PresetDB& table = ConvertibleBondPreset::Table();
        for (BasePreset* record = table.First(ConvertibleBondPreset::IsOfStock, m_currentCode); record;
             record = table.Next()) {
            auto* bond = dynamic_cast<ConvertibleBondPreset*>(record);
            if (!bond)
                continue;
            MyStockInfo& row = addRow(bonds);
            row.symbol = row.bondId = bond->cbId;
            row.code = m_currentCode;
            row.name = bond->name + " " + bond->cbId;
            symbols.push_back(row.symbol);
        }
    }
    for (int32_t i = 0; i < kGroupCount && i < int32_t(m_groups.size()); ++i) {
        SetLabelText(m_groupNameLabels[i], m_groups[size_t(i)]->title);
        if (VCScrollBar* bar = m_groupScrollBars[i]) {
            const int32_t rowHeight = m_itemLabel ? m_itemLabel->Height : 0;
            const int32_t areaHeight = m_groupListPanels[i] ? m_groupListPanels[i]->Height : 0;
            // The scroll range is the height of the rows that does not fit. Ten rows of 20 in an
            // area of 150 leave 200 - 150 = 50; five rows give -50, which becomes 0, so there is
            // nothing to scroll.
            const int32_t range = int32_t(m_groups[size_t(i)]->rows.size()) * rowHeight - areaHeight;
            bar->Position = 0;
            bar->Max = range < 1 ? 0 : range;
        }
    }
    // Builds the symbol list as JSON text: symbols A and B give {"symbols":["A","B"]}, and no rows
    // give an empty array. Symbols go in without escaping, so they must hold no quotes or
    // backslashes. A stock in both the class and the group appears twice.
    m_matchListText = "{\"symbols\":[";
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0)
            m_matchListText += ",";
        m_matchListText += "\"" + symbols[i] + "\"";
    }
    m_matchListText += "]}";
    ShowWarrantFundsFlow();
    if (GameCenter* center = Center())
        center->RequestMatchList(symbols, 0, false, ClassName());
}

// Layout.

void ViewBrowseUI::FitBands(int32_t contentHeight)
{
    if (!m_bgPanel)
        return;
    if (m_vLinePanel)
        m_vLinePanel->Height = contentHeight;
    if (m_vSeperatePanel)
        m_vSeperatePanel->Height = contentHeight;
    const int32_t bgBottom = m_bgPanel->Top + m_bgPanel->Height;
    if (m_realTimePanel && m_fivePricePanel) {
        // The space below the chart's top, less the depth panel, is split in two. With the bottom
        // at 700, the top at 100 and a depth panel of 200, half is (700 - 100 - 200) / 2 = 200.
        const int32_t half = (bgBottom - m_realTimePanel->Top - m_fivePricePanel->Height) / 2;
        // The shift is measured from where the depth panel stands now: in that example it should
        // start at 300. If the panel carries the tag itself, a second call with the same size
        // shifts by 0.
        OffsetTaggedControls(kLowerHalfTag, 0, m_realTimePanel->Top + half - m_fivePricePanel->Top);
        // The time axis panel needs room under the chart: with a height of 20 the chart gets 180
        // of the 200. The limit at 0 keeps a very small window from giving a negative height.
        const int32_t chartHeight = std::max(0, half - (m_xPanel ? m_xPanel->Height : 0));
        m_realTimePanel->Height = chartHeight;
        if (m_volumePanel) {
            m_volumePanel->Height = chartHeight / 2;
            // The volume panel covers the lower half of the chart, with their bottom edges level.
            // The same rounded half is used for height and top, so an odd chart height leaves no
            // gap.
            m_volumePanel->Top = m_realTimePanel->Top + m_realTimePanel->Height - chartHeight / 2;
        }
    }
    if (m_detailList) {
        m_detailList->Height = std::max(0, bgBottom - m_detailList->Top);
        // The scroll bar's page is the visible height, so it has to follow each new list height.
        if (m_detailList->VScrollBar)
            m_detailList->VScrollBar->PageSize = m_detailList->Height;
    }
    // Header columns: the name takes a third of the strip, the numbers share
    // the rest (the rows' cells take the same widths).
    for (VCListBox* strip : m_groupListBoxes) {
        if (!strip)
            continue;
        const int32_t nameWidth = strip->Width / 3;
        const int32_t numberWidth = (strip->Width - nameWidth) / (kGroupColumns - 1);
        strip->ColumnWidths.assign(size_t(kGroupColumns), numberWidth);
        // The name column takes what the division leaves over, so the widths add up to the strip
        // exactly. With five columns in a strip of 400, the numbers get 267 / 4 = 66 each and the
        // name 400 - 264 = 136.
        strip->ColumnWidths[0] = strip->Width - numberWidth * (kGroupColumns - 1);
    }
    const int32_t bandHeight = (m_vLinePanel ? m_vLinePanel->Height : contentHeight) / kTimeBands;
    for (int32_t i = 0; i < kGroupCount; ++i) {
        // Integer division puts groups 0 and 1 in the first band, 2 and 3 in the second, 4 and 5
        // in the third. For a height of 600 the bands are 200 high, so group 3 starts 200 below
        // the panel's top.
        const int32_t bandTop = m_bgPanel->Top + (i / 2) * bandHeight;
        for (VisualComponent* c : { m_groupPanels[i], static_cast<VisualComponent*>(m_groupLabels[i]),
                                    static_cast<VisualComponent*>(m_groupNameLabels[i]) })
            if (c)
                MoveControl(c, c->Left, bandTop);
        if (m_groupPanels[i])
            m_groupPanels[i]->Height = bandHeight;
        const int32_t labelHeight = m_groupLabels[i] ? m_groupLabels[i]->Height : 0;
        // Within a band the label comes first, then the header strip, then the rows. y moves down
        // past the strip only if there is one, so the rows close up when it is missing.
        int32_t y = bandTop + labelHeight;
        if (VCListBox* strip = m_groupListBoxes[i]) {
            MoveControl(strip, strip->Left, y);
            y += strip->Height;
        }
        const int32_t stripHeight = m_groupListBoxes[i] ? m_groupListBoxes[i]->Height : 0;
        // What the label and the strip leave of the band; rows and scroll bar get the same height.
        // In a band of 200 with a label of 20 and a strip of 25 that is 155.
        const int32_t areaHeight = std::max(0, bandHeight - labelHeight - stripHeight);
        for (VisualComponent* c : { m_groupListPanels[i], static_cast<VisualComponent*>(m_groupScrollBars[i]) })
            if (c) {
                MoveControl(c, c->Left, y);
                c->Height = areaHeight;
            }
    }
    if (m_mainViewer)
        m_mainViewer->UpdateDocument(false, 0);
    // These come last because the chart and its panels now have their final size.
    PlaceLimitMark();
    BuildTimeLabels(false);
    LayoutAxes();
}

void ViewBrowseUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    // The background panel is fitted first, since the client area and the bands are both sized
    // from it.
    FitHeightToFrame(*m_bgPanel);
    FitClientTo(*m_bgPanel);
    FitBands(m_bgPanel->Height);
}

// The detached window.

void ViewBrowseIndependentUI::OnShow(bool visible)
{
    if (!ShowOrHide(visible))
        return;
    // The detached window does without the plus button and, unlike the page, leaves the main
    // frame's title buttons alone.
    SetControlVisible(m_plusButton, false);
    ResetShownData(kLoadingText);
}

void ViewBrowseIndependentUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // The window's new size has to reach the background panel first, as FitToFrame takes its
    // height from there.
    FillDetachedWindow(*this, width, height, m_bgPanel);
    FitToFrame();
}

void ViewBrowseIndependentUI::FitToFrame()
{
    // Uses the panel's height as it is. The page's version would fit it to the main frame, which
    // has no say over a detached window.
    if (m_bgPanel)
        FitBands(m_bgPanel->Height);
}

// Registration.

void RegisterBrowseScreens()
{
    RegisterPageMaker("ViewBrowseUI", []() -> CustomUI* { return new ViewBrowseUI(); });
    // A detached screen is described by two functions: create makes a new window for a stock, and
    // update puts another stock into a window that exists. Both get the code list as one text with
    // commas.
    GameContext::DetachedScreenKind kind;
    kind.className = "ViewBrowseIndependentUI";
    kind.create = [](const std::string& code, const std::string& codeList) -> CustomUI* {
        auto* screen = new ViewBrowseIndependentUI();
        if (!screen->Create(false))
            return nullptr; // released to its manager
        screen->SetVisible(true);
        screen->SetStocks(code, SplitBrowseCodes(codeList));
        return screen;
    };
    kind.update = [](UI* screen, const std::string& code, const std::string& codeList) {
        // Goes through the base class, as SetStocks is all that is needed; a screen of another
        // type is left untouched.
        if (auto* browse = dynamic_cast<ViewBrowseUI*>(screen))
            browse->SetStocks(code, SplitBrowseCodes(codeList));
    };
    GameContext::RegisterDetachedScreen(GameContext::DetachedBrowse, std::move(kind));
}
