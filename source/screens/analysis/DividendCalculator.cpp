// The dividend-reinvestment calculator: the plan's rules, its controls,
// requests and replies, and the result panels and lists.
#include "screens/analysis/MainForceScreens.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "engine/text/TextParse.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/analysis/ListStep.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ChipsDataToken.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/UIMessage.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace dividend_calc {

constexpr int32_t kUnauthorised = 401;
// Seconds to wait before the chain's first request, and again after the bars' reply before the
// dividend step.
constexpr float kBarDelay = 0.1f;
constexpr int32_t kRequestBars = 999;
constexpr int32_t kRequestDividends = 99;
constexpr int32_t kAmountErrorText = 1074;
constexpr int32_t kIntText = 16;
constexpr int32_t kFloatText = 9;
constexpr int32_t kYearsText = 10;
constexpr int32_t kPercentText = 70;
// First of a run of consecutive text ids: Compute adds the horizon index, so 3701 labels index 0
// and 3703 labels index 2.
constexpr int32_t kHorizonText = 3701;
constexpr int32_t kYearCountText = 8128;
constexpr int32_t kMonthCountText = 8129;
constexpr int32_t kMonths = 12;
// Percent limits behind the result labels. The total return counts as good above 50 and poor below
// 0; the yearly return counts as good above 18 and poor below 5. A value exactly on a limit gets
// neither mark.
constexpr int32_t kGoodRate = 50;
constexpr int32_t kGoodAnnual = 18;
constexpr int32_t kPoorAnnual = 5;
const char* const kErrorTitle = "err";
const char* const kNoRate = "-";
const VCColor kRise { 0.882f, 0.231f, 0.231f, 1 };
const VCColor kFall { 0.192f, 0.663f, 0.192f, 1 };
const VCColor kWhite { 1, 1, 1, 1 };
const VCColor kCellLine { 0.3f, 0.3f, 0.3f, 1 };

// Years clamped to the three horizons the totals have room for.
int32_t ClampYears(int32_t years) { return std::max(1, std::min(years, DividendPlan::kHorizons)); }

// A rate that could not be worked out arrives as NAN and becomes a dash. With plusSign, a positive
// rate gets a leading "+", which SignedTextColour needs to paint it in the rise colour.
std::string RateText(double rate, bool plusSign)
{
    if (!std::isfinite(rate))
        return kNoRate;
    return (plusSign && rate > 0 ? "+" : "") + GetText(kPercentText, rate);
}

// A non-finite value is written as zero here, unlike in RateText, so an amount panel shows an
// amount in every case.
std::string AmountText(double value, bool plus)
{
    std::string out;
    FormatAmountWithUnit(out, 2, plus, std::isfinite(value) ? value : 0.0);
    return out;
}

// Picks the colour from the first character alone, not from a number. A positive value written
// without its plus sign therefore comes out white, which is how the unsigned totals stay neutral.
const VCColor& SignedTextColour(const std::string& text)
{
    if (!text.empty() && text[0] == '-')
        return kFall;
    if (!text.empty() && text[0] == '+')
        return kRise;
    return kWhite;
}

} // namespace dividend_calc


// Sets up the request chain: daily bars first, then dividends. The steps use CurrentCenter()
// without a null check, so requests.Update must stay behind the check in Update.
AnalyseCalculateUI::AnalyseCalculateUI(ViewPageframeUI* owner) : CustomUI("AnalyseCalculateUI"), pageFrame(owner)
{
    // Update runs the steps only with a stock and a data center.
    requests.SetSteps({
        ListStep(
            [this] {
                // The data center holds one list that other stocks may have filled, so the key
                // must match as well as the count. An empty list counts as not loaded and is asked
                // for again.
                GameCenter* center = CurrentCenter();
                return center->dailyKLine.Key() == CurrentCode() && center->dailyKLine.Count() > 0;
            },
            [this] {
                CurrentCenter()->RequestDailyKLine(CurrentCode(), dividend_calc::kRequestBars, true, false,
                                                   std::string());
            },
            {}, dividend_calc::kBarDelay),
        ListStep(
            [this] {
                GameCenter* center = CurrentCenter();
                return center->seasonDividends.Key() == CurrentCode() && center->seasonDividends.Count() > 0;
            },
            [this] {
                CurrentCenter()->RequestSeasonDividend(CurrentCode(), dividend_calc::kRequestDividends, false,
                                                       std::string());
            },
            [this] { Compute(); }),
    });
    requests.RetryFailures();
}

AnalyseCalculateUI::~AnalyseCalculateUI() = default;

VisualComponent* AnalyseCalculateUI::Control(const std::string& name) { return FindControl(*this, name); }

GameCenter* AnalyseCalculateUI::CurrentCenter() const { return screen_kit::WindowCenter(); }

// Without a page frame the code is empty, which Update and Compute both treat as no stock
// selected.
std::string AnalyseCalculateUI::CurrentCode() const { return pageFrame ? pageFrame->CurrentCode() : std::string(); }

// Adds a payout to the first purchase dated strictly after the payment date, so rows must be
// sorted oldest first. With purchases on 20240606 and 20240806, a payout of 0.5 on 100 shares paid
// on 20240710 puts 50 into the August row. If no purchase follows, the cash stays unspent and 0 is
// returned, so the caller does not count it as reinvested.
float AnalyseCalculateUI::AddReinvestment(int32_t paymentDate, std::vector<PurchaseRow>& rows, float amount,
                                          float shares)
{
    for (PurchaseRow& row : rows)
        if (row.date > paymentDate) {
            const float cash = amount * shares;
            row.reinvestCash += cash;
            return cash;
        }
    return 0;
}

// Simulates buying for a fixed amount once a month, first without reinvestment and then with it
// for each horizon. Bars must come oldest first, because the target date only moves forward. Dates
// are yyyymmdd integers compared as plain numbers, and close is the price at which all holdings
// are valued.
DividendPlan AnalyseCalculateUI::RunPlan(const std::vector<DividendBar>& bars,
                                         const std::vector<DividendEvent>& events, double amount, int32_t day,
                                         int32_t years, float close)
{
    DividendPlan plan;
    years = dividend_calc::ClampYears(years);
    std::vector<std::array<std::string, 4>> groups; // oldest first
    int32_t y = 0, m = 0, target = 0;
    for (const DividendBar& bar : bars) {
        const int32_t d = bar.date;
        // A bar without a usable date or price buys nothing (and would
        // never set the first target).
        if (d / 10000 <= 0 || (d % 10000) / 100 <= 0 || !(bar.close > 0) || !std::isfinite(bar.close))
            continue;
        // The first usable bar sets the starting month. If it is already past the buying day,
        // buying starts a month later: a first bar of 20240115 with day 6 gives the target
        // 20240206. A December start rolls over to January of the next year.
        if (y <= 0 && m <= 0) {
            y = d / 10000;
            m = (d % 10000) / 100;
            target = y * 10000 + m * 100 + day;
            if (d > target) {
                if (d % 10000 >= 1200) {
                    y += 1;
                    m = 1;
                } else {
                    m += 1;
                }
                target = y * 10000 + m * 100 + day;
            }
        }
        // The purchase falls on the first bar on or after the target, so holidays need no special
        // handling. Nor do impossible dates: day 31 gives 20240231 for February, which the first
        // bar of March satisfies.
        if (d < target)
            continue;
        PurchaseRow row;
        row.date = d;
        row.price = bar.close;
        // Percent change from this purchase to the latest close: bought at 100 with a close of 120
        // gives 20.
        row.change = (close - bar.close) / bar.close * 100;
        // Shares are fractional, so the whole amount is spent: 5000 at 100 buys 50 shares, and a
        // close of 120 makes the gain 1000.
        const float shares = float(amount / double(bar.close));
        row.gain = (close - bar.close) * shares;
        std::string price;
        FormatPrice(price, bar.close);
        // The order of these four texts is the column order of the purchase list: date, price,
        // gain, change. PaintPurchaseCell finds the gain by that position.
        groups.push_back({ GetText(dividend_calc::kIntText, d), price, GetText(dividend_calc::kFloatText, double(row.gain)),
                           GetText(dividend_calc::kPercentText, double(row.change)) });
        plan.rows.push_back(row);
        // The next target is counted from the month of the current target, not from the bar's
        // date, so a purchase delayed into the next month does not shift the schedule. After
        // 20241206 comes 20250106.
        if (m >= dividend_calc::kMonths) {
            m = 1;
            y += 1;
        } else {
            m += 1;
        }
        target = y * 10000 + m * 100 + day;
    }
    // Keeps the newest twelve purchases per year asked for, so 36 for three years. The rows and
    // their texts run in parallel and must be cut by the same amount.
    const size_t keep = size_t(years) * dividend_calc::kMonths;
    if (plan.rows.size() > keep) {
        plan.rows.erase(plan.rows.begin(), plan.rows.end() - std::ptrdiff_t(keep));
        groups.erase(groups.begin(), groups.end() - std::ptrdiff_t(keep));
    }
    plan.texts.reserve(groups.size() * 4);
    // The list shows the newest purchase first, while plan.rows stays oldest first for the
    // calculations below. The texts are moved out, so groups must not be read after this loop.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        for (std::string& text : *it)
            plan.texts.push_back(std::move(text));

    // Totals without reinvestment. A purchase earns only payouts whose entitlement date is
    // strictly later than its own date; buying on the entitlement day itself earns nothing.
    for (const PurchaseRow& row : plan.rows) {
        const float s = float(amount / double(row.price));
        float entitled = 0;
        for (const DividendEvent& e : events)
            if (e.entitlementDate > row.date)
                entitled += e.amountPerShare;
        // The sum is cut to a whole number after each addition, so two purchases of 1000.5 give
        // 2000.
        plan.invested = int32_t(double(plan.invested) + amount);
        plan.gains += row.gain;
        plan.shares += s;
        plan.dividends += entitled * s;
    }
    // Each horizon is a fresh run over the newest 12, 24 or 36 purchases. The reinvested cash is
    // cleared first, because AddReinvestment adds to what is there and the previous horizon would
    // otherwise leak in.
    for (int32_t t = 0; t < years; ++t) {
        for (PurchaseRow& row : plan.rows)
            row.reinvestCash = 0;
        const size_t span = std::min(plan.rows.size(), size_t(t + 1) * dividend_calc::kMonths);
        // Rows go oldest to newest so that a payout handed on to a later purchase is already in
        // that row's reinvestCash when its shares are computed.
        for (size_t i = plan.rows.size() - span; i < plan.rows.size(); ++i) {
            float e = 0, f = 0;
            // Shares bought with the monthly amount plus the payouts received so far: (50 + 5000)
            // / 101 gives 50 shares. These larger holdings earn later payouts in turn, which is
            // where the compounding comes from.
            const float g = float((double(plan.rows[i].reinvestCash) + amount) / double(plan.rows[i].price));
            const int32_t date = plan.rows[i].date;
            for (const DividendEvent& ev : events)
                if (ev.entitlementDate > date) {
                    e += ev.amountPerShare;
                    f += AddReinvestment(ev.paymentDate, plan.rows, ev.amountPerShare, g);
                }
            // Counts the monthly amount alone. Reinvested cash is a return, so adding it here
            // would lower the rates computed from this sum.
            plan.horizonInvested[t] = int32_t(double(plan.horizonInvested[t]) + amount);
            // entitled holds every payout earned, while reinvested holds just the part that found
            // a later purchase. Compute uses the first for the horizon rates and the second for
            // the yearly rate.
            plan.entitled[t] += e * g;
            plan.reinvested[t] += f;
            plan.priceGain[t] += (close - plan.rows[i].price) * g;
        }
    }
    return plan;
}

// Flattens the dividend records, each with several payout groups, into one event list. Groups
// without an entitlement date are skipped, and so are those dated after today, which have not been
// earned yet.
std::vector<DividendEvent> AnalyseCalculateUI::CollectEvents(GameCenter& center, int32_t today)
{
    std::vector<DividendEvent> events;
    const size_t count = center.seasonDividends.Count();
    for (size_t i = 0; i < count; ++i) {
        RefPtr<GameCenter::SeasonDividendData> record = center.seasonDividends.At(i);
        if (!record)
            continue;
        for (int32_t k = 0; k < GameCenter::SeasonDividendData::kGroups; ++k) {
            const std::string& entitlement = record->text1[k];
            if (entitlement.empty())
                continue;
            DividendEvent e;
            // atoi stops at the first character that is not a digit, so the date text has to be
            // plain yyyymmdd digits to compare properly with today and the bar dates.
            e.entitlementDate = std::atoi(entitlement.c_str());
            if (e.entitlementDate > today)
                continue;
            // The payment date may still lie ahead. Such a payout counts as earned, but
            // AddReinvestment finds no later purchase for it.
            e.paymentDate = std::atoi(record->text2[k].c_str());
            // A non-finite amount becomes zero, since a single NaN would spread through all the
            // sums of the plan.
            e.amountPerShare = std::isfinite(record->cell3[k].value) ? record->cell3[k].value : 0.0f;
            events.push_back(e);
        }
    }
    return events;
}

void AnalyseCalculateUI::ShowAmountError()
{
    ShowMessageBox(GetText(dividend_calc::kAmountErrorText), dividend_calc::kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
}

// Reads the inputs from the controls, runs the plan on the lists held and writes the results into
// the controls. It sends no requests, so it can run at any time: without matching lists it works
// on an empty plan.
void AnalyseCalculateUI::Compute()
{
    const std::string amountText = m_moneyEdit ? m_moneyEdit->Text : std::string();
    const double amount = amountText.empty() ? 0.0 : std::atof(amountText.c_str());
    // atof gives 0 for text that does not start with a number, so this check catches that along
    // with negative and excessive amounts. It returns before anything is changed, leaving the
    // earlier results on screen.
    if (!std::isfinite(amount) || amount <= 0 || amount > kMaxMonthlyAmount) {
        ShowAmountError();
        return;
    }
    const int32_t day = m_dayButton ? std::atoi(m_dayButton->Caption.c_str()) : 1;
    const int32_t years = dividend_calc::ClampYears(m_yearButton ? std::atoi(m_yearButton->Caption.c_str()) : 1);
    // The caption is rebuilt from the Hint each time. Building on the old caption would add
    // another year count with each run.
    if (m_payRateTitle)
        m_payRateTitle->Caption = GetText(dividend_calc::kYearsText, years) + m_payRateTitle->Hint;
    if (m_excelList)
        m_excelList->SetItems({});

    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    std::string todayText;
    GetTaiwanDateText(todayText);
    const int32_t today = std::atoi(todayText.c_str());
    std::vector<DividendEvent> events;
    std::vector<DividendBar> bars;
    // The lists are shared: only the current stock's records count.
    if (center && !code.empty()) {
        if (center->seasonDividends.Key() == code)
            events = CollectEvents(*center, today);
        if (center->dailyKLine.Key() == code) {
            const size_t count = center->dailyKLine.Count();
            bars.reserve(count);
            // RunPlan needs the bars oldest first, so a list held newest first is read from its
            // end: with three bars, indexes 2, 1, 0.
            const bool newestFirst = NewestFirst(center->dailyKLine);
            for (size_t j = 0; j < count; ++j)
                if (RefPtr<GameCenter::CandleChartData> bar = center->dailyKLine.At(newestFirst ? count - 1 - j : j))
                    bars.push_back({ std::atoi(bar->date.c_str()), bar->close });
            // The last bar is the newest, and its close values the whole plan. Without bars the
            // member keeps its earlier value, which then has no shares to multiply.
            if (!bars.empty())
                lastClose = bars.back().close;
        }
    }
    DividendPlan plan = RunPlan(bars, events, amount, day, years, lastClose);
    if (m_excelList)
        m_excelList->SetItems(plan.texts);

    // One row is one monthly purchase, so the row count is the duration in months: 36 is written
    // as years alone, 14 as one year and two months, 7 as months alone.
    const int32_t n = int32_t(plan.rows.size());
    std::string duration;
    if (n >= dividend_calc::kMonths) {
        duration = GetText(dividend_calc::kYearCountText, n / dividend_calc::kMonths);
        if (n % dividend_calc::kMonths != 0)
            duration += GetText(dividend_calc::kMonthCountText, n % dividend_calc::kMonths);
    } else {
        duration = GetText(dividend_calc::kMonthCountText, n);
    }
    if (m_outline) {
        // The format comes from the layout: the typed formatter checks each
        // conversion against its argument.
        m_outline->Document.clear();
        m_outline->Document.push_back(FormatTextArgs(m_outline->Hint, day, duration, amount, double(n) * amount));
        m_outline->UpdateDocument(false, 0);
    }

    // The value panels draw no text of their own; PaintValuePanel reads what is stored in their
    // Hint.
    auto setHint = [this](const char* name, const std::string& text) {
        if (VisualComponent* c = Control(name))
            c->Hint = text;
    };
    const double g = plan.gains, d = plan.dividends, invested = plan.invested;
    setHint("TotalIndecPanel", dividend_calc::AmountText(g, true));
    setHint("TotalCashDividPanel", dividend_calc::AmountText(d, true));
    setHint("TotalPayPanel", dividend_calc::AmountText(g + d, true));
    // Price gains plus dividends as a percentage of the money paid in: 1000 + 250 on 5000 gives
    // 25. Without purchases it is NAN, so the panel shows a dash and the result label stays empty.
    const double rate = invested > 0 ? (g + d) * 100 / invested : NAN;
    setHint("TotalPayRatePanel", dividend_calc::RateText(rate, true));
    if (m_result0) {
        m_result0->Caption.clear();
        if (std::isfinite(rate))
            m_result0->Caption = rate > dividend_calc::kGoodRate ? "2" : rate < 0 ? "0" : "";
    }
    setHint("TotalInputPanel", dividend_calc::AmountText(d + invested, false));
    setHint("MarketValuePanel", dividend_calc::AmountText(double(plan.shares) * double(lastClose), false));
    // The dividend yield averaged over the chosen years: 600 on 10000 is 6 percent, and over three
    // years 2 percent a year.
    setHint("CashYieldPanel", dividend_calc::RateText(invested > 0 ? d * 100 / invested / years : NAN, false));
    std::vector<std::string> horizons;
    for (int32_t t = 0; t < years; ++t) {
        // Items go in as label and rate pairs, which is why PaintReturnCell treats odd indexes as
        // rates.
        horizons.push_back(GetText(dividend_calc::kHorizonText + t));
        const double bc = double(plan.entitled[t]) + double(plan.priceGain[t]);
        const int32_t it = plan.horizonInvested[t];
        horizons.push_back(dividend_calc::RateText(it > 0 ? bc * 100 / it : NAN, true));
    }
    if (m_retryList)
        m_retryList->SetItems(horizons);
    const int32_t full = years - 1;
    const int32_t fi = plan.horizonInvested[full];
    double q = NAN;
    if (fi > 0) {
        // Final value over money paid in, turned into a yearly rate by taking the root for the
        // number of years. With 60000 paid in and 12600 of gains and reinvested payouts over two
        // years, the ratio is 1.21, its square root 1.1 and the rate 10 percent. A negative ratio
        // has no real root for a fractional exponent, so the rate stays NAN.
        const float ratio = (plan.reinvested[full] + float(fi) + plan.priceGain[full]) / float(fi);
        if (ratio >= 0)
            q = (std::pow(double(ratio), 1.0 / years) - 1) * 100;
    }
    setHint("RetryRatePanel", dividend_calc::RateText(q, true));
    if (m_result1) {
        m_result1->Caption.clear();
        if (std::isfinite(q))
            m_result1->Caption = q > dividend_calc::kGoodAnnual ? "2" : q < dividend_calc::kPoorAnnual ? "0" : "";
    }
}

void AnalyseCalculateUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // A name that yields no control gives a null pointer, which dynamic_cast passes through. Later
    // code therefore checks each member before using it.
    auto any = [this](const char* name) { return BindControl(*this, name); };
    m_bgPanel = any("BgPanel");
    for (const char* name : { "InfoButton", "InfoButton2", "InfoButton3" })
        if (VisualComponent* b = any(name))
            b->ClickHandler = [this](VisualComponent* c) { OnInfoButton(c); };
    m_dayButton = dynamic_cast<VCButton*>(any("DayButton"));
    if (m_dayButton)
        m_dayButton->ClickHandler = [this](VisualComponent*) { OnDayButton(); };
    m_dayList = dynamic_cast<VCListBox*>(any("DayListBox"));
    ShowControl(m_dayList, false);
    // The day list passes the x position on because one row holds several days; the year list
    // needs just its row.
    if (m_dayList)
        m_dayList->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t) { OnDayListPress(x); };
    m_moneyEdit = dynamic_cast<VCEdit*>(any("MoneyEdit"));
    m_yearButton = dynamic_cast<VCButton*>(any("YearButton"));
    if (m_yearButton)
        m_yearButton->ClickHandler = [this](VisualComponent*) { OnYearButton(); };
    m_yearList = dynamic_cast<VCListBox*>(any("YearListBox"));
    ShowControl(m_yearList, false);
    if (m_yearList)
        m_yearList->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnYearListPress(); };
    if (VisualComponent* calc = any("CalcButton"))
        calc->ClickHandler = [this](VisualComponent*) { OnCalcButton(); };
    for (const char* name : { "TotalIndecPanel", "TotalCashDividPanel", "TotalPayPanel", "TotalInputPanel",
                              "MarketValuePanel", "TotalPayRatePanel", "PayRateTitleLabel", "CashYieldPanel",
                              "RetryRatePanel" }) {
        VisualComponent* c = any(name);
        // The title label sits among the value panels but is kept out of the shared paint handler,
        // because Compute sets its Caption directly.
        if (std::string(name) == "PayRateTitleLabel")
            m_payRateTitle = dynamic_cast<VCLabel*>(c);
        else if (c)
            c->PaintHandler = [this](VisualComponent* p) { PaintValuePanel(p); };
    }
    m_numLabel = dynamic_cast<VCLabel*>(any("NumLabel"));
    m_unitLabel = dynamic_cast<VCLabel*>(any("UnitLabel"));
    // These two labels are hidden because they serve as drawing stamps: PaintValuePanel fills them
    // and draws them onto each value panel in turn.
    ShowControl(m_numLabel, false);
    ShowControl(m_unitLabel, false);
    m_result0 = dynamic_cast<VCLabel*>(any("ResultLabel0"));
    m_result1 = dynamic_cast<VCLabel*>(any("ResultLabel1"));
    m_retryList = dynamic_cast<VCListBox*>(any("RetryListBox"));
    if (m_retryList)
        m_retryList->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) { PaintReturnCell(c, a); };
    m_excelList = dynamic_cast<VCListBox*>(any("ExcelListBox"));
    if (m_excelList)
        m_excelList->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) {
            PaintPurchaseCell(c, a);
        };
    m_scrollBar = dynamic_cast<VCScrollBar*>(any("ScrollBar"));
    if (m_scrollBar) {
        GetScrollCtrl()->SetTarget(m_scrollBar, false);
        ShowControl(m_scrollBar, false);
    }
    m_outline = dynamic_cast<VCHTMLViewer*>(any("OutlineViewer"));
    if (m_excelList && m_excelList->VScrollBar)
        AddScrollRegion(m_excelList, m_excelList->VScrollBar);
}

// The background panel is fitted first, because the list height and the client size are both taken
// from it. The list stretches down to the panel's bottom edge, and the height is held at 0 when
// the list would start below that edge.
void AnalyseCalculateUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    FitPageToArea(*this, m_bgPanel, width, height);
    if (m_excelList && m_bgPanel)
        m_excelList->Height = std::max(0, m_bgPanel->Top + m_bgPanel->Height - m_excelList->Top);
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

// Showing the page just marks the chain for a restart, as the stock or data center may not be
// ready yet; Update starts it once both are. Clearing tokenAsked lets a new visit ask for a token
// again.
void AnalyseCalculateUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    startFlag = true;
    requests.Stop();
    tokenAsked = false;
}

// OnMessage reads tokenAsked to tell whether an arriving token should restart the chain. The flag
// is cleared in OnShow and after a successful dividend reply.
void AnalyseCalculateUI::AskToken() { AskTokenOnce(tokenAsked, CurrentCenter()); }

void AnalyseCalculateUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    const std::string code = CurrentCode();
    GameCenter* center = CurrentCenter();
    if (code.empty() || !center)
        return;
    // The flag is cleared after the checks above, so a restart wanted before a stock is chosen
    // stays pending instead of being lost.
    if (startFlag) {
        startFlag = false;
        requests.Start(BarStep, dividend_calc::kBarDelay);
    }
    requests.Update(seconds);
}

void AnalyseCalculateUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page can ignore replies, because OnShow restarts the chain and the steps then look
    // at what the lists hold.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
    case UIMessageId::DailyReset: startFlag = true; break;
    case GameCenter::kDataTokenMessage:
        // Only the token this page asked for starts the chain once more.
        if (result == 0 && tokenAsked)
            startFlag = true;
        break;
    case GameCenter::kKLineMessage:
        // Replies for other periods share this message id and must not complete the bar step. A
        // good reply computes nothing yet, since the dividend step comes next.
        if (message.p2 == GameCenter::kDailyPeriod)
            requests.ReplyTo(BarStep, result);
        if (result == dividend_calc::kUnauthorised)
            AskToken();
        else if (result != 0 && requests.TellsFailure())
            ShowErrorCode(result);
        handled = true;
        break;
    case GameCenter::kSeasonDividendMessage:
        requests.ReplyTo(DividendStep, result);
        if (result == dividend_calc::kUnauthorised) {
            AskToken();
        } else if (result == 0) {
            // A successful reply allows a later 401 to ask for a token again. Compute is called
            // here because the last step has already sent its request and will not run its own
            // build.
            tokenAsked = false;
            Compute();
        } else if (requests.TellsFailure()) {
            ShowErrorCode(result);
        }
        handled = true;
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// Opening one drop-down closes the other, so the two lists are not open together; a second press
// closes the list again.
void AnalyseCalculateUI::OnDayButton()
{
    ShowControl(m_yearList, false);
    if (m_dayList)
        ShowControl(m_dayList, !m_dayList->Visible);
}

void AnalyseCalculateUI::OnYearButton()
{
    ShowControl(m_dayList, false);
    if (m_yearList)
        ShowControl(m_yearList, !m_yearList->Visible);
}

void AnalyseCalculateUI::OnDayListPress(int32_t x)
{
    if (!m_dayList)
        return;
    const int32_t width = m_dayList->ColumnWidths.empty() ? m_dayList->ItemWidth : m_dayList->ColumnWidths[0];
    // A list without a measured column cannot tell which cell was hit.
    if (width <= 0 || x < 0 || m_dayList->RowIndex < 0)
        return;
    // Turns the row and the x position into an item index: in row 0 with cells 40 wide, x = 95
    // hits item 2. A press past the last item changes nothing and leaves the list open.
    const int64_t cell = int64_t(m_dayList->RowIndex) * kDayColumns + x / width;
    if (cell >= int64_t(m_dayList->Items.size()))
        return;
    // The caption is where the choice is stored. Compute reads it on its next run; picking a day
    // does not recalculate by itself.
    if (m_dayButton)
        m_dayButton->Caption = m_dayList->Items[size_t(cell)];
    ShowControl(m_dayList, false);
    ShowControl(m_yearList, false);
}

// Unlike the day list, this one closes even when the press hits no valid row; the caption then
// stays as it was.
void AnalyseCalculateUI::OnYearListPress()
{
    if (!m_yearList)
        return;
    const int32_t row = m_yearList->RowIndex;
    if (row >= 0 && row < int32_t(m_yearList->Items.size()) && m_yearButton)
        m_yearButton->Caption = m_yearList->Items[size_t(row)];
    ShowControl(m_dayList, false);
    ShowControl(m_yearList, false);
}

void AnalyseCalculateUI::OnCalcButton()
{
    if (!m_moneyEdit || m_moneyEdit->Text.empty()) {
        ShowAmountError();
        return;
    }
    Compute();
}

void AnalyseCalculateUI::OnInfoButton(VisualComponent* button)
{
    if (!button || !Manager())
        return;
    // The button's Hint starts with the id of the text to show, so each info button chooses its
    // message in the layout.
    int32_t id = 0;
    ParseIntPrefix(button->Hint, id);
    UIMessage message = UIMessage::WithText(MainFrameUI::MsgPageWarning, GetText(id), 0);
    Manager()->SendMessage(message);
}

// Splits the panel's text into number and unit, so the two labels can have different fonts, and
// draws them as one centred pair. Both labels are shared by all value panels, so the captions and
// colour must be set anew on each call.
void AnalyseCalculateUI::PaintValuePanel(VisualComponent* panel)
{
    if (!panel || panel->Hint.empty() || !m_numLabel || !m_unitLabel)
        return;
    const std::string& text = panel->Hint;
    const size_t point = text.find('.');
    if (point == std::string::npos) {
        m_numLabel->Caption = text;
        m_unitLabel->Caption.clear();
    } else {
        // Cuts after two decimals: in "+12.34%" the point is at index 3, so the cut at 6 leaves
        // "+12.34" and "%". Text without a point goes whole into the number label.
        const size_t cut = std::min(text.size(), point + 3);
        m_numLabel->Caption = text.substr(0, cut);
        m_unitLabel->Caption = text.substr(cut);
    }
    m_numLabel->Update();
    m_unitLabel->Update();
    if (m_unitLabel->Caption.empty())
        m_unitLabel->Width = 1;
    m_numLabel->Font.TextColor = dividend_calc::SignedTextColour(m_numLabel->Caption);
    m_numLabel->Update();
    m_unitLabel->Update();
    // The width for an empty unit is set again after the second Update, so that it holds when the
    // widths are read for centring below.
    if (m_unitLabel->Caption.empty())
        m_unitLabel->Width = 1;
    const int32_t left = panel->Left + (panel->Width - m_numLabel->Width - m_unitLabel->Width) / 2;
    const int32_t top = panel->Top + (panel->Height - m_numLabel->Height) / 2;
    DrawControlPlaced(m_numLabel, left, top);
    DrawControlPlaced(m_unitLabel, left + m_numLabel->Width, top);
}

void AnalyseCalculateUI::PaintReturnCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || args.Index >= int32_t(list->Items.size()))
        return;
    const std::string& text = list->Items[size_t(args.Index)];
    // Odd items are rates, drawn right-aligned in their sign colour; even items are labels and
    // keep the list's own font and position.
    if (args.Index % 2 == 1) {
        VCFontStyle style = list->Canvas.Font;
        style.TextColor = dividend_calc::SignedTextColour(text);
        style.HAlign = VCFontStyle::ALIGN_RIGHT;
        style.VAlign = VCFontStyle::VALIGN_MIDDLE;
        list->Canvas.Font = style;
        list->Canvas.MoveTo(args.Rect.right - list->TextPadding, args.Rect.top + list->ItemHeight / 2);
    }
    list->Canvas.DrawText(text);
}

void AnalyseCalculateUI::PaintPurchaseCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || args.Index >= int32_t(list->Items.size()))
        return;
    const int32_t column = args.Index % kPurchaseColumns;
    if (column == 2 || column == 3) {
        // Gain and change share one colour, taken from the gain text, so the two cells of a row
        // cannot disagree. For the change cell at index 7 in a four-column list, the gain is at
        // index 6.
        const size_t gainIndex = size_t(args.Index - column + 2);
        const std::string& gain = list->Items[gainIndex];
        VCFontStyle style = list->Canvas.Font;
        // Gains are written without a plus sign, so SignedTextColour would leave profits white.
        // Here anything not starting with a minus counts as a rise, except the exact text "0.00",
        // which ties this line to the number format used in RunPlan.
        style.TextColor = !gain.empty() && gain[0] == '-' ? dividend_calc::kFall : gain == "0.00" ? dividend_calc::kWhite : dividend_calc::kRise;
        style.HAlign = VCFontStyle::ALIGN_RIGHT;
        style.VAlign = VCFontStyle::VALIGN_MIDDLE;
        list->Canvas.Font = style;
        list->Canvas.MoveTo(args.Rect.right - list->TextPadding, args.Rect.top + list->ItemHeight / 2);
    }
    list->Canvas.DrawText(list->Items[size_t(args.Index)]);
    // Draws a line along the bottom of each cell, which together form the rule under the row.
    list->Canvas.Color = dividend_calc::kCellLine;
    list->Canvas.MoveTo(args.Rect.left, args.Rect.bottom);
    list->Canvas.LineTo(args.Rect.right, args.Rect.bottom);
}
