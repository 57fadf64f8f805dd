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

#include <functional>

namespace {

constexpr float kChainNextFrame = 0.001f;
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
    RefMutexLock lock(list.mutex());
    return list.Key() == code && list.Count() >= minimum;
}

} // namespace

void AnalyseQMInductionUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    RunChain(seconds);
}

void AnalyseQMInductionUI::RunChain(float dt)
{
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    const std::string tag = ClassName();
    if (!code.empty()) {
        if (reloadTimer > 0) {
            reloadTimer -= dt;
            if (reloadTimer > 0)
                return;
            reloadTimer = 0;
            ClearSummary();
            // The trigger list is the shown code's, an ETF's too: reselecting
            // the tab drops the last code's rows and asks for this one's.
            const int32_t tab = triggerTab == 1 ? 1 : 0;
            triggerTab = -1;
            SelectTriggerTab(m_funcButtons[tab]);
            if (quomira::IsEtfCode(code)) {
                etfTimer = kChainNextFrame;
                return;
            }
            quomTimer = kChainNextFrame;
            monthlyRevenueTimer = dividendTimer = performanceTimer = performanceSumTimer = 0;
            dailyKTimer = weeklyKTimer = monthlyKTimer = capexTimer = shareholderTimer = basicsTimer = etfTimer = 0;
            return;
        }
        if (!center)
            return;
        // One step: present moves the chain on within this update, absent
        // sends the request whose reply arms the next step.
        struct Step {
            float* timer;
            float* next;
            std::function<bool()> present;
            std::function<void()> request;
        };
        const Step steps[] = {
            { &quomTimer, &dailyKTimer, [&] { return bool(center->quomStocks.FindByName(code)); },
              [&] { center->RequestQuomStock(code, true); } },
            { &dailyKTimer, &weeklyKTimer,
              [&] { return HeldFor(center->dailyKLine, code, kChainEnoughDailyBars + 1); },
              [&] { center->RequestDailyKLine(code, kChainRows, true, false, tag); } },
            { &weeklyKTimer, &monthlyKTimer, [&] { return HeldFor(center->weeklyKLine, code); },
              [&] { center->RequestWeeklyKLine(code, kChainRows, true, false, tag); } },
            { &monthlyKTimer, &monthlyRevenueTimer, [&] { return HeldFor(center->monthlyKLine, code); },
              [&] { center->RequestMonthlyKLine(code, kChainRows, true, false, tag); } },
            { &monthlyRevenueTimer, &dividendTimer, [&] { return HeldFor(center->monthlyRevenues, code); },
              [&] { center->RequestMonthlyRevenue(code, kChainRows, true, tag); } },
            { &dividendTimer, &performanceTimer, [&] { return HeldFor(center->seasonDividends, code); },
              [&] { center->RequestSeasonDividend(code, kChainShortRows, true, tag); } },
            { &performanceTimer, &performanceSumTimer, [&] { return HeldFor(center->performance, code); },
              [&] { center->RequestPerformance(code, kChainRows, true, tag); } },
            { &performanceSumTimer, &capexTimer, [&] { return HeldFor(center->performanceSums, code); },
              [&] { center->RequestPerformanceSum(code, kChainShortRows, true, tag); } },
            { &capexTimer, &shareholderTimer, [&] { return HeldFor(center->capitalExpenditures, code); },
              [&] { center->RequestCapitalExpenditure(code, true, tag); } },
            { &shareholderTimer, &basicsTimer,
              [&] {
                  RefMutexLock lock(center->shareHolders.mutex());
                  RefPtr<GameCenter::ShareHolder> first = center->shareHolders.At(0);
                  return center->shareHolders.Key() == code && first && !first->altCell4.empty();
              },
              [&] { center->RequestShareHolders(code, true, tag); } },
        };
        for (const Step& step : steps) {
            if (*step.timer <= 0)
                continue;
            *step.timer -= dt;
            if (*step.timer > 0)
                continue;
            *step.timer = 0;
            if (step.present())
                *step.next = step.timer == &dailyKTimer ? kChainNextFrame : dt;
            else
                step.request();
        }
        if (basicsTimer > 0) {
            basicsTimer -= dt;
            if (basicsTimer <= 0) {
                basicsTimer = 0;
                if (quomira::IsEtfCode(code) || HeldFor(center->basics, code))
                    Refresh();
                else
                    center->RequestBasicData(code, kChainRows, true, tag);
            }
        }
    }
    if (etfTimer > 0) {
        etfTimer -= dt;
        if (etfTimer <= 0) {
            etfTimer = 0;
            if (center && HeldFor(center->etfShareHoldings, code))
                Refresh();
            else if (center)
                center->RequestEtfShareHolding(code, kChainEtfRows, tag, true);
        }
    }
}

// The common answer to a reply: 401 asks for a token, another failure shows
// its error and stops the chain; success arms `next`.
void AnalyseQMInductionUI::ReplyArms(int32_t result, float& next, bool& handled)
{
    handled = true;
    if (result == kChainUnauthorised) {
        if (GameCenter* center = CurrentCenter())
            center->RequestDataToken(true, std::string());
        return;
    }
    if (result != 0) {
        ShowErrorCode(result);
        return;
    }
    next = kChainNextFrame;
}

void AnalyseQMInductionUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    float unused = 0;
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        HideViews();
        ClearSummary();
        screen_kit::ClearViewers({ m_titleViewer, m_basicViewer });
        reloadTimer = kChainNextFrame;
        if (CurrentCode().empty()) {
            ShowControl(m_noneLabel, true);
            ShowControl(m_noneLabel2, true);
        }
        break;
    case ViewPageframeUI::MsgQuoteRefreshed: UpdateBandLevels(); break;
    case GameCenter::kKLineMessage:
        switch (message.p2) {
        case GameCenter::kDailyPeriod: ReplyArms(result, weeklyKTimer, handled); break;
        case GameCenter::kWeeklyPeriod: ReplyArms(result, monthlyKTimer, handled); break;
        case GameCenter::kMonthlyPeriod: ReplyArms(result, monthlyRevenueTimer, handled); break;
        default: ReplyArms(result, unused, handled); break;
        }
        break;
    case kChainRevenueAlias:
    case GameCenter::kMonthlyRevenueMessage: ReplyArms(result, dividendTimer, handled); break;
    case GameCenter::kSeasonDividendMessage: ReplyArms(result, performanceTimer, handled); break;
    case GameCenter::kPerformanceMessage: ReplyArms(result, performanceSumTimer, handled); break;
    case GameCenter::kPerformanceSumMessage: ReplyArms(result, capexTimer, handled); break;
    case GameCenter::kCapitalExpenditureMessage: ReplyArms(result, shareholderTimer, handled); break;
    case GameCenter::kShareHoldersMessage: ReplyArms(result, basicsTimer, handled); break;
    case GameCenter::kBasicDataMessage:
    case GameCenter::kEtfShareHoldingMessage:
        ReplyArms(result, unused, handled);
        if (result == 0)
            Refresh();
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0) {
            dailyKTimer = kChainNextFrame;
            monthlyRevenueTimer = dividendTimer = performanceTimer = performanceSumTimer = 0;
            weeklyKTimer = monthlyKTimer = capexTimer = 0;
        }
        break;
    case kChainHistoryMessage:
        handled = true;
        if (result != 0)
            ShowErrorCode(result);
        else
            BuildHistoryRows();
        break;
    case kChainQuomStockMessage:
        handled = true;
        if (result != 0)
            ShowErrorCode(result);
        else
            dailyKTimer = kChainNextFrame;
        break;
    case UIMessageId::DailyReset: reloadTimer = kChainNextFrame; break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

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
    if (quomira::IsEtfCode(code)) {
        BuildEtfSummary();
        return;
    }
    if (!HeldFor(center->performance, code) || !HeldFor(center->monthlyRevenues, code) ||
        !HeldFor(center->seasonDividends, code) || !HeldFor(center->basics, code)) {
        ShowControl(m_noneLabel, true);
        return;
    }
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_scrollBar), static_cast<VisualComponent*>(m_scrollBar0),
                                m_stateListPanel, m_introductPanel })
        ShowControl(c, true);
    if (RefPtr<GameCenter::QuomStock> stock = center->quomStocks.FindByName(code)) {
        for (int32_t k = 0; k < 5; ++k) {
            peBandPrices[k] = stock->PE[k];
            bookBandPrices[k] = stock->net_worth_ratio[k];
        }
    } else {
        for (int32_t k = 0; k < 5; ++k)
            peBandPrices[k] = bookBandPrices[k] = 0;
    }
    UpdateBandLevels();
    BuildStockSummary();
    FillBadges();
    BuildStateTopics();
}
