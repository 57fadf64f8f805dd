// The Quomira summary's loading chain: one data set after the other for the
// shown stock, the replies that move it on, and the rebuild at its end.
#include "screens/quomira/AnalyseQMInductionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

namespace {

constexpr int32_t kChainRows = 999;
constexpr int32_t kChainShortRows = 99;
constexpr int32_t kChainEtfRows = 1;
constexpr size_t kChainEnoughDailyBars = 30;
constexpr int32_t kChainUnauthorised = 401;
constexpr int32_t kChainRevenueAlias = 163;
constexpr int32_t kChainHistoryMessage = 303;
constexpr int32_t kChainQuomStockMessage = 304;

// Whether a per-stock list holds data of `code` (its key) with at least
// `minimum` records.
template<typename T>
bool HeldFor(const RecordList<T>& list, const std::string& code, size_t minimum = 1)
{
    // Key and count are read under one lock, so that a reply filling the list in between cannot
    // pair the old key with the new count.
    RefMutexLock lock(list.mutex());
    return list.Key() == code && list.Count() >= minimum;
}

// Whether the data center holds what `step` asks for, for `code`.
bool StockStepHeld(AnalyseQMInductionUI::StockStep step, GameCenter& center, const std::string& code)
{
    switch (step) {
    case AnalyseQMInductionUI::QuomStep: return bool(center.quomStocks.FindByName(code));
    // The bound is exclusive: 30 daily bars still count as missing, 31 are enough.
    case AnalyseQMInductionUI::DailyKStep: return HeldFor(center.dailyKLine, code, kChainEnoughDailyBars + 1);
    case AnalyseQMInductionUI::WeeklyKStep: return HeldFor(center.weeklyKLine, code);
    case AnalyseQMInductionUI::MonthlyKStep: return HeldFor(center.monthlyKLine, code);
    case AnalyseQMInductionUI::RevenueStep: return HeldFor(center.monthlyRevenues, code);
    case AnalyseQMInductionUI::DividendStep: return HeldFor(center.seasonDividends, code);
    case AnalyseQMInductionUI::PerformanceStep: return HeldFor(center.performance, code);
    case AnalyseQMInductionUI::PerformanceSumStep: return HeldFor(center.performanceSums, code);
    case AnalyseQMInductionUI::CapexStep: return HeldFor(center.capitalExpenditures, code);
    case AnalyseQMInductionUI::ShareholderStep: {
        // The key alone is not enough here: the first record must also carry altCell4. A list of
        // the right code without that text counts as missing and is asked for again. The lock
        // spans the key and the record.
        RefMutexLock lock(center.shareHolders.mutex());
        RefPtr<GameCenter::ShareHolder> first = center.shareHolders.At(0);
        return center.shareHolders.Key() == code && first && !first->altCell4.empty();
    }
    // A fund code counts as held, so the last step never asks for basics on its behalf.
    case AnalyseQMInductionUI::BasicsStep: return quomira::IsEtfCode(code) || HeldFor(center.basics, code);
    }
    return false;
}

} // namespace

// Gives the four chains their steps. The closures capture `this`, so the chains must not run them
// after the screen is gone. The rows of stockChain must stay in the order of StockStep, because
// its enumerators are used as step indexes in Start, Arm, Stop and the reply handling.
void AnalyseQMInductionUI::SetChainSteps()
{
    reloadChain.SetSteps({ { 0, [this] { return Reload(); }, RequestChain::kNone } });
    auto step = [this](StockStep which, int32_t reply) {
        return RequestChain::Step { reply, [this, which] { return AskStockStep(which); } };
    };
    // The K-line steps share their reply message; OnMessage tells them apart
    // by the period.
    stockChain.SetSteps({
        step(QuomStep, kChainQuomStockMessage),
        step(DailyKStep, GameCenter::kKLineMessage),
        step(WeeklyKStep, GameCenter::kKLineMessage),
        step(MonthlyKStep, GameCenter::kKLineMessage),
        step(RevenueStep, GameCenter::kMonthlyRevenueMessage),
        step(DividendStep, GameCenter::kSeasonDividendMessage),
        step(PerformanceStep, GameCenter::kPerformanceMessage),
        step(PerformanceSumStep, GameCenter::kPerformanceSumMessage),
        step(CapexStep, GameCenter::kCapitalExpenditureMessage),
        step(ShareholderStep, GameCenter::kShareHoldersMessage),
        { GameCenter::kBasicDataMessage, [this] { return AskStockStep(BasicsStep); }, RequestChain::kNone },
    });
    etfChain.SetSteps({ { GameCenter::kEtfShareHoldingMessage, [this] { return AskEtfHoldings(); },
                          RequestChain::kNone } });
    historyAsk.SetSteps({ { kChainHistoryMessage,
                            [this] {
                                GameCenter* center = CurrentCenter();
                                const std::string code = CurrentCode();
                                // A negative historyType asks for the stock's own history, any
                                // other value for the history of that type. Without a center or a
                                // code, or when the request returns false, the step ends instead
                                // of waiting for a reply.
                                const bool sent = center && !code.empty() &&
                                                  (historyType < 0
                                                       ? center->RequestQuomStockHistory(code, false, ClassName())
                                                       : center->RequestQuomHistory(historyType, code, false,
                                                                                    ClassName()));
                                return sent ? RequestChain::Outcome::Asked : RequestChain::Outcome::Ended;
                            },
                            RequestChain::kNone } });
    // These three chains wait for replies that can fail. reloadChain is left out, since its step
    // works locally and ends at once.
    stockChain.RetryFailures();
    etfChain.RetryFailures();
    historyAsk.RetryFailures();
}

void AnalyseQMInductionUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // A fund's holdings run down even without a code; the rest needs one.
    if (!CurrentCode().empty()) {
        // While a reload is pending nothing else advances, the fund chain included. Otherwise a
        // step could run for the new code before Reload has cleared the summary and chosen the
        // chain. With an empty code the reload stays armed until a code appears.
        if (reloadChain.Armed(0)) {
            reloadChain.Update(seconds);
            return;
        }
        // AskStockStep uses the center without a null test and relies on this check.
        if (!CurrentCenter())
            return;
        stockChain.Update(seconds);
        historyAsk.Update(seconds);
    }
    etfChain.Update(seconds);
}

// Runs from Update, not from the message that armed it. It clears the summary, selects the trigger
// tab anew, and then takes either the fund path or the stock path by the shown code.
RequestChain::Outcome AnalyseQMInductionUI::Reload()
{
    ClearSummary();
    // The trigger list is the shown code's, an ETF's too: reselecting the
    // tab drops the last code's rows and asks for this one's.
    const int32_t tab = triggerTab == 1 ? 1 : 0;
    // The tab has to be saved first, because -1 overwrites it. Any value other than 1, including
    // an earlier -1, becomes tab 0, so the index into m_funcButtons is 0 or 1.
    triggerTab = -1;
    SelectTriggerTab(m_funcButtons[tab]);
    if (quomira::IsEtfCode(CurrentCode())) {
        etfChain.Arm(0);
    } else {
        // A stock starts at its first step, and the fund chain is stopped so that a pending
        // request for the last shown fund does not run on.
        stockChain.Start(QuomStep);
        etfChain.Stop();
    }
    return RequestChain::Outcome::Ended;
}

// Called by stockChain when a step is due. With daily and weekly bars held and monthly bars
// missing, the first two steps return Ready, the third sends its request and returns Asked, and
// the chain then waits for that reply in OnMessage.
RequestChain::Outcome AnalyseQMInductionUI::AskStockStep(StockStep step)
{
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    const std::string tag = ClassName();
    // Present passes on within this update, absent sends the request whose
    // reply arms the next step; the basics end the chain with the summary.
    if (StockStepHeld(step, *center, code)) {
        if (step != BasicsStep)
            return RequestChain::Outcome::Ready;
        Refresh();
        return RequestChain::Outcome::Ended;
    }
    switch (step) {
    case QuomStep: center->RequestQuomStock(code, true); break;
    case DailyKStep: center->RequestDailyKLine(code, kChainRows, true, false, tag); break;
    case WeeklyKStep: center->RequestWeeklyKLine(code, kChainRows, true, false, tag); break;
    case MonthlyKStep: center->RequestMonthlyKLine(code, kChainRows, true, false, tag); break;
    case RevenueStep: center->RequestMonthlyRevenue(code, kChainRows, true, tag); break;
    case DividendStep: center->RequestSeasonDividend(code, kChainShortRows, true, tag); break;
    case PerformanceStep: center->RequestPerformance(code, kChainRows, true, tag); break;
    case PerformanceSumStep: center->RequestPerformanceSum(code, kChainShortRows, true, tag); break;
    case CapexStep: center->RequestCapitalExpenditure(code, true, tag); break;
    case ShareholderStep: center->RequestShareHolders(code, true, tag); break;
    case BasicsStep: center->RequestBasicData(code, kChainRows, true, tag); break;
    }
    return RequestChain::Outcome::Asked;
}

RequestChain::Outcome AnalyseQMInductionUI::AskEtfHoldings()
{
    GameCenter* center = CurrentCenter();
    // Needed here, unlike in AskStockStep: with an empty code Update reaches the fund chain
    // without having looked at the center.
    if (!center)
        return RequestChain::Outcome::Ended;
    const std::string code = CurrentCode();
    // Holdings already in the data center lead straight to the rebuild. After a request, the
    // rebuild comes from the reply in OnMessage instead.
    if (HeldFor(center->etfShareHoldings, code)) {
        Refresh();
        return RequestChain::Outcome::Ended;
    }
    center->RequestEtfShareHolding(code, kChainEtfRows, ClassName(), true);
    return RequestChain::Outcome::Asked;
}

// Routes replies to the chain step they answer. A hidden screen returns before the base class as
// well, and leaves `handled` as it was. p1 carries the result, where 0 is success; for K-lines p2
// carries the period.
void AnalyseQMInductionUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // The common answer to a reply: 401 asks for a token, another failure
    // shows its error the first time and is asked again after a while;
    // success arms the step after `answered`.
    auto reply = [&](RequestChain& chain, size_t answered) {
        handled = true;
        if (result == kChainUnauthorised) {
            // The refused step does not repeat itself from here. The token's arrival, handled
            // below under kDataTokenMessage, sets the stock chain going again.
            chain.Refused(answered);
            if (GameCenter* center = CurrentCenter())
                center->RequestDataToken(true, std::string());
        } else if (result != 0) {
            if (chain.Failed(answered, result))
                ShowErrorCode(result);
        } else {
            chain.ReplyTo(answered, result);
        }
    };
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        HideViews();
        ClearSummary();
        screen_kit::ClearViewers({ m_titleViewer, m_basicViewer });
        // This only arms the reload; the work follows in Update. Since Update skips the reload
        // without a code, the two empty labels are shown here for that case. `handled` is not set,
        // so the base class can see the message too.
        reloadChain.Start();
        if (CurrentCode().empty()) {
            ShowControl(m_noneLabel, true);
            ShowControl(m_noneLabel2, true);
        }
        break;
    case ViewPageframeUI::MsgQuoteRefreshed: UpdateBandLevels(); break;
    case GameCenter::kKLineMessage:
        switch (message.p2) {
        case GameCenter::kDailyPeriod: reply(stockChain, DailyKStep); break;
        case GameCenter::kWeeklyPeriod: reply(stockChain, WeeklyKStep); break;
        case GameCenter::kMonthlyPeriod: reply(stockChain, MonthlyKStep); break;
        // A period other than these three is marked as handled, but credited to no step.
        default: reply(stockChain, RequestChain::kNone); break;
        }
        break;
    case kChainRevenueAlias:
    case GameCenter::kMonthlyRevenueMessage: reply(stockChain, RevenueStep); break;
    case GameCenter::kSeasonDividendMessage: reply(stockChain, DividendStep); break;
    case GameCenter::kPerformanceMessage: reply(stockChain, PerformanceStep); break;
    case GameCenter::kPerformanceSumMessage: reply(stockChain, PerformanceSumStep); break;
    case GameCenter::kCapitalExpenditureMessage: reply(stockChain, CapexStep); break;
    case GameCenter::kShareHoldersMessage: reply(stockChain, ShareholderStep); break;
    case GameCenter::kBasicDataMessage:
        // The basics are the last step, so no later step would rebuild the summary. A successful
        // reply has to call Refresh itself, and the fund holdings below do the same.
        reply(stockChain, BasicsStep);
        if (result == 0)
            Refresh();
        break;
    case GameCenter::kEtfShareHoldingMessage:
        reply(etfChain, 0);
        if (result == 0)
            Refresh();
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0) {
            // The stock selection, the holders and the basics stay as they are.
            for (size_t step = WeeklyKStep; step <= CapexStep; ++step)
                stockChain.Stop(step);
            // Restarting at the daily bars does not load everything again: steps whose data is
            // held pass as Ready. If the revenue step was refused, the three K-line steps go by
            // and the revenue is the first request sent with the new token.
            stockChain.Arm(DailyKStep);
        }
        break;
    case kChainHistoryMessage:
        handled = true;
        // The history and stock-selection replies do not go through `reply`: a 401 counts as an
        // ordinary failure here and asks for no token.
        if (result != 0) {
            if (historyAsk.Failed(0, result))
                ShowErrorCode(result);
        } else {
            historyAsk.ReplyTo(0, 0);
            BuildHistoryRows();
        }
        break;
    case kChainQuomStockMessage:
        handled = true;
        if (result == 0)
            stockChain.ReplyTo(QuomStep, result);
        else if (stockChain.Failed(QuomStep, result))
            ShowErrorCode(result);
        break;
    // Starts the same reload as a newly shown stock, but leaves the current views up until Update
    // runs it.
    case UIMessageId::DailyReset: reloadChain.Start(); break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// Rebuilds the whole summary from what the data center holds, and sends no request itself. It may
// be called at any stage of loading: with too little data it shows the empty label and returns.
void AnalyseQMInductionUI::Refresh()
{
    // The trigger list keeps its own empty label.
    const bool noTriggers = m_noneLabel2 && m_noneLabel2->Visible;
    HideViews();
    ShowControl(m_noneLabel2, noTriggers);
    ClearSummary();
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    if (!center || code.empty()) {
        ShowControl(m_noneLabel, true);
        return;
    }
    // Funds branch off before the test below, which asks for reports that the fund chain does not
    // load.
    if (quomira::IsEtfCode(code)) {
        BuildEtfSummary();
        return;
    }
    // These four lists are the minimum for a stock. K-lines, shareholders and capital expenditure
    // are not tested, so the parts built below must cope without them.
    if (!HeldFor(center->performance, code) || !HeldFor(center->monthlyRevenues, code) ||
        !HeldFor(center->seasonDividends, code) || !HeldFor(center->basics, code)) {
        ShowControl(m_noneLabel, true);
        return;
    }
    // The braced list needs a single element type, hence the casts of the scroll bars to the base
    // class.
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_scrollBar), static_cast<VisualComponent*>(m_scrollBar0),
                                m_stateListPanel, m_introductPanel })
        ShowControl(c, true);
    if (RefPtr<GameCenter::QuomStock> stock = center->quomStocks.FindByName(code)) {
        for (int32_t k = 0; k < 5; ++k) {
            peBandPrices[k] = stock->PE[k];
            bookBandPrices[k] = stock->net_worth_ratio[k];
        }
    } else {
        // Zeros replace the five prices of both bands, so that those of the stock shown before do
        // not stay.
        for (int32_t k = 0; k < 5; ++k)
            peBandPrices[k] = bookBandPrices[k] = 0;
    }
    // The band prices must be in place before this call. On a refreshed quote OnMessage repeats
    // just this call, without filling the arrays again.
    UpdateBandLevels();
    BuildStockSummary();
    FillBadges();
    BuildStateTopics();
}
