// Renders each built screen at the design size with representative content
// into <out>/<layout name>.png. Usage: screenshots OUT_DIR [LAYOUT...]
#include "engine/files/iosFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/display/glesDisplay.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "screens/common/TimePickUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/kline/AnalyseKUI.h"
#include "screens/kline/AnalyseKlineUI.h"
#include "screens/kline/AnalyseUnlistedChartUI.h"
#include "screens/kline/AnalyseUnlistedKlineUI.h"
#include "screens/pageframe/ViewIndependentPageframeUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/watchlist/WatchlistDialogs.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/account/EditPhotoUI.h"
#include "screens/account/LoginUI.h"
#include "screens/start/MainUI.h"
#include "screens/start/UpdateUI.h"
#include "net/HTTPConnection.h"
#include "net/RealtimeStockStore.h"
#include "chart/StockInfo.h"
#include "net/LumenfallStock.h"
#include "screens/frame/PageMakers.h"
#include "screens/market/ContributionUI.h"
#include "screens/market/MarketCalendarUI.h"
#include "screens/market/MarketIndependentUI.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/market/RiseFallPageframeUI.h"
#include "screens/market/ViewExponentUI.h"
#include "screens/market/VolumePageframeUI.h"
#include "screens/market/MarketListsSample.h"
#include "screens/market/MarketQuomUI.h"
#include "screens/market/MarketZorvaUI.h"
#include "screens/market/TopStockUI.h"
#include "ui/ControlBinding.h"
#include "screens/market/MarketSample.h"
#include "screens/marketkline/MarketBigKUI.h"
#include "screens/stocklist/ViewBrowseUI.h"
#include "screens/stocklist/ViewNewUI.h"
#include "screens/stocklist/ViewStockUI.h"
#include "screens/techchart/ViewIndependentTechUI.h"
#include "screens/techchart/ViewTechUI.h"
#include "screens/techchart/ViewUnitUI.h"
#include "screens/techchart/ViewChartUI.h"
#include "screens/techchart/ViewExpChartUI.h"
#include "screens/techchart/ViewExpUnitUI.h"
#include "screens/techchart/ViewTxfChartUI.h"
#include "screens/techchart/ViewTxfUnitUI.h"
#include "net/NydraExponentStompClient.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "graphics/controls/VCCheckBox.h"
#include "screens/detail/ViewDetailUI.h"
#include "screens/detail/ViewIndependentDetailUI.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/FuturePreset.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "screens/watchlist/SearchUI.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCEdit.h"
#include "support/MediaTables.h"
#include "support/QuoteFeed.h"
#include "support/gl/GLTestContext.h"
#include "ui/CMessageBoxUI.h"
#include "ui/CalendarUI.h"
#include "ui/ChoiceDialogs.h"
#include "ui/ClipboardMenuUI.h"
#include "ui/CustomUIManager.h"
#include "ui/LayoutScaling.h"
#include "ui/LoadingUI.h"
#include "ui/TextDialogs.h"

// ---- report includes ----
#include "screens/report/AnalyseReportUI.h"
#include "screens/report/ReportScreens.h"
#include "screens/report/ReportRows.h"
#include "datacenter/records/FinancialRecords.h"
#include "graphics/controls/VCListBox.h"
// ---- end of report includes ----

// ---- bigk includes ----
#include "screens/marketkline/BigKControls.h"
// ---- end of bigk includes ----

// ---- txf includes ----
#include "graphics/controls/VCListBox.h"
#include "screens/futures/TxfKLineScreens.h"
// ---- end of txf includes ----

// ---- zw includes ----
#include "datacenter/records/EtfCalendarRecords.h"
#include "screens/futures/FuturesScreens.h"
#include "screens/futures/FuturesUI.h"
#include "screens/futures/ZWFuturesUI.h"
// ---- end of zw includes ----

// ---- price includes ----
#include "datacenter/records/FinancialRecords.h"
#include "screens/analysis/AnalyseFluidUI.h"
#include "screens/analysis/AnalysePriceUI.h"
#include "screens/analysis/AnalysisPages.h"
// ---- end of price includes ----

// ---- intraday includes ----
#include "screens/analysis/AnalyseRealtimeChartUI.h"
#include "screens/analysis/AnalysisPages.h"
// ---- end of intraday includes ----

// ---- margin includes ----
#include "../screens/analysis/MarginSample.h"
#include "screens/analysis/AnalysisPages.h"
#include "screens/analysis/MarginPages.h"
// ---- end of margin includes ----

// ---- fixes includes ----
// ---- end of fixes includes ----

// ---- chips includes ----
#include "../screens/chips/ChipsSample.h"
#include "screens/chips/AnalyseChipsUI.h"
#include "screens/chips/AnalyseLegalUI.h"
#include "screens/chips/ChipsScreens.h"
// ---- end of chips includes ----

// ---- holders includes ----
#include "datacenter/records/FinancialRecords.h"
#include "screens/chips/AnalyseSupervisorUI.h"
// ---- end of holders includes ----
// ---- toplegal includes ----
#include "../screens/chips/TopLegalSample.h"
#include "datacenter/GameCenterSlot.h"
#include "ui/GameContext.h"
#include "screens/chips/TopLegalUI.h"
#include "screens/chips/ToplegalPageframeUI.h"
// ---- end of toplegal includes ----

// ---- groups includes ----
#include "screens/watchlist/AddGroupUI.h"
#include "screens/watchlist/AddStockBatchUI.h"
#include "screens/watchlist/AddStockUI.h"
#include "screens/watchlist/GroupEditUI.h"
// ---- end of groups includes ----

// ---- grid includes ----
#include "screens/watchlist/grid/ViewBlockUI.h"
// ---- end of grid includes ----

// ---- mainforce includes ----
#include "datacenter/records/FinancialRecords.h"
#include "screens/analysis/AnalysisPages.h"
#include "screens/analysis/MainForceScreens.h"
// ---- end of mainforce includes ----

// ---- induction includes ----
#include "datacenter/records/ServiceRecords.h"
#include "screens/induction/AnalyseInductionUI.h"
// ---- end of induction includes ----
// ---- strategy includes ----
#include "datacenter/records/StockRecords.h"
#include "screens/strategy/PowerPageframeUI.h"
#include "screens/strategy/StrategyScreens.h"
// ---- end of strategy includes ----
// ---- compare includes ----
#include "screens/watchlist/grid/CompareUI.h"
// ---- end of compare includes ----
// ---- share includes ----
#include "datacenter/records/ShareholdingRecords.h"
#include "screens/chips/AnalyseShareholderUI.h"
// ---- end of share includes ----
// ---- tlchips includes ----
#include "../screens/chips/ToplegalChipsSample.h"
#include "screens/chips/ToplegalChipsUI.h"
#include "screens/chips/ToplegalLayoutUI.h"
// ---- end of tlchips includes ----
// ---- strat2 includes ----
#include "net/PlendorStomp.h"
#include "screens/strategy/AIPageframeUI.h"
#include "screens/strategy/ScoutPageframeUI.h"
// ---- end of strat2 includes ----
// ---- filter includes ----
#include "datacenter/records/QuomRecords.h"
#include "screens/strategy/FilterEditUI.h"
// ---- end of filter includes ----
// ---- voxa includes ----
#include "screens/voxa/ConditionVoxaPageframeUI.h"
#include "screens/voxa/PowerVoxaPageframeUI.h"
#include "screens/voxa/VoxaScreens.h"
// ---- end of voxa includes ----
// ---- voxachart includes ----
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"
#include "screens/voxa/VoxaScreens.h"
// ---- end of voxachart includes ----
// ---- dup includes ----
// ---- end of dup includes ----
// ---- finance includes ----
#include "screens/report/AnalyseFinanceUI.h"
// ---- end of finance includes ----
// ---- tactics includes ----
// ---- end of tactics includes ----
// ---- voxadraw includes ----
// ---- end of voxadraw includes ----
// ---- voxaind includes ----
#include "screens/voxa/AnalyseVoxaInductionUI.h"
// ---- end of voxaind includes ----
// ---- voxawave includes ----
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "screens/voxa/AnalyseVoxaWavebandUI.h"
#include "screens/voxa/VoxaScreens.h"
// ---- end of voxawave includes ----
// ---- voxacomb includes ----
#include "screens/strategy/ConbinePageframeUI.h"
#include "screens/voxa/ConbineVOXAPageframeUI.h"
// ---- end of voxacomb includes ----
// ---- pleninduction includes ----
#include "screens/pleninduction/AnalysePlenInductionUI.h"
#include "screens/pleninduction/PlenInductionScreens.h"
// ---- end of pleninduction includes ----
// ---- plenchart includes ----
#include "screens/plenchart/AnalysePlenKamaUI.h"
#include "screens/plenchart/PlenScreens.h"
// ---- end of plenchart includes ----
// ---- quomira includes ----
#include "screens/quomira/AnalyseQMInductionUI.h"
#include "screens/quomira/QuomiraScreens.h"
// ---- end of quomira includes ----
// ---- cbond includes ----
#include "engine/documents/DataNode.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "graphics/controls/VCEdit.h"
#include "screens/convertiblebond/ConvertibleBondScreens.h"
#include "screens/convertiblebond/ConvertibleBondUI.h"
#include "datacenter/records/BondRecords.h"
#include "screens/convertiblebond/ConvertibleBondBeforeUI.h"
#include "screens/convertiblebond/PowerCBPageframeUI.h"
// ---- end of cbond includes ----
// ---- industry includes ----
#include "datacenter/records/SectorRecords.h"
#include "screens/industry/IndustryListUI.h"
#include "screens/industry/IndustryPageframeUI.h"
#include "screens/industry/IndustryScreens.h"
// ---- end of industry includes ----
// ---- plenrt includes ----
#include "screens/plenchart/AnalysePlenRealtimeChartUI.h"
// ---- end of plenrt includes ----
// ---- plenpages includes ----
#include "graphics/controls/VCListBox.h"
#include "net/PlendorStomp.h"
#include "screens/plenchart/AnalysePlenScoutUI.h"
#include "screens/plenchart/PlenScreens.h"
#include "screens/plenchart/PowerPlenPageframeUI.h"
#include "screens/plenchart/TreasurePageframeUI.h"
// ---- end of plenpages includes ----
// ---- quomira2 includes ----
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
// ---- end of quomira2 includes ----
// ---- qmpages includes ----
#include "screens/quomira/PowerQMPageframeUI.h"
// ---- end of qmpages includes ----
// ---- kortiva includes ----
#include "screens/kortiva/AnalyseKVInductionUI.h"
#include "screens/kortiva/KortivaScreens.h"
// ---- end of kortiva includes ----
// ---- bondlect includes ----
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/records/TreasuryRecords.h"
#include "screens/convertiblebond2/ConvertibleBond2Screens.h"
#include "screens/stocklist/MyStockInfo.h"
#include "screens/convertiblebond2/ConvertibleBondZWStgUI.h"
#include "screens/convertiblebond2/ConvertibleBondZWUI.h"
// ---- end of bondlect includes ----
// ---- broker includes ----
#include "datacenter/records/RankingRecords.h"
#include "engine/tables/BrokerPreset.h"
#include "screens/industry/AnalyseBrokerUI.h"
#include "screens/industry/BrokerPageframeUI.h"
#include "screens/industry/BrokerSearchUI.h"
// ---- end of broker includes ----
// ---- account2 includes ----
#include "graphics/controls/VCRichEdit.h"
#include "screens/account/MailUI.h"
#include "screens/account/RegisterUI.h"
#include "screens/account/ResetPasswordUI.h"
#include "screens/settings/SettingPageframeUI.h"
#include "screens/settings/SettingTabs.h"
#include "screens/settings/SettingsScreens.h"
// ---- end of account2 includes ----
// ---- bondind includes ----
// ---- end of bondind includes ----
// ---- etf includes ----
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/tables/EtfPreset.h"
#include "screens/industry/EtfPageframeUI.h"
// ---- end of etf includes ----
// ---- information includes ----
#include "screens/information/AnalyseCalendarUI.h"
#include "screens/information/InformationScreens.h"
#include "screens/information/NewsUI.h"
// ---- end of information includes ----
// ---- trading includes ----
#include "datacenter/records/OrderRecords.h"
#include "screens/trading/TradingScreens.h"
#include "screens/trading/TransactionDialogs.h"
#include "screens/trading/TransactionUI.h"
// ---- end of trading includes ----
// ---- qmfluid includes ----
#include "screens/quomira/AnalyseQMFluidUI.h"
// ---- end of qmfluid includes ----
// ---- kortiva2 includes ----
#include "screens/kortiva/PowerKVPageframeUI.h"
// ---- end of kortiva2 includes ----
// ---- plenchart2 includes ----
// ---- end of plenchart2 includes ----
// ---- bondind2 includes ----
#include "screens/convertiblebond2/AnalyseCBInductionUI.h"
#include "screens/convertiblebond2/ConvertibleBond2Screens.h"
#include "screens/stocklist/MyStockInfo.h"
// ---- end of bondind2 includes ----
// ---- information2 includes ----
#include "graphics/display/VCBitmap.h"
#include "screens/information/InformationUI.h"
#include "screens/information/InformationWebUI.h"
// ---- end of information2 includes ----
// ---- photo includes ----
// ---- end of photo includes ----
// ---- voxaind2 includes ----
#include "screens/stocklist/MyStockInfo.h"
// ---- end of voxaind2 includes ----
// ---- plenind2 includes ----
// ---- end of plenind2 includes ----
// ---- mktind includes ----
#include "screens/induction/MarketInductionUI.h"
#include "screens/induction/MarketTxfInductionUI.h"
// ---- end of mktind includes ----
// ---- cbui includes ----
#include "screens/convertiblebond/AnalyseCBUI.h"
#include "screens/convertiblebond/ConvertibleBondScreens.h"
// ---- end of cbui includes ----
// ---- cbchart includes ----
// ---- end of cbchart includes ----
// ---- bondind3 includes ----
// ---- end of bondind3 includes ----


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The window behind a dialog: a few quote rows on the window colour.
class Backdrop : public CustomUI {
public:
    Backdrop() : CustomUI("Backdrop") { }
    std::string ClassName() const override { return "Backdrop"; }
    UI* New() const override { return new Backdrop(); }
    std::string LayoutFileName() const override { return std::string(VC_SHOTS_DIR) + "/backdrop.xml"; }
};

// Makes a dialog of type T as a child of the owner and shows it modally;
// `fill` runs between create and show.
template<typename T>
bool ShowDialog(UI* owner, const std::function<void(T*)>& fill = nullptr)
{
    auto* dialog = new T();
    if (!dialog->Create(false))
        return false;
    owner->Children().Add(dialog);
    if (fill)
        fill(dialog);
    dialog->ShowModal(true);
    return true;
}

// Daily bars on the weekdays of February and March 2024.
std::vector<ChartBar> TradingDays()
{
    std::vector<ChartBar> bars;
    for (int month = 2; month <= 3; ++month) {
        int weekday = WeekdayOfFirstOfMonth(2024, month);
        for (int day = 1; day <= DaysInMonth(2024, month); ++day, weekday = (weekday + 1) % 7) {
            if (weekday == 0 || weekday == 6 || (month == 2 && day >= 8 && day <= 14))
                continue; // weekends and the new-year holidays
            char key[32], date[32];
            std::snprintf(key, sizeof key, "2024%02d%02d", month, day);
            std::snprintf(date, sizeof date, "2024/%02d/%02d", month, day);
            ChartBar bar;
            bar.dateKey = key;
            bar.dateText2 = date;
            bars.push_back(bar);
        }
    }
    return bars;
}

// The stocks of the sample quotes below, in their order.
const char* const kSampleCodes[] = { "2330", "2317", "2454", "2303", "2603", "1101", "1216" };

// Sample quotes and minute lines of the list's rows, by code.
void GiveSampleQuotes(ViewStockUI& list)
{
    const struct {
        double ref, price, high, low;
        int32_t volume;
        const char* industry;
    } quotes[] = { { 580, 592, 595, 578, 35210, "半導體" }, { 105, 103.5, 106, 103, 28800, "電子零組件" },
                   { 900, 918, 921, 899, 5120, "半導體" },   { 48, 47.2, 48.3, 47, 40200, "半導體" },
                   { 160, 176, 176, 161, 61200, "航運" },     { 33, 33, 33.2, 32.8, 8050, "水泥" },
                   { 72, 72.8, 73, 71.9, 7700, "食品" } };
    for (const auto& held : list.Rows()) {
        MyStockInfo& row = *held;
        const auto* known = std::find(std::begin(kSampleCodes), std::end(kSampleCodes), row.code);
        if (known == std::end(kSampleCodes))
            continue;
        const size_t i = size_t(known - std::begin(kSampleCodes));
        const auto& q = quotes[i];
        row.refPrice = q.ref;
        row.price = q.price;
        row.matchBase = q.ref + (q.price - q.ref) / 3;
        row.dayHigh = q.high;
        row.dayLow = q.low;
        row.limitUp = q.ref * 1.1;
        row.limitDown = q.ref * 0.9;
        row.volume = q.volume;
        row.classification = q.industry;
        const double change = q.price - q.ref;
        char text[64];
        std::snprintf(text, sizeof text, "%.02f ", q.price);
        row.priceText = text;
        std::snprintf(text, sizeof text, change > 0 ? "+%.02f(+%.02f%%)" : "%.02f(%.02f%%)", change,
                      change / q.ref * 100);
        row.changeText = text;
        row.colour = change > 0 ? StockInfo::kColourUp : change < 0 ? StockInfo::kColourDown : StockInfo::kColourWhite;
        row.spreadType = q.price >= row.limitUp - 0.01 ? "5" : change > 0 ? "4" : change < 0 ? "2" : "3";
        std::snprintf(text, sizeof text, "%d張", q.volume);
        row.volumeText = text;
        // The day's net buy (or sell) amount.
        row.buyAmount = change >= 0 ? 5.2e8 : 1.0e9;
        row.sellAmount = change >= 0 ? 4.0e8 : 1.59e10;
        row.flowDiff = float(row.buyAmount - row.sellAmount);
        row.flowText = change >= 0 ? "1.20億" : "149.00億";
        row.sellRatio = 35.0f + float(i) * 5;
        row.basePercent = float(change / q.ref * 60); // from the open
        double close = q.ref;
        for (int32_t m = 0; m <= 270; m += 3) {
            ChartBar bar;
            bar.timeOffset = m * 60;
            close += (q.price - close) * 0.05 + std::sin(m * 0.13 + double(i)) * (q.high - q.low) * 0.08;
            bar.close = float(std::min(q.high, std::max(q.low, close)));
            bar.avgPrice = float(q.ref + (bar.close - q.ref) * 0.6);
            row.bars.push_back(bar);
        }
    }
}

// A stock list of seven rows with quotes, a strategy strip, an alert history,
// tags and a bond, at the left of the window as a page frame shows it.
bool ShowStockList(Backdrop* owner)
{
    if (!LoadMediaStockTable())
        return false;
    owner->SetVisible(false);
    auto* list = new ViewStockUI(nullptr);
    if (!list->Create(false))
        return false;
    list->SetVisible(true);
    list->Resize(560, 880);
    list->MoveTo(0, 100);
    list->SetStocks({ std::begin(kSampleCodes), std::end(kSampleCodes) });
    GiveSampleQuotes(*list);
    MyStockInfo& tsmc = *list->Rows()[0];
    tsmc.voxaRow = true;
    tsmc.longShortTopic = "/topic/cowbear.2330";
    tsmc.signalSide = 2;
    tsmc.powerKind = 1;
    tsmc.attackText = "2.35";
    tsmc.signalVolumeText = "52000";
    tsmc.signalVolumeValue = 52000;
    tsmc.matchSide = 1;
    tsmc.iconKind = 1;
    tsmc.strategyGrade = 2;
    tsmc.star = 3;
    tsmc.dollar = 4;
    MyStockInfo::SignalEntry alert;
    alert.date = "2024/05/06";
    alert.time = "10:15:00";
    alert.price = 590;
    alert.spread = 10;
    alert.spreadRate = 1.72f;
    alert.firstOfDay = true;
    tsmc.signalHistory = { alert };
    alert.firstOfDay = false;
    alert.time = "09:32:00";
    alert.price = 584;
    alert.spread = 4;
    alert.spreadRate = 0.69f;
    tsmc.signalHistory.push_back(alert);
    MyStockInfo& umc = *list->Rows()[3];
    umc.bonds.push_back({ "聯電一", "23031", true, "105.50" });
    MyStockInfo& evergreen = *list->Rows()[4];
    evergreen.listKind = 2;
    evergreen.tagTextIds = { 2552, 2553 };
    evergreen.tagTexts = { GetText(2552), GetText(2553) };
    list->Rows()[1]->warnings = { "量能異常" };
    list->SortRows();
    list->UpdateSelection();
    return true;
}

// The list as a page's loader fills it from its data center, with sample
// quotes, at the left of the window.
bool ShowLoadedList(Backdrop* owner, const std::function<void(ViewStockUI&, GameCenter&)>& load)
{
    if (!LoadMediaStockTable())
        return false;
    static std::unique_ptr<GameCenter> center;
    center = std::make_unique<GameCenter>(nullptr, nullptr);
    MainFrameUI::SetDataCenter(center.get());
    owner->SetVisible(false);
    auto* list = new ViewStockUI(nullptr);
    if (!list->Create(false))
        return false;
    list->SetVisible(true);
    list->Resize(560, 880);
    list->MoveTo(0, 100);
    load(*list, *center);
    GiveSampleQuotes(*list);
    list->SortRows();
    list->UpdateSelection();
    return true;
}

// Strategy-service signals: key (date-time to the minute and code), id,
// price, attack, and whether the stock still matches.
void AddStrategySignals(GameCenter& center)
{
    const struct {
        const char* key;
        const char* id;
        float price, attack;
        bool current;
    } signals[] = { { "2024050610152330", "101", 590, 2.4f, true }, { "2024050609322330", "101", 584, 2.1f, true },
                    { "2024050609452454", "102", 912, 1.8f, true },  { "2024050610052603", "103", 170, 3.2f, false },
                    { "2024050610201101", "101", 33, 1.7f, true } };
    for (const auto& s : signals) {
        auto* r = new GameCenter::StrategyHistory;
        r->key = s.key;
        r->symbol = r->key.substr(12);
        r->id = s.id;
        r->price = s.price;
        r->change = s.price * 0.012f;
        r->change_range = 1.2f;
        r->attack_m = s.attack;
        r->current_match = s.current;
        center.strategyHistory.Add(r);
    }
}

// A member's group of five stocks with their quotes as the feed brings them
// (through the quote store), for the pictures of the page frames: the page
// builds its list and header itself.
void PrepareSampleStocks(GameCenter& center)
{
    LoadMediaStockTable();
    center.LoadStockPool(R"({"pool":[{"name":"半導體","id":"1","sort":"0","stockList":[)"
                         R"({"symbol":"2330"},{"symbol":"2454"},{"symbol":"2303"},{"symbol":"3711"},{"symbol":"2308"}]}]})");
    // code, last match "price,1,volume,0,time,bid,ask", limits "up,down,reference"
    const char* quotes[][3] = {
        { "2330", "1085,1,28531,0,20240506103000,1080,1085", "1177,963,1070" },
        { "2454", "1390,1,5120,0,20240506103000,1385,1390", "1501,1229,1365" },
        { "2303", "47.2,1,40200,0,20240506103000,47.15,47.2", "52.8,43.2,48" },
        { "3711", "160.5,1,9800,0,20240506103000,160,160.5", "174.5,143.5,159" },
        { "2308", "372,1,6210,0,20240506103000,371.5,372", "409,335,372" },
    };
    // Today's matches: the store keeps the day's quote only.
    std::tm now {};
    GetTaiwanNow(now);
    char today[32];
    std::snprintf(today, sizeof today, "%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    for (const auto& q : quotes) {
        std::string match = q[1];
        match.replace(match.find("20240506"), 8, today);
        std::string content = std::string("{\"tradingSession\":\"0\",\"exchange\":\"TSE\",\"match\":\"") + match +
                              "\",\"bullBearRefPx\":\"" + q[2] + "\"}";
        std::string quoted; // the content travels as a JSON string
        for (char c : content) {
            if (c == '"' || c == '\\')
                quoted.push_back('\\');
            quoted.push_back(c);
        }
        GetRealtimeStockStore().DispatchMessage(std::string("sub-") + q[0], GetText(4101) + q[0],
                                                "{\"content\":\"" + quoted + "\"}");
    }
}

// A morning of minute bars around 1,070 for the browse screen's chart.
void MyStockInfoBars(ViewBrowseUI& browse)
{
    auto& bars = browse.Stock().bars;
    bars.clear();
    double close = 1070;
    for (int minute = 1; minute <= 150; ++minute) {
        close += std::sin(minute / 9.0) * 1.6 + (minute % 11 == 0 ? 2 : 0) - 0.45;
        ChartBar bar;
        bar.timeOffset = minute * 60;
        bar.open = float(close - 0.5);
        bar.close = float(close);
        bar.high = float(close + 1);
        bar.low = float(close - 1);
        bar.avgPrice = float(1070 + (close - 1070) * 0.6);
        bar.volume = 20 + (minute * 53) % 400;
        char label[16];
        std::snprintf(label, sizeof label, "%02d:%02d", 9 + minute / 60, minute % 60);
        bar.shortLabel = label;
        bar.dateText = label;
        bars.push_back(bar);
    }
}

// The browse screen on 2330 in session: a morning of minute bars, the best
// five, the day's trades (through the quote store) and the six groups with
// quotes, as the feeds and the match list would leave them.
void FillBrowseSample(ViewBrowseUI& browse, GameCenter& center)
{
    FuturePreset::Table().Clear();
    FuturePreset::Table().SetKeyColumn(2);
    FuturePreset::Table().RegisterPrototype(new FuturePreset);
    FuturePreset::Table().Load(std::string(VC_MEDIA_DIR) + "/future.txt", true);
    // The shipped table carries no classifications or business groups yet:
    // give a few stocks theirs, as the server's table does.
    for (const char* code : { "2330", "2454", "2303", "3711", "2408", "2344", "6770" })
        if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code))) {
            stock->Classification = "半導體";
            stock->ClassifyCode = "24";
        }
    for (const char* code : { "2330", "3443", "5347" })
        if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code)))
            stock->GroupName = "台積電集團";
    browse.SetStocks("2330", { "2330", "2454", "2303", "3711", "2308" });
    std::tm now {};
    GetTaiwanNow(now);
    char today[32];
    std::snprintf(today, sizeof today, "%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    // The day's trades as a history body of the store.
    std::string history = "{\"match\":[";
    double price = 1072;
    int32_t total = 0;
    for (int i = 0; i < 60; ++i) {
        price += (i % 7 < 4 ? 1 : -1) * (i % 3 == 0 ? 1 : 0);
        const int32_t volume = 1 + (i * 37) % 90;
        total += volume;
        char tick[160];
        std::snprintf(tick, sizeof tick, "%s\"%.1f,%d,%d,0,%s%02d%02d%02d,%.1f,%.1f,%d\"", i ? "," : "",
                      price, volume, total, today, 9 + i / 40, (i * 1) % 60, (i * 13) % 60, price - 1, price, i + 1);
        history += tick;
    }
    history += "]}";
    if (LumenfallStock* record = GetRealtimeStockStore().GetOrCreate("2330")) {
        record->SetTickHistory(history);
        record->BuildTickList();
    }
    MyStockInfoBars(browse);
    ViewBrowseUI::MyStockInfo& stock = browse.Stock();
    stock.RefreshFromFeed();
    stock.quoteReceived = true;
    browse.chartRebuild = true;
    browse.ticksArrived = true;
    browse.tradeListDirty = true;
    browse.UpdateTitle();
    browse.Depth().SetDepth({ { 1084, 312 }, { 1083, 158 }, { 1082, 96 }, { 1081, 410 }, { 1080, 233 } },
                            { { 1085, 120 }, { 1086, 284 }, { 1087, 77 }, { 1088, 198 }, { 1089, 356 } });
    center.warrants.Clear();
    const char* warrants[][3] = { { "03001P", "台積元大購01", "1" }, { "03002P", "台積凱基購02", "1" },
                                  { "03003P", "台積群益購03", "1" }, { "03901Q", "台積元大售01", "2" },
                                  { "03902Q", "台積統一售02", "2" } };
    for (const auto& w : warrants) {
        auto* record = new GameCenter::WarrantData;
        record->coid = w[0];
        record->tsenm_c = w[1];
        record->kind = std::atoi(w[2]);
        center.warrants.Add(record);
    }
    browse.BuildGroups();
    int32_t n = 0;
    for (const auto& group : browse.Groups())
        for (const auto& row : group->rows) {
            ++n;
            row->refPrice = 40 + (n * 17) % 300;
            row->price = row->refPrice * (1 + ((n % 5) - 2) * 0.01);
            row->volume = (n % 4 == 3) ? 0 : 500 + (n * 211) % 9000;
            row->BuildQuoteTexts(false);
        }
    for (const auto& group : browse.Groups())
        browse.SortGroup(*group);
}

// A sample capture for the photo editor: a K-line chart of made-up bars on
// the window colour, with a volume strip under it.
bool WriteSampleCapture(const std::string& path, int w, int h)
{
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
        p[0] = r;
        p[1] = g;
        p[2] = b;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(x, y, 0x0E, 0x11, 0x16);
    for (int y = 60; y < h; y += 120)
        for (int x = 0; x < w; ++x)
            put(x, y, 0x24, 0x30, 0x42);
    const int chartBottom = h * 3 / 4;
    double price = 0.55;
    for (int i = 0; i * 24 + 40 < w; ++i) {
        const double open = price;
        price += std::sin(i * 0.37) * 0.025 + std::cos(i * 0.11) * 0.012;
        const double close = price;
        const double high = std::max(open, close) + 0.015;
        const double low = std::min(open, close) - 0.015;
        const bool up = close >= open;
        const uint8_t r = up ? 0xE1 : 0x31, g = up ? 0x3B : 0xA9, b = up ? 0x3B : 0x31;
        const int x = 40 + i * 24;
        auto yOf = [&](double v) { return int(chartBottom - v * chartBottom * 0.9); };
        for (int y = yOf(high); y <= yOf(low); ++y)
            put(x + 8, y, r, g, b);
        for (int y = yOf(std::max(open, close)); y <= yOf(std::min(open, close)) + 1; ++y)
            for (int dx = 2; dx < 15; ++dx)
                put(x + dx, y, r, g, b);
        const int volume = 20 + int(std::fabs(std::sin(i * 0.9)) * 120);
        for (int y = h - 10 - volume; y < h - 10; ++y)
            for (int dx = 2; dx < 15; ++dx)
                put(x + dx, y, r / 2, g / 2, b / 2);
    }
    return SavePNGFile(path, w, h, 3, w * 3, rgb.data(), false);
}

// A demo-like series of 2330 in the data center's lists: 160 weekdays of
// daily bars (newest first, as the list keeps them) and this morning's 5-minute bars.
void PrepareTechSeries(GameCenter& center)
{
    center.dailyKLine.Clear();
    double price = 1000;
    std::vector<RefPtr<GameCenter::CandleChartData>> days;
    tm day {};
    for (int64_t i = 0, made = 0; made < 160; ++i) {
        TaiwanTimeAt(time_t(TaiwanEpochSeconds(2023, 10, 2, 12, 0, 0) + i * 86400), day);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        ++made;
        auto bar = MakeRef<GameCenter::CandleChartData>();
        char date[32];
        std::snprintf(date, sizeof date, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        bar->date = date;
        bar->open = float(price);
        price += std::sin(double(made) * 0.37) * 9 + std::cos(double(made) * 0.11) * 5;
        bar->close = float(price);
        bar->high = std::max(bar->open, bar->close) + 6;
        bar->low = std::min(bar->open, bar->close) - 6;
        bar->volume = 20000 + int32_t(std::fabs(std::sin(double(made) * 0.9)) * 15000);
        bar->foreign = int32_t(std::sin(double(made) * 0.5) * 3000);
        bar->investment = int32_t(std::cos(double(made) * 0.3) * 800);
        center.dailyKLine.Prepend(bar.Detach());
    }
    for (auto& list : center.minuteBars)
        list.Clear();
    // The morning up to the quote's 10:30, from the reference price.
    double minutePrice = 1070;
    for (int i = 0; i < 17; ++i) {
        auto bar = MakeRef<GameCenter::MinK>();
        const int end = (i + 1) * 5;
        char key[32];
        std::snprintf(key, sizeof key, "20240506%02d%02d", 9 + end / 60, end % 60);
        bar->date = key;
        bar->open = float(minutePrice);
        minutePrice += std::sin(i * 0.7) * 3 + 0.8;
        bar->close = float(minutePrice);
        bar->high = std::max(bar->open, bar->close) + 1;
        bar->low = std::min(bar->open, bar->close) - 1;
        bar->volume = 1100 + i * 211 % 800;
        center.minuteBars[2].Add(bar);
    }
}

// Corporate events and traded prices for the day chart of 2330: events on a
// few days of the newest 120 (two on one day), and the price levels of the
// newest 60 days for the histogram.
void PrepareTechExtras(GameCenter& center)
{
    std::vector<std::string> dates;
    {
        RefMutexLock lock(center.dailyKLine.mutex());
        for (const GameCenter::CandleChartData* day : center.dailyKLine.Records())
            dates.push_back(day->date); // newest first
    }
    center.calendar.Clear();
    center.calendar.key = "2330";
    const struct {
        size_t age;
        int32_t kind;
    } events[] = { { 8, 3 }, { 22, 0 }, { 22, 4 }, { 41, 1 }, { 70, 2 }, { 90, 3 } };
    for (size_t i = 0; i < sizeof events / sizeof events[0]; ++i) {
        if (events[i].age >= dates.size())
            continue;
        auto event = MakeRef<GameCenter::CalendarData>();
        event->text1 = "event" + std::to_string(i);
        event->text3 = dates[events[i].age];
        event->kind = events[i].kind;
        center.calendar.Add(event);
    }
    center.priceVolumeDays.Clear();
    center.corporateData.Clear();
    RefMutexLock lock(center.dailyKLine.mutex());
    size_t age = 0;
    for (const GameCenter::CandleChartData* day : center.dailyKLine.Records()) {
        // The institutions' net buying of every day.
        auto corporate = MakeRef<GameCenter::CorporateData>();
        corporate->date = day->date;
        corporate->foreign = day->foreign;
        corporate->investment = day->investment;
        center.corporateData.Add(corporate);
        if (age++ >= 60)
            continue;
        auto levels = MakeRef<GameCenter::DayPriceVolume>();
        levels->date = day->date;
        RefMutexLock prices(levels->prices.mutex());
        // Highest first, on the five-dollar steps every band of the ladder shares.
        for (int32_t p = int32_t(day->high) / 5 * 5; float(p) >= day->low; p -= 5) {
            auto level = MakeRef<GameCenter::PriceVolume>();
            level->price = std::to_string(p);
            level->priceValue = float(p);
            level->volume = 200 + int32_t(std::fabs(std::sin(double(p) * 0.13)) * 900);
            levels->prices.Add(level);
        }
        center.priceVolumeDays.Add(levels);
    }
}

// Takes every request and never answers: a screen stays in its waiting look.
class SilentConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest*) override { return true; }
};

// The stock detail page of 2330 inside the main frame, handed over as the
// watch-list page does: at day with overlays, events and the crosshair; on
// the MACD or the KDJ tab; at 1 minute with the net-flow panel; or alone in
// a detached window of 1400 x 900.
enum class DetailShot { Day, Macd, Kdj, Minute, Detached };

VisualComponent* DetailControl(ViewDetailUI* page, const std::string& name)
{
    VCObject* entry = page->Controls().FindByName(name);
    return entry ? entry->GetComponent() : nullptr;
}

void PrepareDetailMinutes(GameCenter& center)
{
    auto& list = center.minuteBars[0];
    list.Clear();
    double price = 1068;
    for (int i = 0; i < 150; ++i) {
        auto bar = MakeRef<GameCenter::MinK>();
        const int end = i + 1;
        char key[32];
        std::snprintf(key, sizeof key, "20240506%02d%02d", 9 + end / 60, end % 60);
        bar->date = key;
        bar->open = float(price);
        price += std::sin(i * 0.21) * 1.2 + std::cos(i * 0.05) * 0.4;
        bar->close = float(price);
        bar->high = std::max(bar->open, bar->close) + 0.5f;
        bar->low = std::min(bar->open, bar->close) - 0.5f;
        bar->volume = 300 + (i * 97) % 400;
        list.Add(bar);
    }
    list.key = "2330";
}

bool ShowDetailShot(Backdrop* owner, DetailShot shot)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterDetailScreens();
    owner->SetVisible(false);
    if (shot == DetailShot::Detached) {
        auto* detached = new ViewIndependentDetailUI();
        if (!detached->Create(false))
            return false;
        detached->SetStock("2330", ViewDetailUI::kDayPeriod);
        detached->SetVisible(true);
        detached->Resize(1400, 900);
        PrepareTechSeries(center);
        PrepareTechExtras(center);
        center.dailyKLine.key = "2330";
        detached->RebuildBars();
        if (detached->Stock()) {
            detached->Stock()->UpdateQuote();
            detached->UpdateTitle();
        }
        return true;
    }
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->PassToPage("2330", 0, std::string());
    ViewDetailUI* page = nullptr;
    for (const FramePageEntry& entry : frame->Pages())
        if ((page = dynamic_cast<ViewDetailUI*>(entry.page)))
            break;
    if (!page)
        return false;
    if (shot == DetailShot::Minute) {
        page->SetStock("2330", 0);
        page->SetVisible(true);
        PrepareDetailMinutes(center);
        page->RebuildBars();
        int i = 0;
        for (ChartBar& bar : page->MutableBars())
            bar.screenValue7 = int32_t(std::sin(i++ * 0.3) * 70);
        page->ComputeVisibleRange();
        page->ShowLastBarLegend();
    } else {
        PrepareTechSeries(center);
        PrepareTechExtras(center);
        center.dailyKLine.key = "2330";
        page->RebuildBars();
        for (auto overlay : { ViewDetailUI::OverlayShort, ViewDetailUI::OverlayBoll1, ViewDetailUI::OverlayCalendar,
                              ViewDetailUI::OverlaySar, ViewDetailUI::OverlayVolume })
            page->OverlayBox(overlay)->Checked = shot == DetailShot::Day;
        if (shot != DetailShot::Day)
            page->OverlayBox(ViewDetailUI::OverlayShort)->Checked = true;
        page->OnOverlayCheck();
        if (shot == DetailShot::Macd)
            page->SelectTab(DetailControl(page, "TypeButton2"));
        if (shot == DetailShot::Kdj)
            page->SelectTab(DetailControl(page, "TypeButton1"));
        if (VisualComponent* chart = DetailControl(page, "ChartPanel"); chart && shot == DetailShot::Day)
            page->OnChartDoubleClick(chart->Width * 7 / 10, chart->Height / 3);
    }
    if (page->Stock()) {
        page->Stock()->UpdateQuote();
        page->UpdateTitle();
    }
    return true;
}

// The first `count` listed four-digit codes of the shipped stock table.
std::vector<std::string> ListedSampleCodes(size_t count)
{
    std::vector<std::string> codes;
    for (BasePreset* row = StockPreset::Table().First(nullptr); row && codes.size() < count;
         row = StockPreset::Table().Next()) {
        auto* stock = dynamic_cast<StockPreset*>(row);
        if (stock && (stock->IsListed == 1 || stock->IsListed == 2) && stock->StockNo.size() == 4)
            codes.push_back(stock->StockNo);
    }
    return codes;
}

// The index header's quotes as the feeds would show them (the pools need
// a connection), the turnover estimate among them.
void FeedHeaderQuotes(bool afterHours)
{
    MainFrameUI* frame = MainFrameUI::Instance();
    auto* header = frame ? dynamic_cast<ViewExponentUI*>(frame->GetIndexHeader()) : nullptr;
    if (!header)
        return;
    auto set = [&](const char* name, const char* caption, bool up) {
        VCObject* entry = header->Controls().FindByName(name);
        if (auto* label = entry ? dynamic_cast<VCLabel*>(entry->GetComponent()) : nullptr) {
            label->Caption = caption;
            label->Font.TextColor = up ? VCColor { 0.882353f, 0.231373f, 0.231373f, 1 }
                                       : VCColor { 0.192157f, 0.662745f, 0.192157f, 1 };
        }
    };
    if (VCObject* entry = header->Controls().FindByName("TXFTitleButton"))
        if (auto* toggle = dynamic_cast<VCButton*>(entry->GetComponent())) {
            toggle->Down = afterHours;
            header->OnTxfMarketButton();
        }
    set("TSELabel", "20236.52", true);
    set("TSEDecLabel", "▲+86.52(+0.43%)", true);
    if (VCObject* entry = header->Controls().FindByName("TSEstimateLabel"))
        if (auto* label = dynamic_cast<VCLabel*>(entry->GetComponent()))
            label->Caption = label->Hint + "\n" + "5,248.32億";
    set("TWOLabel", "235.18", false);
    set("TWODecLabel", "▼-1.22(-0.52%)", false);
    set("TXFLabel", afterHours ? "20198.00" : "20251.00", !afterHours);
    set("TXFDecLabel", afterHours ? "▼-53.00(-0.26%)" : "▲+71.00(+0.35%)", !afterHours);
}

// The main frame on its market page (menu button 1) at page `page` of the
// market page frame, with the index header's quotes.
MarketPageframeUI* OpenMarketFrame(Backdrop* owner, int32_t page, bool afterHours = false)
{
    RegisterMarketScreens();
    RegisterMarketKLineScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return nullptr;
    frame->SetTitle("台股分析");
    for (const FramePageEntry& entry : frame->Pages())
        if (auto* market = dynamic_cast<MarketPageframeUI*>(entry.page)) {
            market->SelectPage(page);
            frame->SwitchToPage(entry.key, false);
            FeedHeaderQuotes(afterHours);
            return market;
        }
    return nullptr;
}

// A market screen as page `index` of the market page frame (menu button 1
// of the main frame), during the session (10:30) or after the close
// (14:00); `fill` gives it its data.
template<typename Page>
bool OpenMarketPageShot(Backdrop* owner, int32_t index, bool closed,
                        const std::function<void(Page&, GameCenter&, bool)>& fill)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.isTradingDay = true;
    if (closed)
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 14, 0, 0)); });
    else
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    MainFrameUI::SetDataCenter(&center);
    MarketPageframeUI* market = OpenMarketFrame(owner, index);
    auto* view = market ? dynamic_cast<Page*>(market->Page(index)) : nullptr;
    if (!view)
        return false;
    fill(*view, center, closed);
    return true;
}

// One of the main frame's market list pages (breadth, volume, calendar) by
// its class, filled by `fill` once shown.
template<typename Page>
bool ShowMarketListPage(Backdrop* owner, const char* className, const std::function<void(GameCenter&)>& prepare,
                        const std::function<void(Page&, GameCenter&)>& fill)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.isTradingDay = true;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaStockTable())
        return false;
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterMarketScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    prepare(center); // what the page reads when it is shown
    // Through its menu button where it has one, so the index header shows.
    for (const FramePageEntry& entry : frame->Pages())
        if (entry.page && entry.page->ClassName() == className)
            frame->SwitchToPage(entry.key, false);
    for (const FramePageEntry& entry : frame->Pages())
        if (auto* page = dynamic_cast<Page*>(entry.page); page && page->IsVisible()) {
            FeedHeaderQuotes(false);
            fill(*page, center);
            return true;
        }
    return false;
}

// The market overview as the market page of the main frame, during the
// session (10:30) or after the close (14:00).
bool ShowMarketShot(Backdrop* owner, bool closed)
{
    return OpenMarketPageShot<MarketUI>(owner, 0, closed, [](MarketUI& view, GameCenter& center, bool late) {
        marketsample::Fill(view, center, late);
    });
}

// The overview's modal lists over the market page: the top stocks, or the
// contributions of the TSE (sorted by points) or the OTC market.
class ShotContributionUI : public ContributionUI {
public:
    void Subscribed()
    {
        m_ids[MarketTse] = "sub-c1";
        m_ids[MarketOtc] = "sub-c2";
    }
};

bool ShowMarketListShot(Backdrop* owner, int which)
{
    if (!LoadMediaStockTable())
        return false;
    static TopStockUI* topStocks = nullptr;
    static ShotContributionUI* contributions = nullptr;
    MarketUI::SetTopStockMaker([]() -> CustomUI* { return topStocks = new TopStockUI(); },
                               [](CustomUI* child, const std::vector<std::string>& symbols) {
                                   if (auto* list = dynamic_cast<TopStockUI*>(child))
                                       list->SetSymbols(symbols);
                               });
    MarketUI::SetContributionMaker([]() -> CustomUI* { return contributions = new ShotContributionUI(); });
    return OpenMarketPageShot<MarketUI>(owner, 0, false, [which](MarketUI& view, GameCenter& center, bool) {
        marketsample::Fill(view, center, false);
        if (which == 0) {
            listsample::FeedQuotes(listsample::Stocks().size());
            view.OnTop50Button(nullptr);
            if (topStocks) {
                for (TopStockRow& row : topStocks->MutableRows())
                    topStocks->RefreshRow(row);
                topStocks->LayoutRows();
            }
            return;
        }
        view.OnViewContribButton(nullptr);
        if (!contributions)
            return;
        contributions->Subscribed();
        listsample::PublishContributions("sub-c1", "sub-c2");
        contributions->LoadLists("sub-c1");
        contributions->LoadLists("sub-c2");
        if (which == 1) {
            if (auto* sort = dynamic_cast<VCButton*>(FindControl(*contributions, "SortButton1"))) {
                sort->Down = true;
                contributions->OnUpListSortButton(sort);
            }
        } else {
            contributions->OnMarketButton(FindControl(*contributions, "FuncButton1"));
        }
    });
}

// The watch-list page of edition 0 in the main frame with the analysis
// screen `className` over its open tab, showing `code`; `fill` gives the
// screen its sample data once it is shown.
bool ShowSideScreenInPage(Backdrop* owner, const char* className, const char* code,
                          const std::function<void(ViewPageframeUI&, CustomUI&, GameCenter&)>& fill)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 0;
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterKLineScreens();
    RegisterKlineSideScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass("ViewPageframeUI", false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<ViewPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        page->FitToFrame();
        CustomUI* open = page->ShownAnalysisScreen();
        CustomUI* screen = page->AnalysisScreen(className);
        if (!open || !screen || (!screen->IsCreated() && !screen->Create(false)))
            return false;
        int32_t x = 0, y = 0, w = 0, h = 0;
        open->GetPosition(x, y);
        open->GetClientSize(w, h);
        open->SetVisible(false);
        open->HideChildren();
        page->ShowStock(code, std::string());
        // The emerging board's tab set may open the screen itself.
        if (page->ShownAnalysisScreen() != screen) {
            screen->Resize(w, h);
            screen->MoveTo(x, y);
        }
        screen->SetVisible(true);
        screen->BringToFront();
        fill(*page, *screen, center);
        return true;
    }
    return false;
}

// The K-line analysis screen `className` on a day series of 2330 with its
// events and traded prices; null when a part is missing.
AnalyseKUI* ShowKLineScreen(Backdrop* owner, const char* className)
{
    AnalyseKUI* kline = nullptr;
    const bool shown = ShowSideScreenInPage(owner, className, "2330",
                                            [&](ViewPageframeUI& page, CustomUI& screen, GameCenter& center) {
                                                PrepareTechSeries(center);
                                                PrepareTechExtras(center);
                                                center.dailyKLine.key = page.CurrentCode();
                                                if ((kline = dynamic_cast<AnalyseKUI*>(&screen)))
                                                    kline->ReloadBars();
                                            });
    return shown ? kline : nullptr;
}

// The K-line analysis screen with its day overlays switched on (averages,
// Bollinger 1, Keltner, SAR, events, the traded prices) and the crosshair
// on a bar, in normal or full mode.
bool ShowKLineInPage(Backdrop* owner, const char* className, bool full = false)
{
    AnalyseKUI* kline = ShowKLineScreen(owner, className);
    if (!kline)
        return false;
    for (AnalyseKUI::Overlay o : { AnalyseKUI::OverlayShort, AnalyseKUI::OverlayBoll1, AnalyseKUI::OverlayKeltner,
                                   AnalyseKUI::OverlaySar, AnalyseKUI::OverlayCalendar, AnalyseKUI::OverlayVolume })
        if (VCCheckBox* box = kline->OverlayBox(o))
            box->Checked = true;
    if (full && kline->FullButton()) {
        kline->FullButton()->Down = true;
        kline->ApplyFullMode();
    }
    kline->ComputeVisibleRanges();
    kline->ShowLatestLegend();
    if (VisualComponent* chart = kline->Control(full ? "FullChartPanel" : "ChartPanel"))
        kline->OnChartDoubleClick(chart->Width * 7 / 10, chart->Height / 3);
    return true;
}

// The seventeen sub-charts of the K-line analysis screen on one sheet, each
// drawn by the screen's own painter (the guide chart last) in a cell with
// its legend.
bool ShowKLineKinds(Backdrop* owner)
{
    AnalyseKUI* kline = ShowKLineScreen(owner, "AnalyseKUI");
    if (!kline)
        return false;
    kline->SetVisible(false);
    auto* sheet = new Backdrop();
    if (!sheet->Create(true))
        return false;
    sheet->BringToFront();
    VCObject* base = sheet->Controls().FindByName("BasePanel");
    if (!base || !base->GetComponent())
        return false;
    for (int32_t i = 0; i < sheet->Controls().Count(); ++i) {
        VCObject* other = sheet->Controls().GetItem(i);
        if (other != base && other->GetComponent())
            other->GetComponent()->Visible = false;
    }
    // Institutional, indicator, equivalent and turnover figures the sample
    // series lacks.
    for (size_t i = 0; i < kline->bars.size(); ++i) {
        AnalyseBar& bar = kline->bars[i];
        const double t = double(i);
        bar.selfEmploy = int32_t(std::sin(t * 0.4) * 600);
        bar.selfHedging = int32_t(std::cos(t * 0.4) * 300);
        bar.mainforceTotal = int32_t(std::sin(t * 0.23) * 5000);
        bar.indicatorValue = int32_t(std::cos(t * 0.31) * 40);
        bar.equivalent = bar.volume / 4 + int32_t(std::fabs(std::sin(t * 0.5)) * 3000);
        bar.turnover = float(0.8 + std::fabs(std::sin(t * 0.27)) * 2.5);
        bar.indexOpen = float(20000 + std::sin(t * 0.2) * 400);
        bar.indexClose = bar.indexOpen + float(std::sin(t * 0.9) * 80);
        bar.indexHigh = std::max(bar.indexOpen, bar.indexClose) + 40;
        bar.indexLow = std::min(bar.indexOpen, bar.indexClose) - 40;
        bar.indexChange = bar.indexClose - bar.indexOpen;
        bar.indexChangePercent = bar.indexChange / bar.indexOpen * 100;
    }
    kline->ComputeVisibleRanges();
    base->GetComponent()->PaintHandler = [kline](VisualComponent* panel) {
        // Six cells a row under the main frame's header.
        constexpr int32_t kColumns = 6, kRows = 3, kTop = 150, kMargin = 12, kScale = 56;
        const int32_t cellW = panel->Width / kColumns, cellH = (panel->Height - kTop) / kRows;
        VisualComponent* volume = kline->Control("VolumePanel");
        VisualComponent* guide = kline->Control("GuideScrollBar");
        VisualComponent* legend = kline->Control("SubDescriptionViewer1");
        VisualComponent* numbers = kline->Control("NumLabel");
        const float width = kline->barWidth;
        const int32_t numbersLeft = numbers->Left;
        for (int32_t kind = 0; kind <= AnalyseKUI::kGuideChart; ++kind) {
            kline->SelectSubChart(kline->Control("FuncButton" + std::to_string(kind)));
            kline->ShowLatestLegend();
            VisualComponent* pane = kind == AnalyseKUI::kGuideChart ? guide : volume;
            pane->Left = legend->Left = panel->Left + (kind % kColumns) * cellW + kMargin;
            pane->Top = legend->Top = kTop + (kind / kColumns) * cellH + kMargin;
            pane->Width = legend->Width = cellW - 2 * kMargin - kScale;
            pane->Height = cellH - 2 * kMargin - 24;
            numbers->Left = pane->Left + pane->Width + 4;
            kline->barWidth = float(pane->Width) / float(std::max(1, kline->visibleBarCount));
            if (kind == AnalyseKUI::kGuideChart)
                kline->PaintGuideChart(pane);
            else
                kline->PaintSubChart(pane);
        }
        numbers->Left = numbersLeft;
        kline->barWidth = width;
    };
    return true;
}

// The day's trades of `code` through the quote store on `exchange`: one a
// minute from 09:00, `count` of them, walking around `reference`.
void FeedSampleTrades(const std::string& code, const char* exchange, double reference, const char* limits,
                      int count, int volumeUnit)
{
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 14, 40, 0)); });
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(code);
    record->SetTickHistory("{\"symbol\":\"" + code + "\"}");
    record->BuildTickList();
    double price = reference;
    int total = 0;
    for (int i = 0; i < count; ++i) {
        const double tick = reference < 50 ? 0.05 : 0.5;
        price = std::round((price + tick * std::round(2 * std::sin(i * 0.7) + std::cos(i * 0.23))) / tick) * tick;
        const int volume = volumeUnit * (1 + (i * 37) % 23) + (volumeUnit > 1 ? (i * 100) % 1000 : 0);
        total += volume;
        char match[160];
        std::snprintf(match, sizeof match, "%.2f,%d,%d,0,20240506%02d%02d00,%.2f,%.2f,%d", price, volume, total,
                      9 + i / 60, i % 60, price - (i % 3 == 0 ? 0 : tick), price + (i % 3 == 0 ? tick : 0), i + 1);
        const std::string content = std::string("{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"") +
                                    exchange + "\\\",\\\"match\\\":\\\"" + match +
                                    "\\\",\\\"bullBearRefPx\\\":\\\"" + limits + "\\\"}";
        GetRealtimeStockStore().DispatchMessage("sub-" + code, GetText(4101) + code,
                                                "{\"content\":\"" + content + "\"}");
    }
}

std::vector<DepthLevel> SampleDepth(double best, double step, int volume)
{
    std::vector<DepthLevel> levels;
    for (int k = 0; k < 5; ++k)
        levels.push_back({ float(best + step * k), float(volume * (k + 2) + 37 * k) });
    return levels;
}

// K-bar texts of a sample stock for the tiles: `count` bars walking from
// `start`, keyed by `key(i)` ("date" and, for minute bars, "hhmm").
std::string SampleKBars(int count, double start, int seed, const std::function<std::string(int)>& key)
{
    std::string text = "{\"kbars\":[";
    double close = start;
    for (int i = 0; i < count; ++i) {
        const double open = close;
        close = open * (1 + 0.012 * std::sin(i * 0.37 + seed) + 0.006 * std::cos(i * 1.7 + seed * 3));
        const double high = std::max(open, close) * 1.006, low = std::min(open, close) * 0.994;
        char row[240];
        std::snprintf(row, sizeof row, "%s{%s,\"open\":%.2f,\"high\":%.2f,\"low\":%.2f,\"close\":%.2f,\"volume\":%d}",
                      i ? "," : "", key(i).c_str(), open, high, low, close, 800 + (i * 37 + seed * 101) % 900);
        text += row;
    }
    return text + "]}";
}

// Six tiles of the watch-list grid over the window, three across: day,
// 5-minute and week bars of sample stocks; the second tile with its
// crosshair and info lines.
bool ShowSampleTiles(Backdrop* owner)
{
    struct Sample {
        const char* code;
        const char* name;
        const char* classifyCode;
        const char* classification;
        double price;
        int32_t mode;
        const char* match;
    };
    static const Sample samples[] = {
        { "2330", "台積電", "24", "半導體業", 1085, ViewUnitUI::DayMode, "1085,1,28531,1080,20240503133000,0,0" },
        { "2454", "聯發科", "24", "半導體業", 1390, ViewUnitUI::DayMode, "1390,1,5120,1380,20240503133000,0,0" },
        { "2303", "聯電", "24", "半導體業", 47.2, ViewUnitUI::Minute5, "47.2,1,40200,47,20240503133000,0,0" },
        { "2603", "長榮", "15", "航運業", 170, ViewUnitUI::Minute5, "170,1,9800,168,20240503133000,0,0" },
        { "1101", "台泥", "01", "水泥工業", 33.5, ViewUnitUI::WeekMode, "33.5,1,6210,33,20240503133000,0,0" },
        { "1216", "統一", "18", "食品工業", 78, ViewUnitUI::WeekMode, "78,1,3100,77,20240503133000,0,0" },
    };
    static StockInfo stocks[6];
    owner->SetVisible(false);
    const int32_t columns = 3, width = DesignSize::Width / columns, height = DesignSize::Height / 2;
    for (int i = 0; i < 6; ++i) {
        const Sample& s = samples[i];
        char limits[64];
        std::snprintf(limits, sizeof limits, "%.2f,%.2f,%.2f", s.price * 1.09, s.price * 0.91,
                      s.price * (i % 2 ? 1.012 : 0.985));
        FeedQuoteThroughStore(s.code, s.match, limits);
        LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(s.code);
        entry->SetDailyKLineText(SampleKBars(120, s.price * 0.8, i, [](int k) {
            char key[40];
            std::snprintf(key, sizeof key, "\"date\":\"2024%02d%02d\"", 1 + k / 22, 1 + k % 22);
            return std::string(key);
        }));
        entry->SetWeeklyKLineText(SampleKBars(90, s.price * 0.7, i, [](int k) {
            char key[40];
            std::snprintf(key, sizeof key, "\"date\":\"%04d%02d%02d\"", 2022 + k / 48, 1 + (k % 48) / 4,
                          1 + (k % 4) * 7);
            return std::string(key);
        }));
        entry->SetKBarsText(5, SampleKBars(108, s.price * 0.98, i, [](int k) {
            const int day = 2 + k / 54, minutes = 5 * (1 + k % 54), hour = 9 + minutes / 60;
            char key[60];
            std::snprintf(key, sizeof key, "\"date\":\"202405%02d\",\"hhmm\":\"%02d%02d\"", day, hour, minutes % 60);
            return std::string(key);
        }));
        StockInfo& stock = stocks[i];
        stock.code = s.code;
        stock.name = s.name;
        stock.classifyCode = s.classifyCode;
        stock.classification = s.classification;
        stock.RefreshFromFeed();
        auto* tile = new ViewUnitUI();
        tile->SetStock(&stock);
        if (!tile->Create(false))
            return false;
        tile->Resize(width, height);
        tile->MoveTo((i % columns) * width, (i / columns) * height);
        tile->SetVisible(true);
        tile->SelectDateMode(s.mode);
        tile->RebuildSeries();
        tile->RefreshQuoteLine();
        if (i == 1)
            tile->OnChartDoubleClick(0, int32_t(tile->BarWidth() * 40), 0);
    }
    return true;
}

// The market K-line screen of an index in one of its modes (0 normal, 1
// full-screen K-line, 2 full-screen intraday), or detached: 240 sample day
// bars with the short averages and the first Bollinger band on, and the
// day's ticks in the list.
bool ShowMarketBigK(Backdrop* owner, int32_t code, int mode, bool detached)
{
    static GameCenter center(nullptr, nullptr);
    center.isTradingDay = true;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    MainFrameUI::SetDataCenter(&center);
    owner->SetVisible(false);
    MarketBigKUI* view = detached ? new MarketBigKIndependentUI(code) : new MarketBigKUI(code);
    if (!view->Create(false))
        return false;
    view->SetVisible(true);
    if (detached)
        view->Resize(DesignSize::Width, DesignSize::Height);
    const double start = code == MarketBigKUI::kOtcCode ? 230 : 17500;
    center.marketDailyKLine.Clear();
    center.marketDailyKLine.key = view->symbol;
    double close = start;
    for (int i = 0; i < 240; ++i) {
        auto r = MakeRef<GameCenter::MarketChartData>();
        char date[32];
        std::snprintf(date, sizeof date, "2023%02d%02d", 1 + i / 20, 1 + i % 20);
        const double open = close;
        close = open * (1 + 0.011 * std::sin(i * 0.31 + code) + 0.007 * std::cos(i * 1.3));
        r->date = date;
        r->open = float(open);
        r->close = float(close);
        r->high = float(std::max(open, close) * 1.004);
        r->low = float(std::min(open, close) * 0.996);
        r->amount = (code == MarketBigKUI::kOtcCode ? 8000 : 300000) * (1.2 + std::sin(i * 0.7));
        r->volume = 1000;
        center.marketDailyKLine.Prepend(r.Detach());
    }
    if (mode == 1)
        view->FullKButton(0)->ClickHandler(view->FullKButton(0));
    view->PeriodButton(MarketBigKUI::PeriodDay)->ClickHandler(view->PeriodButton(MarketBigKUI::PeriodDay));
    view->OverlayBox(3)->Checked = true;
    view->OnOverlayCheckBox();
    std::vector<std::string> ticks;
    double value = start, total = 0;
    for (int k = 0; k < 60; ++k) {
        value *= 1 + 0.0006 * std::sin(k * 0.5);
        total += 1.5e9 + 2e8 * std::cos(k);
        char line[96];
        std::snprintf(line, sizeof line, "20240506%02d%02d%02d,%.2f,%d,0,%.0f,0", 9 + k / 12, (k % 12) * 5, 5,
                      value, 100 + k, total);
        ticks.push_back(line);
    }
    view->BuildTickListFrom(ticks);
    if (mode == 2)
        view->FullRealButton(0)->ClickHandler(view->FullRealButton(0));
    return true;
}

// The index feed's record of `destination` as its messages fill it: one
// "data" tick a minute from 09:00 walking from `start` over `minutes`, with
// the day's open, high and low.
void FeedSampleIndex(const std::string& destination, const char* id, double start, double previousClose,
                     int minutes, int seed, double perMinute)
{
    double value = start, high = start, low = start;
    for (int m = 0; m <= minutes; ++m) {
        value *= 1 + 0.0009 * std::sin(m * 0.11 + seed) + 0.0005 * std::cos(m * 0.53 + seed * 2);
        high = std::max(high, value);
        low = std::min(low, value);
        char content[400];
        std::snprintf(content, sizeof content,
                      "{\\\"data\\\":\\\"%.2f,%d,%d,%.0f,20240506%02d%02d00,%.2f\\\",\\\"open\\\":\\\"%.2f\\\","
                      "\\\"high\\\":\\\"%.2f\\\",\\\"low\\\":\\\"%.2f\\\",\\\"previousClose\\\":\\\"%.2f\\\"}",
                      value, m, m * 3, perMinute * (m + 1), 9 + m / 60, m % 60, previousClose, start, high, low,
                      previousClose);
        GetNydraExponentStompClient()->OnMessage(id, destination, std::string("{\"content\":\"") + content + "\"}");
    }
}

// 1-minute "/topic/mk" rows of 2024-05-06 from 09:01 over `minutes`.
std::string SampleMinuteRows(int minutes, double start, double end, int seed)
{
    std::string text = "{\"kbars\":[";
    for (int k = 0; k < minutes; ++k) {
        const int at = 9 * 60 + 1 + k;
        const double t = double(k) / minutes;
        const double close = start + (end - start) * t + (end - start) * 0.35 * std::sin(t * 9 + seed) +
                             start * 0.002 * std::sin(k * 0.9 + seed);
        char row[240];
        std::snprintf(row, sizeof row,
                      "%s{\"date\":\"20240506\",\"hhmm\":\"%02d%02d\",\"open\":%.2f,\"high\":%.2f,\"low\":%.2f,"
                      "\"close\":%.2f,\"volume\":%d}",
                      k ? "," : "", at / 60, at % 60, close, close * 1.001, close * 0.999, close, 50 + k % 40);
        text += row;
    }
    return text + "]}";
}

// The grid's market row: the TSE index by day with its amounts, the OTC
// index by 5 minutes, and TXF by day from the data center's list.
bool ShowMarketTiles(Backdrop* owner)
{
    static GameCenter center(nullptr, nullptr);
    MainFrameUI::SetDataCenter(&center);
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 13, 40, 0)); });
    owner->SetVisible(false);
    FeedSampleIndex(GetText(3003), "sub-2", 20650, 20600, 280, 1, 1.2e9);
    FeedSampleIndex(GetText(3006), "sub-3", 248.5, 249.2, 280, 4, 3.0e8);
    auto withAmount = [](std::string text, double amount) {
        // Each row's "price" is its amount (in millions by day).
        std::string out;
        size_t at = 0, found;
        int i = 0;
        while ((found = text.find("\"volume\"", at)) != std::string::npos) {
            char price[48];
            std::snprintf(price, sizeof price, "\"price\":%.0f,", amount * (1 + 0.3 * std::sin(i++ * 0.7)));
            out += text.substr(at, found - at) + price;
            at = found;
            out += text.substr(at, 9);
            at += 9;
        }
        return out + text.substr(at);
    };
    LumenfallStock* tse = GetRealtimeStockStore().GetOrCreate(GetText(3002));
    tse->SetDailyKLineText(withAmount(SampleKBars(88, 20300, 2, [](int k) {
        char key[40];
        std::snprintf(key, sizeof key, "\"date\":\"2024%02d%02d\"", 1 + k / 22, 1 + k % 22);
        return std::string(key);
    }), 350000));
    LumenfallStock* otc = GetRealtimeStockStore().GetOrCreate(GetText(3005));
    otc->SetKBarsText(5, withAmount(SampleKBars(108, 245, 5, [](int k) {
        const int day = k < 54 ? 3 : 6, minutes = 5 * (1 + k % 54), hour = 9 + minutes / 60;
        char key[60];
        std::snprintf(key, sizeof key, "\"date\":\"202405%02d\",\"hhmm\":\"%02d%02d\"", day, hour, minutes % 60);
        return std::string(key);
    }), 1.5e9));
    center.txfDailyKLine.Clear();
    double close = 19800;
    for (int k = 0; k < 88; ++k) {
        auto bar = MakeRef<GameCenter::TXFCandleData>();
        char date[32];
        std::snprintf(date, sizeof date, "2024%02d%02d", 1 + k / 22, 1 + k % 22);
        bar->date = date;
        bar->open = float(close);
        close *= 1 + 0.011 * std::sin(k * 0.41 + 3);
        bar->close = float(close);
        bar->high = float(std::max(double(bar->open), close) * 1.004);
        bar->low = float(std::min(double(bar->open), close) * 0.996);
        bar->volume = 60000 + (k * 733) % 40000;
        center.txfDailyKLine.Add(bar);
    }
    const int32_t width = DesignSize::Width / 3, height = DesignSize::Height / 2;
    auto place = [&](ViewExpUnitUI* tile, int column, int32_t mode) {
        if (!tile->Create(false))
            return false;
        tile->Resize(width, height);
        tile->MoveTo(column * width, 0);
        tile->SetVisible(true);
        tile->SelectDateMode(mode);
        tile->RebuildSeries();
        return true;
    };
    auto* taiex = new ViewExpUnitUI();
    taiex->SetIndex(ViewExpUnitUI::kTaiex);
    auto* tpex = new ViewExpUnitUI();
    tpex->SetIndex(ViewExpUnitUI::kOtc);
    auto* txf = new ViewTxfUnitUI();
    txf->SetFuture(ViewTxfUnitUI::kTxf);
    if (!place(taiex, 0, ViewUnitUI::DayMode) || !place(tpex, 1, ViewUnitUI::Minute5) ||
        !place(txf, 2, ViewUnitUI::DayMode))
        return false;
    taiex->RefreshIndexQuoteLine();
    tpex->RefreshIndexQuoteLine();
    return true;
}

// The TXF cell with a day of minute bars and its quote line as the futures
// feed would give them (the pool needs a connected client for a record).
class SampleTxfCell : public ViewTxfChartUI {
public:
    void Fill()
    {
        const double reference = 19950;
        double price = reference;
        double high = price, low = price;
        m_bars.clear();
        for (int k = 1; k <= 300; ++k) {
            price *= 1 + 0.0011 * std::sin(k * 0.05 + 1) + 0.0004 * std::cos(k * 0.31);
            high = std::max(high, price);
            low = std::min(low, price);
            ChartBar bar;
            bar.timeOffset = k * 60;
            bar.close = float(price);
            m_bars.push_back(bar);
        }
        const chartcell::Scale scale = chartcell::PercentScale(float(high), float(low), float(reference), false);
        m_scaleTop = scale.top;
        m_scaleBottom = scale.bottom;
        m_referencePrice = reference;
        WriteMarketLine(1, GetText(3007), GetText(9, price), price - reference, (price - reference) / reference * 100,
                        GetText(16, 98231) + GetText(50));
    }
};

// The grid's chart mode: the two index cells and the TXF cell, then six
// stock cells of the day, three across.
bool ShowChartCells(Backdrop* owner)
{
    static GameCenter center(nullptr, nullptr);
    MainFrameUI::SetDataCenter(&center);
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 13, 40, 0)); });
    owner->SetVisible(false);
    FeedSampleIndex(GetText(3003), "sub-2", 20650, 20600, 270, 1, 1.2e9);
    FeedSampleIndex(GetText(3006), "sub-3", 248.5, 249.2, 270, 4, 3.0e8);
    struct Sample {
        const char* code;
        const char* name;
        double price, reference;
    };
    static const Sample samples[] = {
        { "2330", "台積電", 1085, 1070 }, { "2454", "聯發科", 1390, 1400 }, { "2303", "聯電", 51.5, 46.85 }, // at its limit
        { "2603", "長榮", 170, 171.5 },   { "1101", "台泥", 33.5, 33.4 },   { "1216", "統一", 78, 78.6 },
    };
    static StockInfo stocks[6];
    const int32_t columns = 3, width = DesignSize::Width / columns, height = DesignSize::Height / 3;
    std::vector<ViewChartUI*> cells;
    auto* taiex = new ViewExpChartUI();
    taiex->SetIndex(ViewExpChartUI::kTaiexText);
    auto* tpex = new ViewExpChartUI();
    tpex->SetIndex(ViewExpChartUI::kOtcText);
    auto* txf = new SampleTxfCell();
    txf->SetIndex(ViewExpChartUI::kTxfText);
    cells.insert(cells.end(), { taiex, tpex, txf });
    for (int i = 0; i < 6; ++i) {
        const Sample& s = samples[i];
        char limits[64], match[96];
        std::snprintf(limits, sizeof limits, "%.2f,%.2f,%.2f", i == 2 ? s.price : s.reference * 1.1,
                      s.reference * 0.9, s.reference);
        std::snprintf(match, sizeof match, "%.2f,1,%d,%.2f,20240506133000,0,0", s.price, 12000 + i * 3791,
                      s.reference);
        FeedQuoteThroughStore(s.code, match, limits);
        GetRealtimeStockStore().GetOrCreate(s.code)->SetKBarsText(
            1, SampleMinuteRows(270, s.reference * (1 + 0.002 * i), s.price, i));
        StockInfo& stock = stocks[i];
        stock.code = s.code;
        stock.name = s.name;
        stock.RefreshFromFeed();
        auto* cell = new ViewChartUI();
        cell->SetStock(&stock);
        cells.push_back(cell);
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        ViewChartUI* cell = cells[i];
        if (!cell->Create(false))
            return false;
        cell->Resize(width, height);
        cell->MoveTo(int32_t(i % columns) * width, int32_t(i / columns) * height);
        cell->SetVisible(true);
        cell->Update(0.016f);
        cell->BuildBars();
        cell->ComputeScale();
        cell->UpdateNameText();
    }
    txf->Fill();
    return true;
}

// ---- report shows ----
// The report screen of 2330 on kind `kind`: the tab strip, the kind's titles,
// legends and list; no rows yet, so the charts say so.
bool ShowReportPage(Backdrop* owner, int kind)
{
    RegisterReportScreens();
    return ShowSideScreenInPage(owner, "AnalyseReportUI", "2330", [kind](ViewPageframeUI&, CustomUI& screen,
                                                                         GameCenter&) {
        auto* report = dynamic_cast<AnalyseReportUI*>(&screen);
        if (!report || size_t(kind) >= report->kindStrip.size())
            return;
        report->BuildAllRows();
        report->ShowKind(report->kindStrip[size_t(kind)].button);
        // Nothing more is asked for in the picture.
        report->dailyKLineTimer = 0;
        if (VisualComponent* label = report->Control("NoDataLabel")) {
            if (VisualComponent* panel = report->Control("ChartPanel0")) {
                label->Left = panel->Left;
                label->Top = panel->Top + panel->Height / 2 - label->Height / 2;
                label->Width = panel->Width;
            }
            label->Show();
        }
    });
}
// Three years of fundamentals for `code`: months of revenue (one revised
// a year later), quarters, dividends by year (or an ETF's distributions)
// and the daily and monthly bars they are read against.
void FillReportSample(GameCenter& center, const std::string& code)
{
    const bool etf = !code.empty() && code[0] == '0';
    auto month = [](int back) {
        const int index = 2024 * 12 + 3 - back; // April 2024 back
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d", index / 12, index % 12 + 1);
        return std::string(text);
    };
    center.monthlyKLine.Clear();
    center.monthlyRevenues.Clear();
    for (int back = 0; back <= 40; ++back) { // newest first
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = month(back) + "01";
        bar->close = float(500 + 8 * (40 - back) + (back % 5) * 12);
        center.monthlyKLine.Add(bar);
    }
    // Thousands of dollars: 2000 in units of a hundred million a month.
    auto revenue = [](int back) { return (1800.0 + 35.0 * (36 - back) + (back % 4) * 120.0) * 1e5; };
    // A fund has no revenue and no results of its own.
    for (int back = 0; back < (etf ? 0 : 36); ++back) {
        auto r = MakeRef<GameCenter::MonthlyRevenue>();
        r->date = month(back);
        r->cell1.value = revenue(back);
        const int m = (2024 * 12 + 3 - back) % 12 + 1;
        double year = 0, yearBefore = 0;
        for (int k = 0; k < m; ++k) {
            year += revenue(back + k);
            yearBefore += revenue(back + k + 12);
        }
        r->cell2.value = year;
        r->cell4.value = float((year / yearBefore - 1) * 100);
        r->cell5.value = float((revenue(back) / revenue(back + 12) - 1) * 100);
        r->cell6.value = back == 1 ? revenue(back + 12) * 1.04 : revenue(back + 12);
        center.monthlyRevenues.Add(r);
    }
    center.performance.Clear();
    center.performanceSums.Clear();
    const double eps[12] = { 9.56, 8.7, 7.01, 5.25, 5.45, 7.98, 5.6, 7.36, 7.22, 5.2, 6.98, -0.4 };
    const double shares = 2.593e7; // thousands
    for (int i = 0; i < (etf ? 0 : 44); ++i) {
        const int y = 2024 - (i + 3) / 4, q = 4 - (i + 3) % 4; // 2024 Q1 back
        const double e = i < 12 ? eps[i] : 2.5 + 0.35 * double((44 - i) % 9);
        const std::string label = std::to_string(y) + "0" + std::to_string(q);
        auto p = MakeRef<GameCenter::PerformanceData>();
        p->date = label;
        p->cells[9 - 1].value = e * 4;
        p->cells[10 - 1].value = e;
        p->cells[15 - 1].value = e * shares * 1.1;
        p->cells[16 - 1].value = e * shares * 1.2;
        p->cells[17 - 1].value = e * shares;
        p->cells[47 - 1].value = e * shares;
        center.performance.Add(p);
        auto s = MakeRef<GameCenter::PerformanceSumData>();
        s->date = label;
        s->values[2 - 1] = 2.4e9;
        s->values[4 - 1] = 9.2e8 - i * 1e7;
        s->values[5 - 1] = 1.0e9 - i * 1e7;
        s->values[6 - 1] = 8.4e8 - i * 1e7;
        s->values[12 - 1] = shares;
        s->values[14 - 1] = 8.4e8 - i * 1e7;
        center.performanceSums.Add(s);
    }
    center.dailyKLine.Clear();
    for (int d = 28; d >= 1; --d) {
        auto bar = MakeRef<GameCenter::CandleChartData>();
        char date[32];
        std::snprintf(date, sizeof date, "202404%02d", d);
        bar->date = date;
        bar->close = 780 + float(d);
        center.dailyKLine.Add(bar);
    }
    center.seasonDividends.Clear();
    center.etfDividends.Clear();
    for (int y = 2024; y >= 2013; --y) {
        auto d = MakeRef<GameCenter::SeasonDividendData>();
        d->date = std::to_string(y);
        for (int g = 0; g < 4; ++g) {
            if (y == 2024 && g > 1)
                continue;
            char ex[48], paid[48];
            // Paid for quarter g + 1 in a month after it.
            const int exMonth = etf ? 1 + 3 * g : (g == 3 ? 3 : 6 + 3 * g);
            const int exYear = etf ? y : y + (g == 3 ? 1 : 0);
            std::snprintf(ex, sizeof ex, "%04d%02d%02d", exYear, exMonth, 16 + g);
            std::snprintf(paid, sizeof paid, "%04d%02d%02d", exYear, exMonth, 26 + g);
            d->text1[g] = ex;
            d->text2[g] = paid;
            d->cell3[g].value = etf ? 0.7f + 0.05f * float(g) : 2.75f + 0.25f * float(y - 2013) / 4;
            d->cell4[g].value = g == 3 && y % 3 == 0 ? 0.5f : 0;
            d->cell5[g].value = 300 + 40 * float(y - 2013);
            d->cell6[g].value = 3 + (y * 7 + g * 13) % 40;
            d->cell6[g].isNull = y == 2024 && g == 1;
        }
        center.seasonDividends.Add(d);
        if (!etf)
            continue;
        for (int g = 3; g >= 0; --g) {
            if (d->text1[g].empty())
                continue;
            auto e = MakeRef<GameCenter::ETF_DividendData>();
            e->date = d->text1[g];
            e->text1 = d->text1[g];
            e->text3 = d->text2[g];
            e->cell4.value = d->cell3[g].value;
            e->cell6.value = 33 + 0.5f * float(g);
            e->text7 = d->cell6[g].isNull ? "null" : std::to_string(d->cell6[g].value);
            center.etfDividends.Add(e);
        }
    }
    for (auto* list : { &center.monthlyKLine, &center.dailyKLine })
        list->key = code;
    center.monthlyRevenues.key = center.performance.key = center.performanceSums.key = code;
    center.seasonDividends.key = center.etfDividends.key = code;
}

// Kind `kind` of the report of `code` over the sample fundamentals; with
// `note` the revised revenue's note held open on the revenue list.
bool ShowReportSample(Backdrop* owner, const char* code, int kind, bool note)
{
    RegisterReportScreens();
    return ShowSideScreenInPage(owner, "AnalyseReportUI", code, [kind, note](ViewPageframeUI& page, CustomUI& screen,
                                                                             GameCenter& center) {
        auto* report = dynamic_cast<AnalyseReportUI*>(&screen);
        if (!report || size_t(kind) >= report->kindStrip.size())
            return;
        FillReportSample(center, page.CurrentCode());
        report->dailyKLineTimer = 0;
        report->BuildAllRows();
        report->ShowKind(report->kindStrip[size_t(kind)].button);
        // Values over the bars where they do not crowd the lines.
        for (const char* name : { "ValueCheckBox0", "ValueCheckBox1" })
            if (auto* box = dynamic_cast<VCCheckBox*>(report->Control(name)))
                box->Checked = kind == 1 || name[13] == '1';
        auto* list = dynamic_cast<VCListBox*>(report->Control("IncomeListBox"));
        if (note && list) {
            list->Update();
            if (list->ColumnWidths.size() > 1)
                report->OnRevenueListPress(list, 0, list->ColumnWidths[0] + 4,
                                           list->HeaderHeight + list->ItemHeight + list->ItemHeight / 2);
        }
    });
}
// The further figures the quarterly kinds read: balances, cash flows,
// margins, returns and debt ratios of every quarter, the company basics and
// three years of trading days (every weekday but a few holidays).
void FillQuarterSample(GameCenter& center)
{
    const size_t n = center.performance.Count();
    for (size_t i = 0; i < n; ++i) {
        RefPtr<GameCenter::PerformanceData> p = center.performance.At(i);
        if (!p)
            continue;
        const double t = double(n - i);
        const double wave = std::sin(t * 0.7);
        auto cell = [&p](size_t c, double v) {
            p->cells[c - 1].value = v;
            p->cells[c - 1].empty = false;
        };
        cell(9, p->Column(9).value);
        cell(10, p->Column(10).value);
        const double revenue = (5.0e8 + 9.0e6 * t) * (1 + 0.08 * wave);
        cell(13, revenue);
        cell(14, revenue * (0.52 + 0.02 * wave));
        cell(15, revenue * (0.41 + 0.02 * wave));
        cell(16, revenue * (0.44 + 0.015 * wave));
        cell(17, revenue * (0.38 + 0.015 * wave));
        cell(47, revenue * (0.37 + 0.015 * wave));
        cell(18, revenue * 0.6);
        cell(19, -revenue * (0.35 + 0.1 * std::cos(t)));
        cell(20, -revenue * (0.12 + 0.08 * wave));
        cell(21, revenue * (0.25 - 0.1 * std::cos(t)));
        cell(22, 6.5 + 1.2 * wave);
        cell(23, 4.2 + 0.8 * wave);
        for (size_t c = 25; c <= 28; ++c)
            cell(c, 100.0 * p->Column(c == 25 ? 14 : c == 26 ? 15 : c == 27 ? 16 : 17).value / revenue);
        cell(29, 32 + 4 * wave);
        cell(30, 220 + 30 * std::cos(t * 0.5));
        cell(31, 180 + 25 * std::cos(t * 0.5));
        cell(12, 95 + 2.5 * t);
        cell(33, 2.593e8);
        cell(38, revenue * (0.45 + 0.05 * wave));
        cell(39, revenue * (0.50 + 0.08 * std::cos(t)));
        cell(41, 12 + 15 * wave);
        cell(45, 2.593e8 * (9.5 + 0.25 * t));
        cell(48, revenue * 0.47);
        cell(40, revenue * 0.02);
        cell(43, revenue * 0.05);
        cell(44, revenue * 0.01);
        cell(54, revenue * 0.03);
        cell(91, revenue * 0.04);
    }
    for (size_t i = 0; i < n; ++i)
        if (RefPtr<GameCenter::PerformanceData> p = center.performance.At(i)) {
            const double revenue = p->Column(13).value;
            for (const auto& [c, v] : { std::pair<size_t, double> { 8, revenue * (0.3 + 0.02 * double(i % 5)) },
                                        { 90, revenue * 0.05 }, { 125, revenue * 0.01 }, { 127, revenue * 0.01 },
                                        { 34, revenue * 3.0 }, { 35, revenue * 2.2 } }) {
                p->cells[c - 1].value = v;
                p->cells[c - 1].empty = false;
            }
        }
    // Capital expenditure by year, the newest year not reported to its end.
    center.capitalExpenditures.Clear();
    for (int y = 2024; y >= 2005; --y) {
        auto c = MakeRef<GameCenter::CapitalExpenditure>();
        c->date = std::to_string(y);
        c->cell1.value = -float(4.0e8 + 6.0e7 * std::sin(y * 0.9) + 2.5e7 * (y - 2005)) * (y == 2024 ? 0.3f : 1.0f);
        center.capitalExpenditures.Add(c);
    }
    center.capitalExpenditures.key = center.performance.key;
    // Monthly candles around the closes.
    for (size_t i = 0; i < center.monthlyKLine.Count(); ++i)
        if (RefPtr<GameCenter::CandleChartData> bar = center.monthlyKLine.At(i)) {
            const float swing = 18 + float(i % 4) * 6;
            bar->open = bar->close + (i % 3 == 0 ? swing : -swing * 0.7f);
            bar->high = std::max(bar->open, bar->close) + swing * 0.6f;
            bar->low = std::min(bar->open, bar->close) - swing * 0.5f;
        }
    // The four-quarter sums of the same figures.
    for (size_t i = 0; i < center.performanceSums.Count(); ++i) {
        RefPtr<GameCenter::PerformanceSumData> sum = center.performanceSums.At(i);
        if (!sum)
            continue;
        for (size_t c : { 2, 3, 4, 5, 6, 7, 14, 31, 65, 67 })
            sum->values[c - 1] = 0;
        for (size_t j = i; j < i + 4 && j < n; ++j) {
            RefPtr<GameCenter::PerformanceData> q = center.performance.At(j);
            if (!q)
                continue;
            const size_t from[6] = { 13, 14, 15, 16, 17, 47 };
            const size_t to[6] = { 2, 3, 4, 5, 6, 14 };
            for (int k = 0; k < 6; ++k)
                sum->values[to[k] - 1] += q->Column(from[k]).value;
            sum->values[7 - 1] += q->Column(18).value;
            sum->values[31 - 1] += q->Column(90).value;
            sum->values[65 - 1] += q->Column(125).value;
            sum->values[67 - 1] += q->Column(127).value;
        }
        sum->values[11 - 1] = 2.593e8;
    }
    center.basics.Clear();
    auto b = MakeRef<GameCenter::BasicData>();
    b->text0 = "2024";
    b->cell24 = 10;
    center.basics.Add(b);
    center.dailyKLine.Clear();
    std::tm day = report_rows::DateOfNumber(20210104);
    std::vector<RefPtr<GameCenter::CandleChartData>> bars;
    for (int k = 0; k < 3 * 366; ++k, AddDays(day, 1.0f)) {
        if (day.tm_wday == 0 || day.tm_wday == 6 || (day.tm_mon == 0 && day.tm_mday <= 2))
            continue;
        const int32_t d = (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
        if (d > 20240428)
            break;
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = std::to_string(d);
        bar->close = float(520 + 0.25 * k + 40 * std::sin(k * 0.03));
        bars.push_back(bar);
    }
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) // newest first
        center.dailyKLine.Add(*it);
    center.dailyKLine.key = center.basics.key = center.performance.key;
}

// A quarterly kind of the report of 2330 with the period choice `season`
// (0 quarters, 1 four quarters, 2 years) on both charts.
bool ShowReportQuarters(Backdrop* owner, int kind, int season, const char* screenName = "AnalyseReportUI")
{
    RegisterReportScreens();
    return ShowSideScreenInPage(owner, screenName, "2330", [kind, season](ViewPageframeUI& page,
                                                                                   CustomUI& screen,
                                                                                   GameCenter& center) {
        auto* report = dynamic_cast<AnalyseReportUI*>(&screen);
        if (!report || size_t(kind) >= report->kindStrip.size())
            return;
        FillReportSample(center, page.CurrentCode());
        FillQuarterSample(center);
        report->dailyKLineTimer = 0;
        report->BuildAllRows();
        report->ShowKind(report->kindStrip[size_t(kind)].button);
        for (const char* name : { "ValueCheckBox0", "ValueCheckBox1" })
            if (auto* box = dynamic_cast<VCCheckBox*>(report->Control(name)))
                box->Checked = name[13] == '1';
        if (season > 0) {
            report->OnLeftSeasonClick(report->Control("SeasonLButton" + std::to_string(season)));
            report->OnRightSeasonClick(report->Control("SeasonRButton" + std::to_string(season)));
        }
    });
}
// ---- end of report shows ----

// ---- bigk shows ----
// The sample screen of ShowMarketBigK, handed back.
MarketBigKUI* OpenMarketBigKSample(Backdrop* owner, int32_t code, int mode, bool detached)
{
    static GameCenter center(nullptr, nullptr);
    center.isTradingDay = true;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    MainFrameUI::SetDataCenter(&center);
    owner->SetVisible(false);
    MarketBigKUI* view = detached ? new MarketBigKIndependentUI(code) : new MarketBigKUI(code);
    if (!view->Create(false))
        return nullptr;
    view->SetVisible(true);
    if (detached)
        view->Resize(DesignSize::Width, DesignSize::Height);
    const double start = code == MarketBigKUI::kOtcCode ? 230 : 17500;
    center.marketDailyKLine.Clear();
    center.marketDailyKLine.key = view->symbol;
    double close = start;
    for (int i = 0; i < 240; ++i) {
        auto r = MakeRef<GameCenter::MarketChartData>();
        char date[32];
        std::snprintf(date, sizeof date, "2023%02d%02d", 1 + i / 20, 1 + i % 20);
        const double open = close;
        close = open * (1 + 0.011 * std::sin(i * 0.31 + code) + 0.007 * std::cos(i * 1.3));
        r->date = date;
        r->open = float(open);
        r->close = float(close);
        r->high = float(std::max(open, close) * 1.004);
        r->low = float(std::min(open, close) * 0.996);
        r->amount = (code == MarketBigKUI::kOtcCode ? 8000 : 300000) * (1.2 + std::sin(i * 0.7));
        r->volume = 1000;
        center.marketDailyKLine.Prepend(r.Detach());
    }
    if (mode == 1)
        view->FullKButton(0)->ClickHandler(view->FullKButton(0));
    view->PeriodButton(MarketBigKUI::PeriodDay)->ClickHandler(view->PeriodButton(MarketBigKUI::PeriodDay));
    view->OverlayBox(3)->Checked = true;
    view->OnOverlayCheckBox();
    std::vector<std::string> ticks;
    double value = start, total = 0;
    for (int k = 0; k < 60; ++k) {
        value *= 1 + 0.0006 * std::sin(k * 0.5);
        total += 1.5e9 + 2e8 * std::cos(k);
        char line[96];
        std::snprintf(line, sizeof line, "20240506%02d%02d%02d,%.2f,%d,0,%.0f,0", 9 + k / 12, (k % 12) * 5, 5,
                      value, 100 + k, total);
        ticks.push_back(line);
    }
    view->BuildTickListFrom(ticks);
    if (mode == 2)
        view->FullRealButton(0)->ClickHandler(view->FullRealButton(0));
    return view;
}

// The market K-line screen with the day's intraday series, institutional
// amounts on the day bars and sub-chart `kind` shown; with `cursor` the
// K-chart and intraday cursors rest on a bar and a minute, with `ticks` the
// full-screen intraday mode shows the tick list.
bool ShowMarketBigKCharts(Backdrop* owner, int32_t kind, bool cursor, bool ticks)
{
    MarketBigKUI* view = OpenMarketBigKSample(owner, MarketBigKUI::kTseCode, ticks ? 2 : 0, false);
    if (!view)
        return false;
    const float first = view->intradayTicks.empty() ? 17500 : view->intradayTicks.front().close;
    view->referencePrice = first * 0.999f;
    view->openPrice = first;
    view->dayHigh = view->dayLow = first;
    for (const BigKBar& tick : view->intradayTicks) {
        view->dayHigh = std::max(view->dayHigh, tick.close);
        view->dayLow = std::min(view->dayLow, tick.close);
    }
    view->totalAmount = view->intradayTicks.empty() ? 0 : view->intradayTicks.back().dayAmount / 1e8;
    view->estimatedAmount = view->totalAmount * 2.6;
    view->RebuildRealtimeSeries();
    view->BuildRealtimeScale();
    // The institutions' day rows (thousands), which the day bars take.
    if (GameCenter* center = view->Center()) {
        center->corporateData2.Clear();
        center->corporateData2.key = view->symbol;
        for (size_t i = 0; i < view->bars.size(); ++i) {
            auto row = MakeRef<GameCenter::CorporateData>();
            row->date = view->bars[i].date;
            row->foreign = int32_t(4.0e6 * std::sin(double(i) * 0.45) + 1.0e6 * std::cos(double(i) * 1.7));
            row->investment = int32_t(6.0e5 * std::sin(double(i) * 0.3 + 1));
            row->selfEmploy = int32_t(9.0e5 * std::cos(double(i) * 0.8));
            center->corporateData2.Add(row);
        }
        view->RebuildBars();
    }
    view->OverlayBox(0)->Checked = true;
    view->OverlayBox(1)->Checked = true;
    view->OnOverlayCheckBox();
    if (view->KindButton(kind))
        view->KindButton(kind)->ClickHandler(view->KindButton(kind));
    if (cursor) {
        view->OnKChartDoubleClick(nullptr, 0, int32_t(view->barStep * 40.5f), 20);
        const size_t minute = view->intradayMinutes.size() / 3;
        const int32_t slot = minute < view->intradayMinutes.size() ? view->intradayMinutes[minute].minuteSlot : 0;
        VisualComponent* panel = ticks ? view->Control("FullRealPanel") : view->Control("RealTimePanel");
        view->OnRealtimeDoubleClick(nullptr, 0, int32_t(float(slot) * float(bigk::WidthOf(panel)) / 16200), 20);
        view->Update(0);
    }
    return true;
}
// ---- end of bigk shows ----

// ---- txf shows ----
// A TXF K-line screen (night: the after-hours session) with 240 sample day
// bars or a day of 5-minute bars, the session's minutes on the intraday
// chart and its trades in the list; detached in its own window.
bool ShowTxfBigK(Backdrop* owner, bool night, bool minutes, bool detached)
{
    static GameCenter center(nullptr, nullptr);
    center.isTradingDay = true;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    MainFrameUI::SetDataCenter(&center);
    owner->SetVisible(false);
    const int32_t code = night ? MarketFutureBigKUI::kAfterHoursCode : MarketFutureBigKUI::kRegularCode;
    MarketFutureBigKUI* view = nullptr;
    if (night)
        view = detached ? new MarketFutureAfterHoursBigKIndependentUI(code) : new MarketFutureAfterHoursBigKUI(code);
    else
        view = detached ? new MarketFutureBigKIndependentUI(code) : new MarketFutureBigKUI(code);
    if (!view->Create(false))
        return false;
    view->SetVisible(true);
    if (detached)
        view->Resize(DesignSize::Width, DesignSize::Height);
    double close = 17200;
    for (int i = 0; i < 240; ++i) {
        auto r = MakeRef<GameCenter::TXFCandleData>();
        char date[32];
        std::snprintf(date, sizeof date, "2023%02d%02d", 1 + i / 20, 1 + i % 20);
        const double open = close;
        close = std::round(open * (1 + 0.011 * std::sin(i * 0.29) + 0.007 * std::cos(i * 1.3)));
        r->date = date;
        r->open = float(open);
        r->close = float(close);
        r->high = float(std::round(std::max(open, close) * 1.004));
        r->low = float(std::round(std::min(open, close) * 0.996));
        r->volume = int32_t(90000 * (1.2 + std::sin(i * 0.7)));
        center.txfDailyKLine.Prepend(r.Detach());
    }
    auto& fiveMinutes = center.minuteBars[2];
    fiveMinutes.key = view->seriesKey;
    double price = 17400;
    for (int k = 0; k < 120; ++k) {
        auto r = MakeRef<GameCenter::MinK>();
        int day = 3 + k / 60, minute = (k % 60) * 5 + 5;
        int h = night ? (15 + minute / 60) % 24 : 8 + (45 + minute) / 60;
        int m = night ? minute % 60 : (45 + minute) % 60;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "202405%02d%02d%02d", day % 100, h % 100, m % 100);
        const double open = price;
        price = std::round(open + 18 * std::sin(k * 0.37) + 6 * std::cos(k * 1.1));
        r->date = stamp;
        r->open = float(open);
        r->close = float(price);
        r->high = float(std::max(open, price) + 6);
        r->low = float(std::min(open, price) - 6);
        r->volume = 800 + int32_t(400 * std::sin(k * 0.5));
        fiveMinutes.Add(r.Detach());
    }
    if (minutes) {
        view->PeriodButton(MarketFutureBigKUI::PeriodMinute)->ClickHandler(view->PeriodButton(MarketFutureBigKUI::PeriodMinute));
        view->MinuteButton(1)->ClickHandler(view->MinuteButton(1));
        view->ReloadBars();
        view->minuteReload = false;
    } else {
        view->PeriodButton(MarketFutureBigKUI::PeriodDay)->ClickHandler(view->PeriodButton(MarketFutureBigKUI::PeriodDay));
    }
    // The session so far: minute bars from the feed and the trade list.
    view->referencePrice = 17380;
    view->openPrice = 17390;
    double value = 17390, high = value, low = value;
    int total = 0;
    std::vector<std::string> trades;
    const int sessionMinutes = night ? 420 : 200;
    for (int k = 0; k < sessionMinutes; ++k) {
        FutureBigKBar bar;
        const int start = night ? 15 * 60 : 8 * 60 + 45;
        const int t = start + k;
        const int hour = (t / 60) % 24, minute = t % 60;
        const int day = night && t >= 24 * 60 ? 7 : 6;
        char label[40];
        std::snprintf(label, sizeof label, "2024/05/%02d %02d:%02d:00", day % 100, hour % 100, minute % 100);
        bar.shortLabel = label;
        const double open = value;
        value = std::round(open + 9 * std::sin(k * 0.11) + 5 * std::cos(k * 0.7));
        bar.open = float(open);
        bar.close = float(value);
        bar.high = float(std::max(open, value) + 3);
        bar.low = float(std::min(open, value) - 3);
        bar.volume = 300 + int32_t(200 * std::sin(k * 0.3)) + (k < 5 ? 2000 : 0);
        total += bar.volume;
        bar.dayVolume = total;
        high = std::max(high, double(bar.high));
        low = std::min(low, double(bar.low));
        view->realtimeBars.push_back(bar);
        if (k >= sessionMinutes - 40) {
            char time[16], cell[24];
            std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour % 100, minute % 100, (k * 7) % 60);
            // Oldest first: the trade lists draw their last row on top.
            std::snprintf(cell, sizeof cell, "%.2f", value);
            trades.insert(trades.end(), { time, cell, std::to_string(1 + k % 9), std::to_string(total) });
        }
    }
    view->lastPrice = float(value);
    view->dayHigh = float(high);
    view->dayLow = float(low);
    view->totalVolume = total;
    view->BuildRealtimeSeries();
    view->BuildRealtimeScale();
    view->RefreshLegends();
    view->MatchList()->SetItems(trades);
    view->FullList()->SetItems(trades);
    return true;
}
// ---- end of txf shows ----

// ---- zw shows ----
namespace zwshot {

// The demo's stock futures at 10:30: stock, its future's code and month
// symbol, the stock's price and reference, the basis of the future (the
// demo's FUTURE_BASIS), the day's stock volume and futures volume.
struct Future {
    const char* stock;
    const char* code;
    double price;
    double reference;
    double basis;
    int stockVolume;
    int futureVolume;
};
const Future kFutures[] = {
    { "1303", "CAF", 49.85, 49.40, 0.012, 18423, 2214 },
    { "2002", "CBF", 24.55, 24.70, -0.012, 31877, 4120 },
    { "2303", "CCF", 51.30, 50.90, 0.002, 42765, 6531 },
    { "2317", "DHF", 152.50, 154.00, -0.02, 38912, 9876 },
    { "2330", "CDF", 812.00, 801.00, 0.02, 24531, 12045 },
};

double Tick(double price) { return price < 10 ? 0.01 : price < 50 ? 0.05 : price < 100 ? 0.1 : price < 500 ? 0.5 : price < 1000 ? 1 : 5; }
double FuturePrice(const Future& f)
{
    const double raw = f.price * (1 + f.basis);
    return std::round(raw / Tick(raw)) * Tick(raw);
}

RefPtr<GameCenter::Match> Element(const std::string& symbol, const std::string& match, const std::string& limits,
                                  double spread, double ratio, int32_t keyLength)
{
    DataNode node;
    node.name = "data";
    node.Child("symbol").value = symbol;
    node.Child("match").value = match;
    node.Child("bullBearRefPx").value = limits;
    node.Child("spread").value = PrintfText("%.2f", spread);
    node.Child("spreadRatio").value = PrintfText("%.2f", ratio);
    auto element = MakeRef<GameCenter::Match>();
    element->Parse(node, keyLength);
    return element;
}

void FillReplies(GameCenter& center)
{
    center.matches.Clear();
    center.stockFuturesMatches.Clear();
    for (const Future& f : kFutures) {
        const double future = FuturePrice(f), tick = Tick(future);
        const std::string limits = PrintfText("%.2f,%.2f,%.2f", f.reference * 1.1, f.reference * 0.9, f.reference);
        center.matches.Add(Element(f.stock,
                                   PrintfText("%.2f,12,%d,0,20240506103000,%.2f,%.2f", f.price, f.stockVolume,
                                              f.price - Tick(f.price), f.price),
                                   limits, f.price - f.reference, 0, -1));
        center.stockFuturesMatches.Add(
            Element(std::string(f.code) + "E4",
                    PrintfText("%.2f,3,%d,0,20240506103000,%.2f,%.2f,0,0", future, f.futureVolume, future - tick, future),
                    limits, future - f.price, (future - f.price) * 100 / f.price, 3));
    }
}

bool SendReply(UI& page, int32_t id)
{
    UIMessage message { id, 0, 0, nullptr, nullptr };
    bool handled = false;
    page.OnMessage(message, handled);
    return true;
}

} // namespace zwshot

// The stock-futures list, opened from the market overview's futures button,
// loaded from the stock-futures reply and sorted by volume.
bool ShowFuturesList(Backdrop* owner)
{
    RegisterFuturesScreens();
    FuturePreset::Table().Clear();
    FuturePreset::Table().SetKeyColumn(2);
    FuturePreset::Table().RegisterPrototype(new FuturePreset);
    FuturePreset::Table().Load(std::string(VC_MEDIA_DIR) + "/future.txt", true);
    return ShowMarketListPage<FuturesUI>(owner, "FuturesUI", zwshot::FillReplies, [](FuturesUI& page, GameCenter&) {
        zwshot::SendReply(page, GameCenter::kStockFuturesMatchMessage);
    });
}

// The ZW page after its first replies, with the depth of both feeds (the
// demo's bases put CDF and CAF at a premium, DHF and CBF at a discount);
// `typeView` shows the premium list's stocks in the page's stock list.
bool ShowZwFutures(Backdrop* owner, bool typeView)
{
    RegisterFuturesScreens();
    return ShowMarketListPage<ZWFuturesUI>(
        owner, "ZWFuturesUI",
        [](GameCenter& center) {
            center.lecturerToken = "lecturer";
            zwshot::FillReplies(center);
        },
        [typeView](ZWFuturesUI& page, GameCenter&) {
            zwshot::SendReply(page, ZWFuturesUI::kStockReplyMessage);
            zwshot::SendReply(page, GameCenter::kStockFuturesMatchMessage);
            for (auto& row : page.MutableRows())
                for (const zwshot::Future& f : zwshot::kFutures)
                    if (row->stockCode == f.stock) {
                        const double future = zwshot::FuturePrice(f), tick = zwshot::Tick(future);
                        row->stockBid = float(f.price - zwshot::Tick(f.price));
                        row->stockBidVolume = 120;
                        row->stockAsk = float(f.price);
                        row->stockAskVolume = 86;
                        row->futureBid = float(future - tick);
                        row->futureBidVolume = 15;
                        row->futureAsk = float(future);
                        row->futureAskVolume = 22;
                        row->RecomputeSpreads();
                        row->UpdateMembership();
                    }
            // Premium list by its ratio, largest first.
            if (VisualComponent* panel = page.ListPanelOf(0)) {
                VCLabel* title = page.TitleLabel(8);
                page.OnListPress(panel, title->Left + title->Width / 2, title->Top + title->Height / 2);
            }
            if (typeView)
                page.ShowTypeView(ZWFuturesUI::kPremiumList);
        });
}
// ---- end of zw shows ----

// ---- price shows ----
// 2330's busy day to 11:30 with its 60-day distribution and the level at
// the day's most traded price hovered.
bool ShowPricePage(Backdrop* owner)
{
    RegisterPriceVolumeScreens();
    return ShowSideScreenInPage(owner, "AnalysePriceUI", "2330",
                                [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalysePriceUI&>(shown);
        const char* limits = "660.00,540.00,600.00";
        FeedSampleTrades("2330", "TSE", 600, limits, 150, 1);
        std::vector<StockTick> ticks;
        GetRealtimeStockStore().CopyTicks("2330", ticks);
        double high = 0, low = 1e9;
        for (const StockTick& t : ticks) {
            high = std::max(high, t.price);
            low = std::min(low, t.price);
        }
        const std::string content = "{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"TSE\\\",\\\"match\\\":\\\"" +
                                    PrintfText("%.2f,1,1,600.00,20240506113000,%.2f,%.2f,999", ticks.back().price,
                                               ticks.back().price - 0.5, ticks.back().price) +
                                    "\\\",\\\"bullBearRefPx\\\":\\\"" + limits + "\\\",\\\"dayHighLow\\\":\\\"" +
                                    PrintfText("%.2f,%.2f", high, low) + "\\\"}";
        GetRealtimeStockStore().DispatchMessage("sub-2330", GetText(4101) + "2330", "{\"content\":\"" + content + "\"}");
        // One minute bar per trade, with the running average price.
        RecordList<GameCenter::MinK>& minutes = center.minuteBars[0];
        minutes.Clear();
        minutes.key = "2330";
        double amount = 0, lots = 0;
        for (size_t i = 0; i < ticks.size(); ++i) {
            auto bar = MakeRef<GameCenter::MinK>();
            bar->date = PrintfText("20240506%02d%02d", int(9 + (i + 1) / 60), int((i + 1) % 60));
            bar->open = bar->high = bar->low = bar->close = float(ticks[i].price);
            bar->volume = ticks[i].volume;
            amount += ticks[i].price * ticks[i].volume;
            lots += ticks[i].volume;
            bar->avgPrice = float(amount / lots);
            minutes.Add(bar);
        }
        page.RefreshQuote();
        page.BuildMinuteBars();
        // The 60-day sums: levels every half a dollar around the day's range.
        for (auto& list : center.priceVolumeSums) {
            list.Clear();
            RefMutexLock lock(list.mutex());
            list.key = "2330";
            for (int k = 0; k <= 28; ++k) {
                auto level = MakeRef<GameCenter::PriceVolume>();
                level->priceValue = float(586 + k);
                level->price = PrintfText("%.0f", double(level->priceValue));
                level->volume = int32_t(900 * std::exp(-std::pow((k - 15) / 6.0, 2)) + 60 + (k * 37) % 90);
                list.Add(level);
            }
        }
        screen.SelectPeriod(FindControl(screen, "DateTimeButton5"));
        screen.Update(0.01f);
        screen.Update(0.01f);
        VisualComponent* chart = FindControl(screen, "ChartPanel");
        int32_t best = 0;
        for (size_t i = 0; i < screen.Bins().size(); ++i)
            if (screen.Bins()[i].todayVolume + screen.Bins()[i].historyVolume >
                screen.Bins()[size_t(best)].todayVolume + screen.Bins()[size_t(best)].historyVolume)
                best = int32_t(i);
        if (chart && !screen.Bins().empty()) {
            const PriceLevelBin& bin = screen.Bins()[size_t(best)];
            screen.OnChartMouseEnter();
            screen.OnChartMouseMove(chart->Width / 3, int32_t(bin.y + bin.height / 2));
            screen.OnChartDoubleClick(chart->Width / 2, 10);
            screen.OnChartMouseMove(chart->Width / 3, int32_t(bin.y + bin.height / 2));
            screen.Update(0.01f);
        }
    });
}

// 2330's PER and PBR bands over three years of days and quarters, with the
// crosshair on a day of the second year.
bool ShowFluidPage(Backdrop* owner)
{
    RegisterPriceVolumeScreens();
    return ShowSideScreenInPage(owner, "AnalyseFluidUI", "2330",
                                [](ViewPageframeUI&, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseFluidUI&>(shown);
        center.dailyKLine.Clear();
        center.performance.Clear();
        std::vector<std::string> dates;
        double price = 520;
        tm day {};
        int made = 0;
        for (int64_t i = 0; made < 800; ++i) {
            TaiwanTimeAt(time_t(TaiwanEpochSeconds(2021, 3, 1, 12, 0, 0) + i * 86400), day);
            if (day.tm_wday == 0 || day.tm_wday == 6)
                continue;
            ++made;
            auto bar = MakeRef<GameCenter::CandleChartData>();
            bar->date = PrintfText("%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
            price *= 1 + 0.012 * std::sin(made * 0.05) * std::cos(made * 0.013) + 0.0004;
            bar->open = bar->close = float(price);
            bar->high = bar->low = float(price);
            center.dailyKLine.Prepend(bar.Detach());
        }
        center.dailyKLine.key = "2330";
        // Quarters 2019Q1 to 2024Q1, newest first, as the data center keeps them.
        for (int q = 20; q >= 0; --q) {
            auto row = MakeRef<GameCenter::PerformanceData>();
            const int year = 2019 + q / 4, quarter = q % 4 + 1;
            row->date = PrintfText("%04d%02d", year, quarter);
            row->cells[10 - 1].value = 6.5 + q * 0.35 + 1.2 * std::sin(q * 0.9);
            row->cells[12 - 1].value = 95 + q * 4.5;
            center.performance.Add(row);
        }
        center.performance.key = "2330";
        screen.Update(0.01f);
        screen.Update(0.01f);
        screen.OnDateButton(FindControl(screen, "DateButton2"));
        VisualComponent* per = FindControl(screen, "PerPanel");
        if (per && !screen.perRows.empty()) {
            screen.OnChartDoubleClick(int32_t(per->Width * 0.62f), 20);
            screen.Update(0.01f);
        }
    });
}
// ---- end of price shows ----

// ---- intraday shows ----
// The intraday page (or its chart variant) of 2330 at 11:10: a busy
// morning around 600 crossing the reference, CDP levels, both EMAs, the best
// five, the trades, the money flow, and the crosshair at 10:40 unless
// `full` (then the full size without it).
bool ShowIntradayPage(Backdrop* owner, const char* className, bool full, int32_t function)
{
    RegisterIntradayScreens();
    return ShowSideScreenInPage(owner, className, "2330", [full, function](ViewPageframeUI& page, CustomUI& shown,
                                                                           GameCenter&) {
        auto& chart = dynamic_cast<AnalyseRealtimeChartUI&>(shown);
        FeedSampleTrades("2330", "TSE", 600, "660.00,540.00,600.00", 130, 1);
        page.RefreshQuote();
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 11, 10, 20)); });
        chart.Update(0.01f);
        chart.series.clear();
        float price = 601, cumulative = 0;
        for (int m = 0; m <= 130; ++m) {
            IntradayMinute t;
            price = std::round((price + 0.5f * std::round(1.4f * std::sin(m * 0.08f) + std::cos(m * 0.29f) - 0.35f)) * 2) / 2;
            t.seconds = m * 60;
            t.open = t.close = price;
            t.high = price + (m % 5 == 0 ? 1.0f : 0.5f);
            t.low = price - (m % 7 == 0 ? 1.0f : 0.0f);
            t.volume = 40 * (1 + (m * 37) % 17) + (m * 13) % 40 + (m < 6 ? 600 : 0);
            cumulative += float(t.volume);
            t.totalVolume = int32_t(cumulative);
            t.avgPrice = 600.4f + 1.6f * std::sin(m * 0.025f);
            char text[32];
            std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
            t.dateTime = text;
            chart.series.push_back(t);
        }
        chart.reloadPending = false;
        chart.liveMinute.seconds = -1;
        chart.refPrice = chart.rangeRef = 600;
        chart.openPrice = 601;
        chart.displayRange[0] = 600 * 1.01;
        chart.displayRange[1] = 600 * 0.99;
        chart.limitRange[0] = 660;
        chart.limitRange[1] = 540;
        chart.cdpAH = 609;
        chart.cdpNH = 605;
        chart.cdpCDP = 601.5f;
        chart.cdpNL = 597;
        chart.cdpAL = 594;
        chart.CdpButton()->Down = true;
        chart.ema5.clear();
        chart.ema30.clear();
        float e5 = 599, e30 = 598.5f;
        chart.ema5.push_back({ 0, e5 });
        chart.ema30.push_back({ 0, e30 });
        for (int m = 5; m <= 130; m += 5) {
            e5 += (chart.series[size_t(m)].close - e5) / 24;
            chart.ema5.push_back({ m * 60, e5 });
            if (m % 30 == 0) {
                e30 += (chart.series[size_t(m)].close - e30) / 12;
                chart.ema30.push_back({ m * 60, e30 });
            }
        }
        chart.flows.clear();
        double net = 0;
        for (int m = 0; m <= 130; ++m) {
            NetFlowMinute f;
            f.key = "x";
            f.seconds = m * 60;
            f.values[0] = int32_t(800 * std::sin(m * 0.05) + 300);
            f.values[1] = int32_t(500 * std::cos(m * 0.07));
            f.values[2] = int32_t(260 * std::sin(m * 0.11) - 40);
            f.amount = 3.0e7 * std::sin(m * 0.09) + 8.0e6;
            net += f.amount;
            f.cumulative = net;
            f.ratio = float(45 * std::sin(m * 0.13));
            chart.flows.push_back(f);
        }
        chart.SelectFunction(function);
        if (full && chart.FullButton()) {
            chart.FullButton()->Down = true;
            chart.ApplyFullMode();
        }
        chart.chartWidth = float(chart.Control("RealTimePanel")->Width);
        chart.ScaleNetFlow();
        chart.RescalePrice();
        chart.BuildNetFlowLegend();
        chart.Side().depth.SetDepth(SampleDepth(601, -1, 40), SampleDepth(602, 1, 30));
        if (!full) {
            const int32_t x = int32_t((100 * 60 + 0.005f) * chart.chartWidth / AnalyseRealtimeChartUI::kDaySeconds);
            chart.OnChartDoubleClick(x, 40);
        }
    });
}
// ---- end of intraday shows ----

// ---- margin shows ----
// The margin or day-trade page of 2330 on 999 days: the newest 60 (view 0),
// the crosshair on a day (view 1), or zoomed out to every day (view 2).
bool ShowMarginPage(Backdrop* owner, const char* className, int view)
{
    RegisterMarginScreens();
    return ShowSideScreenInPage(owner, className, "2330", [view](ViewPageframeUI& page, CustomUI& screen,
                                                                  GameCenter& center) {
        auto* chart = dynamic_cast<MarginChartUI*>(&screen);
        if (!chart)
            return;
        FillMarginSample(center, page.CurrentCode(), 999);
        chart->BuildRows();
        // The rows are in: the page asks nothing more.
        chart->klineTimer = chart->secondTimer = 0;
        if (view == 2)
            chart->OnRegionWheel(nullptr, 0, 0, -2000);
        if (view == 1)
            if (VisualComponent* panel = chart->Control("ChartPanel"))
                chart->OnDoubleClick(panel->Width * 7 / 10, panel->Height / 3);
        chart->Update(0);
    });
}
// ---- end of margin shows ----

// ---- fixes shows ----
// ---- end of fixes shows ----

// ---- chips shows ----
// The broker-flow page of 2330: the ranking of 20 days (view 0), or the
// branch page of the first buyer over a picked range with the crosshair
// on a day (view 1).
bool ShowChipsPage(Backdrop* owner, int view)
{
    RegisterChipsScreens();
    return ShowSideScreenInPage(owner, "AnalyseChipsUI", "2330", [view](ViewPageframeUI& page, CustomUI& screen,
                                                                         GameCenter& center) {
        auto* chips = dynamic_cast<AnalyseChipsUI*>(&screen);
        if (!chips)
            return;
        FillChipsSample(center, page.CurrentCode(), 300);
        chips->SelectPeriod(chips->Control("DateTimeButton5"));
        chips->BuildBarSeries();
        chips->BuildRankingRows();
        if (view == 1) {
            chips->SelectFunction(chips->Control("FuncButton1"));
            chips->ChooseRange(chips->bars[chips->bars.size() - 30].dateKey, chips->bars[chips->bars.size() - 12].dateKey);
            chips->BuildDetailList();
            if (VisualComponent* panel = chips->Control("RightChartPanel"))
                chips->OnChartDoubleClick(panel->Width * 3 / 4, panel->Height / 2);
        }
        // The lists are in: the page asks nothing more.
        chips->klineCountdown = chips->corporateCountdown = chips->indicatorCountdown = 0;
        chips->brokerDailyCountdown = 0;
        chips->Update(0);
    });
}

// The institutional-investor page of 2330 by day (0), week (1) or month
// (2), the day view with the crosshair (3) or the funds list (4).
bool ShowLegalPage(Backdrop* owner, int view)
{
    RegisterChipsScreens();
    return ShowSideScreenInPage(owner, "AnalyseLegalUI", "2330", [view](ViewPageframeUI& page, CustomUI& screen,
                                                                         GameCenter& center) {
        auto* legal = dynamic_cast<AnalyseLegalUI*>(&screen);
        if (!legal)
            return;
        FillChipsSample(center, page.CurrentCode(), 400);
        const int period = view <= 2 ? view : 0;
        legal->OnDateButton(legal->Control("DateButton" + std::to_string(period)));
        legal->OnFuncButton(legal->Control(view == 4 ? "FuncButton1" : "FuncButton0"));
        legal->Rebuild();
        legal->klineTimer = legal->dailyTimer = legal->institutionalTimer = legal->fundsTimer = 0;
        if (view == 3)
            if (VisualComponent* panel = legal->Control("ChartPanel"))
                legal->OnChartDoubleClick(panel->Width * 2 / 3, panel->Height / 3);
        legal->Update(0);
    });
}
// ---- end of chips shows ----

// ---- holders shows ----
// The directors-and-supervisors page of 2330: its shareholding pie and list
// and the company basics with linked peers.
bool ShowSupervisorPage(Backdrop* owner)
{
    RegisterChipsScreens();
    return ShowSideScreenInPage(owner, "AnalyseSupervisorUI", "2330", [](ViewPageframeUI& page, CustomUI& screen,
                                                                          GameCenter& center) {
        auto* supervisor = dynamic_cast<AnalyseSupervisorUI*>(&screen);
        if (!supervisor)
            return;
        const std::string code = page.CurrentCode();
        center.supervisors.Clear();
        auto row = MakeRef<GameCenter::SupervisorData>();
        row->date = "20240503";
        row->cell1 = 1680000;
        row->cell2 = 18630000;
        row->cell3 = 410000;
        row->cell4 = 220000;
        row->cell5 = 25930000;
        center.supervisors.Add(row);
        center.supervisors.key = code;
        center.basics.Clear();
        auto basics = MakeRef<GameCenter::BasicData>();
        basics->text0 = "2024";
        basics->text4 = "台灣積體電路製造股份有限公司";
        basics->text5 = "半導體業";
        basics->cell6 = 259325;
        basics->cell28 = 25932500;
        basics->text7 = "魏<哲家>";
        basics->text8 = "A&B 總經理";
        basics->text10 = "新竹科學園區力行六路8號";
        basics->text11 = "1987/02/21";
        basics->text12 = "1994/09/05";
        basics->text13 = "6005 群益金鼎證券股務代理部";
        basics->text17 = "03-563-6688";
        basics->text19 = "2303,2454,3711";
        basics->text20 = "2317,2382,XXXX";
        basics->text21 = "2303,2454,2379,3034,3711,2408,6415,3661";
        basics->text22 = "10";
        basics->text29 = "https://www.example.com.tw/2330";
        center.basics.Add(basics);
        center.basics.key = code;
        supervisor->countdown = 0;
        supervisor->pending = true;
        supervisor->Update(0);
    });
}
// ---- end of holders shows ----
// ---- toplegal shows ----
// The main frame on its institutional-investor page (menu button 3) under
// `edition`, at page `page` with live quotes; `sort` clicks on the first
// list's change-percent column (1 descending, 2 ascending).
bool ShowTopLegal(Backdrop* owner, int32_t edition, int32_t page, int sort = 0)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = edition;
    MainFrameUI::SetDataCenter(&center);
    RegisterChipsScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    // The pages read the running window's data center when it has one.
    GameCenter* current = GetGameCenter(GameContext::Current());
    if (!current)
        current = MainFrameUI::DataCenter() ? MainFrameUI::DataCenter() : &center;
    if (GameCenter* main = MainFrameUI::DataCenter())
        main->edition = edition;
    if (TopLegalCodes(1).empty()) {
        StockPreset::Table().Clear();
        StockPreset::Table().SetKeyColumn(2); // keyed by the stock number
        StockPreset::Table().RegisterPrototype(new StockPreset);
        StockPreset::Table().Load(std::string(VC_MEDIA_DIR) + "/stock.txt", true);
    }
    FillTopLegalSample(*current, 24);
    for (const FramePageEntry& entry : frame->Pages())
        if (auto* legal = dynamic_cast<ToplegalPageframeUI*>(entry.page)) {
            frame->SwitchToPage(entry.key, false);
            legal->Update(0);
            legal->SwitchPage(legal->PageButton(page));
            auto* ranking = dynamic_cast<TopLegalUI*>(legal->Page(page));
            if (!ranking)
                return true;
            ranking->Update(0);
            for (int i = 0; i < sort; ++i)
                ranking->OnFSortButton(ranking->SortButton('F', 0));
            return true;
        }
    return false;
}
// ---- end of toplegal shows ----

// ---- groups shows ----
// The add-to-groups dialog for 2330: a group holding it, a full group of 50,
// and a few more.
bool ShowAddStockGroups(Backdrop* owner)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    if (!LoadMediaStockTable())
        return false;
    std::vector<WatchlistGroupText> groups = { { "自選股", "1", { "2317", "2330", "2454" } },
                                               { "半導體", "2", {} }, { "金融股", "3", { "2881", "2882" } },
                                               { "高股息", "4", { "0056", "00878" } } };
    for (int i = 0; i < 50; ++i)
        groups[1].codes.push_back(std::to_string(1101 + i));
    center.LoadStockPool(WriteWatchlistTexts(groups).kept);
    return ShowDialog<AddStockUI>(owner, [](AddStockUI* d) {
        d->SetCenter(&center);
        d->SetStock("2330");
    });
}

// The group-name dialog refusing a name with a blank.
bool ShowAddGroupRefusal(Backdrop* owner)
{
    auto* dialog = new EditGroupUI();
    if (!dialog->Create(false))
        return false;
    owner->Children().Add(dialog);
    dialog->SetTitle("新增群組");
    dialog->SetInitialName("my group");
    dialog->ShowModal(true);
    dialog->OnOk();
    return true;
}

// The member's groups of the editor and the batch dialog: five groups, the
// second one full (45 codes).
GameCenter& WatchlistShotCenter()
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    std::vector<WatchlistGroupText> groups = {
        { "自選股", "1", { "2330", "2317", "2454", "2308", "2382", "3711", "2303", "2412", "2881" } },
        { "傳產觀察", "2", {} }, { "金融股", "3", { "2881", "2882", "2891" } }, { "高股息", "4", { "0056", "00878" } },
        { "AI概念", "5", { "2382", "3231" } }
    };
    PresetDB& table = StockPreset::Table();
    for (BasePreset* record = table.First(nullptr); record && groups[1].codes.size() < 45; record = table.Next())
        groups[1].codes.push_back(static_cast<StockPreset*>(record)->StockNo);
    center.LoadStockPool(WriteWatchlistTexts(groups).kept);
    return center;
}

// The group editor with its first group open, the pointer over its second
// group and third stock (their move handles show).
bool ShowGroupEditor(Backdrop* owner)
{
    if (!LoadMediaStockTable())
        return false;
    auto* d = new GroupEditUI();
    if (!d->Create(false))
        return false;
    owner->Children().Add(d);
    d->SetCenter(&WatchlistShotCenter());
    d->SetOpenGroupId("1");
    d->ShowModal(true);
    if (d->GroupRows().size() > 1)
        d->GroupRows()[1]->hover = true;
    if (d->OpenRow() && d->OpenRow()->stocks.size() > 2)
        d->OpenRow()->stocks[2]->hover = true;
    return true;
}

// The batch dialog with fourteen stocks: the 45-code group is full, two
// groups are ticked.
bool ShowAddStockBatch(Backdrop* owner)
{
    if (!LoadMediaStockTable())
        return false;
    auto* d = new AddStockBatchUI();
    if (!d->Create(false))
        return false;
    owner->Children().Add(d);
    d->SetCenter(&WatchlistShotCenter());
    d->SetStocks({ "2330", "2317", "2454", "2308", "2382", "3711", "2303", "2881", "2882", "2891", "1301", "1303",
                   "2002", "2412" });
    d->ShowModal(true);
    for (size_t i : { size_t(0), size_t(3) })
        if (i < d->GroupRows().size())
            d->GroupRows()[i]->ticked = true;
    if (d->StockRows().size() > 1)
        d->StockRows()[1]->hover = true;
    return true;
}
// ---- end of groups shows ----

// ---- grid shows ----
// The tile grid over a group of eight stocks with quotes and day bars, in
// mode 0 (the day's lines) or mode 1 (K-line tiles and the add tile), with
// the index tiles first; or the detached grid in mode 1.
bool ShowTileGrid(Backdrop* owner, int32_t mode, bool detached)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    if (!LoadMediaStockTable())
        return false;
    struct Sample {
        const char* code;
        double price;
        double change;
    };
    static const Sample samples[] = { { "2330", 1085, 15 }, { "2317", 205.5, -3.5 }, { "2454", 1390, 20 },
                                      { "2412", 125, 0 },   { "1301", 58.2, -0.8 }, { "2882", 62.4, 0.6 },
                                      { "2303", 47.2, -0.45 }, { "1101", 33.5, 0.25 } };
    std::vector<WatchlistGroupText> groups = { { "自選股", "1", {} }, { "半導體", "2", { "2330", "2454" } } };
    for (int i = 0; i < 8; ++i) {
        const Sample& s = samples[i];
        char match[96], limits[64];
        std::snprintf(match, sizeof match, "%.2f,1,%d,%.2f,20240503133000,0,0", s.price, 12000 + i * 1731,
                      s.price - s.change);
        const double reference = s.price - s.change;
        std::snprintf(limits, sizeof limits, "%.2f,%.2f,%.2f", reference * 1.1, reference * 0.9, reference);
        FeedQuoteThroughStore(s.code, match, limits);
        LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(s.code);
        entry->SetDailyKLineText(SampleKBars(120, s.price * 0.8, i, [](int k) {
            char key[40];
            std::snprintf(key, sizeof key, "\"date\":\"2024%02d%02d\"", 1 + k / 22, 1 + k % 22);
            return std::string(key);
        }));
        groups[0].codes.push_back(s.code);
    }
    center.LoadStockPool(WriteWatchlistTexts(groups).kept);
    MainFrameUI::SetDataCenter(&center);
    owner->SetVisible(false);
    ViewBlockUI* page = detached ? new ViewIndependentBlockUI() : new ViewBlockUI();
    if (!page->Create(false))
        return false;
    page->SetCenter(&center);
    page->SetVisible(true);
    if (detached)
        page->Resize(DesignSize::Width, DesignSize::Height);
    page->SetMode(mode);
    if (mode == ViewBlockUI::ModeUnits)
        page->ApplyChartKind(ViewUnitUI::DayMode);
    return true;
}
// ---- end of grid shows ----

// ---- mainforce shows ----
// Weekday closes of one stock from `first` for `count` days, oldest first,
// as the daily bar list of `code`.
void PrepareMainforceBars(GameCenter& center, const std::string& code, int32_t year, int32_t month, int32_t count,
                          double price)
{
    center.dailyKLine.Clear();
    tm day {};
    for (int64_t i = 0, made = 0; made < count; ++i) {
        TaiwanTimeAt(time_t(TaiwanEpochSeconds(year, month, 1, 12, 0, 0) + i * 86400), day);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        ++made;
        auto bar = MakeRef<GameCenter::CandleChartData>();
        char date[32];
        std::snprintf(date, sizeof date, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        bar->date = date;
        price += std::sin(double(made) * 0.21) * 1.8 + std::cos(double(made) * 0.07) * 1.1 + 0.12;
        bar->open = bar->high = bar->low = bar->close = float(price);
        center.dailyKLine.Add(bar.Detach());
    }
    center.dailyKLine.key = code;
}

bool ShowMainforcePage(Backdrop* owner)
{
    RegisterMainForceScreens();
    return ShowSideScreenInPage(owner, "AnalyseMainforceUI", "2330",
                                [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseMainforceUI&>(shown);
        PrepareMainforceBars(center, page.CurrentCode(), 2024, 1, 140, 580);
        center.indicators.Clear();
        for (size_t i = 0; i < center.dailyKLine.Count(); ++i) {
            auto row = MakeRef<GameCenter::IndicatorData>();
            row->cell0 = center.dailyKLine.At(i)->date;
            const double t = double(i);
            row->cell5 = int32_t(std::sin(t * 0.31) * 1800 + std::cos(t * 0.13) * 700);
            row->cell6 = int32_t(std::cos(t * 0.27) * 900 - std::sin(t * 0.05) * 300);
            row->cell8 = float(72.5 + std::sin(t * 0.04) * 1.6);
            row->cell10 = float(71.2 + std::cos(t * 0.06) * 1.2);
            center.indicators.Add(row.Detach());
        }
        center.indicators.key = page.CurrentCode();
        screen.Update(0.01f);
        screen.BuildDays();
        screen.OnChartDoubleClick(int32_t(screen.slotWidth * 30), 40);
    });
}

bool ShowCalculatorPage(Backdrop* owner)
{
    RegisterMainForceScreens();
    return ShowSideScreenInPage(owner, "AnalyseCalculateUI", "2330",
                                [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseCalculateUI&>(shown);
        PrepareMainforceBars(center, page.CurrentCode(), 2021, 6, 800, 540);
        center.seasonDividends.Clear();
        const int32_t years[4] = { 2021, 2022, 2023, 2024 };
        for (int32_t year : years) {
            auto record = MakeRef<GameCenter::SeasonDividendData>();
            record->date = std::to_string(year);
            for (int32_t k = 0; k < 4; ++k) {
                const int32_t month = 3 + 3 * k;
                record->text1[k] = std::to_string(year * 10000 + month * 100 + 16);
                record->text2[k] = std::to_string(year * 10000 + (month + 1) * 100 + 10);
                record->cell3[k].value = 2.75f + 0.25f * float(year - 2021);
            }
            center.seasonDividends.Add(record.Detach());
        }
        center.seasonDividends.key = page.CurrentCode();
        if (auto* day = dynamic_cast<VCButton*>(screen.Control("DayButton")))
            day->Caption = "15 日";
        if (auto* years3 = dynamic_cast<VCButton*>(screen.Control("YearButton")))
            years3->Caption = "3 年";
        if (auto* money = dynamic_cast<VCEdit*>(screen.Control("MoneyEdit")))
            money->Text = "10000";
        screen.Compute();
    });
}
// ---- end of mainforce shows ----

// ---- induction shows ----
// 999 weekday candles of `code` up to 2024-05-03 (newest first, as the data
// center keeps them) rising towards the sample quote, with institutional
// rows, high/low records at the swings of the last year and a handful of
// strategy signals.
void PrepareInductionData(GameCenter& center, const std::string& code)
{
    std::vector<std::string> dates;
    for (int64_t t = TaiwanEpochSeconds(2024, 5, 3, 12, 0, 0); dates.size() < 999; t -= 86400) {
        tm day {};
        TaiwanTimeAt(time_t(t), day);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        char text[40];
        std::snprintf(text, sizeof text, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        dates.push_back(text);
    }
    std::reverse(dates.begin(), dates.end());
    center.dailyKLine.Clear();
    center.corporateData.Clear();
    std::vector<float> highs, lows;
    float previous = 430;
    for (size_t i = 0; i < dates.size(); ++i) {
        const double t = double(i);
        const float close = float(430 + 640 * std::pow(t / 998.0, 1.4) + 38 * std::sin(t * 0.045) +
                                  14 * std::sin(t * 0.23) + 24 * std::sin(t * 0.3) + 6 * std::cos(t * 0.71));
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = dates[i];
        bar->open = previous + float(std::sin(t * 1.3)) * 3;
        bar->close = close;
        bar->high = std::max(bar->open, close) + 2 + float(std::fabs(std::sin(t * 0.9))) * 7;
        bar->low = std::min(bar->open, close) - 2 - float(std::fabs(std::cos(t * 0.8))) * 7;
        bar->volume = int32_t(24000 + 9000 * std::sin(t * 0.17) + 6000 * std::cos(t * 0.53));
        highs.push_back(bar->high);
        lows.push_back(bar->low);
        previous = close;
        center.dailyKLine.Prepend(bar.Detach());
        auto row = MakeRef<GameCenter::CorporateData>();
        row->date = dates[i];
        row->foreign = int32_t(6000 * std::sin(t * 0.19) + 2500 * std::cos(t * 0.61));
        row->investment = int32_t(900 * std::sin(t * 0.11) + 300 * std::cos(t * 0.7));
        row->selfEmploy = int32_t(700 * std::cos(t * 0.13));
        row->selfHedging = int32_t(400 * std::sin(t * 0.09));
        row->mainforceTotal = row->foreign + row->investment;
        center.corporateData.Add(row.Detach());
    }
    center.dailyKLine.key = code;
    center.corporateData.key = code;
    // Swings of the last 300 days: the extreme of each 30-day stretch.
    center.highLowBySymbol.Clear();
    for (size_t s = dates.size() - 300; s + 30 <= dates.size(); s += 30) {
        const bool high = (s / 30) % 2 == 0;
        size_t best = s;
        for (size_t i = s; i < s + 30; ++i)
            if (high ? highs[i] > highs[best] : lows[i] < lows[best])
                best = i;
        auto mark = MakeRef<GameCenter::HighLow>();
        mark->text = (high ? "H" : "L") + dates[best];
        mark->high = highs[best];
        mark->low = lows[best];
        center.highLowBySymbol.Add(mark);
    }
    center.highLowBySymbol.key = code;
    center.stockHistory.Clear();
    const struct {
        const char* when;
        int32_t rule;
        float change;
    } signals[] = { { "202405061005", 702, 12.5f }, { "202405060930", 705, -6 }, { "202405031330", 702, 8 },
                    { "202405031025", 711, -3.5f }, { "202405021400", 705, 4 }, { "202404300915", 714, 15 } };
    for (const auto& signal : signals) {
        auto r = MakeRef<GameCenter::StrategyHistory>();
        r->key = std::string(signal.when) + code;
        r->id = GetText(signal.rule);
        r->name = GetText(signal.rule - 1);
        r->price = 1060 + signal.change;
        r->change = signal.change;
        r->change_range = signal.change / 10.6f;
        center.stockHistory.Add(r);
    }
}

// The induction summary of 2330 over its 999 days; `setUp` picks the view.
bool ShowInductionPage(Backdrop* owner, const std::function<void(AnalyseInductionUI&)>& setUp)
{
    RegisterInductionScreens();
    return ShowSideScreenInPage(owner, "AnalyseInductionUI", "2330",
                                [setUp](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseInductionUI&>(shown);
        PrepareInductionData(center, page.CurrentCode());
        screen.RebuildBars();
        screen.BuildSignalRows();
        // The profile's default switches: the 8/22 averages and the marks.
        screen.ApplySwitchStates("11000000");
        if (setUp)
            setUp(screen);
        screen.ComputeScales();
        screen.Update(0.01f);
    });
}
// ---- end of induction shows ----
// ---- strategy shows ----
// A strategy group page of edition 0 in the main frame with the group
// `group` of set `funcIndex` chosen and its stocks listed.
bool ShowStrategyPage(Backdrop* owner, const char* className, int32_t funcIndex, size_t group)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 0;
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterStrategyScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass(className, false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<PowerPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        if (funcIndex != page->FuncIndex())
            page->OnFuncClick(FindControl(*page, "FuncButton" + std::to_string(funcIndex)));
        if (group >= page->Groups().size())
            return false;
        const PageframeGroup& tab = *page->Groups()[group];
        page->OnGroupPanelPress(tab.left + tab.width / 2, 10);
        page->OnGroupPanelRelease(tab.left + tab.width / 2, 10);
        center.strategyStocks.Clear();
        const char* rows[][4] = { { "2330", "1085", "15", "1.40" }, { "2454", "1390", "25", "1.83" },
                                  { "2303", "47.2", "-0.8", "-1.67" }, { "3711", "160.5", "1.5", "0.94" },
                                  { "2308", "372", "0", "0.00" } };
        for (const auto& r : rows) {
            auto stock = MakeRef<GameCenter::StrategyStock>();
            stock->symbol = r[0];
            stock->datetime = "20240506090500";
            stock->price = float(std::atof(r[1]));
            stock->change = float(std::atof(r[2]));
            stock->change_range = float(std::atof(r[3]));
            center.strategyStocks.Add(stock.Detach());
        }
        page->LoadGroupStocks();
        return true;
    }
    return false;
}

bool ShowPowerPage(Backdrop* owner) { return ShowStrategyPage(owner, "PowerPageframeUI", 0, 2); }
bool ShowPoolPage(Backdrop* owner) { return ShowStrategyPage(owner, "PoolPageframeUI", 1, 3); }
// ---- end of strategy shows ----
// ---- compare shows ----
// The comparison page with four stocks listed and compared: the list at the
// left, the table with a negative PEG (shown "-") and the capital
// expenditures reversed at the right; with `search`, the drop-down of the
// stocks whose code begins with 23 is open.
bool ShowComparePage(Backdrop* owner, bool search)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    static Profile profile("");
    Profile::Current = &profile;
    if (!LoadMediaStockTable())
        return false;
    profile.CompareHistory = { "2330", "2317", "2454", "2412" };
    struct Sample {
        const char* code;
        const char* name;
        float base;
    };
    static const Sample samples[] = { { "2330", "台積電", 39.2f }, { "2317", "鴻海", 11.7f },
                                      { "2454", "聯發科", 47.5f }, { "2412", "中華電", 4.7f } };
    center.quomCompares.Clear();
    for (size_t i = 0; i < 4; ++i) {
        RefPtr<GameCenter::QuomCompareData> record = MakeRef<GameCenter::QuomCompareData>();
        record->stockNo = samples[i].code;
        record->stockName = samples[i].name;
        for (size_t k = 0; k < GameCenter::QuomCompareData::kValues; ++k)
            record->values[k] = samples[i].base * float(1 + (k * 7 + i * 3) % 11) / 3.0f;
        for (size_t k = 0; k < GameCenter::QuomCompareData::kValues; ++k) {
            const std::string key = GameCenter::QuomCompareData::kKeys[k];
            if (key == "PEG")
                record->values[k] = i == 1 ? -0.5f : 0.5f + float(i) * 0.37f;
            else if (key == "capital_expenditures")
                record->values[k] = 120.0f * float(i + 1);
        }
        center.quomCompares.Add(record.Detach());
    }
    MainFrameUI::SetDataCenter(&center);
    owner->SetVisible(false);
    auto* page = new CompareUI();
    if (!page->Create(false))
        return false;
    page->SetCenter(&center);
    page->SetVisible(true);
    page->BuildColumns();
    if (search && page->StockEdit()) {
        page->StockEdit()->Caret = 2;
        page->StockEdit()->SetText("23");
        page->OnEditKey(VKey::Down);
    }
    return true;
}
// ---- end of compare shows ----
// ---- share shows ----
// The shareholding page of 2330 on page `pageIndex`: a year of weeks, the
// ten largest holders (one with markup in the name, one new) and the
// directors with a new one; the cursor on page 1.
bool ShowShareholderPage(Backdrop* owner, int32_t pageIndex)
{
    RegisterChipsScreens();
    return ShowSideScreenInPage(owner, "AnalyseShareholderUI", "2330", [pageIndex](ViewPageframeUI& page,
                                                                                     CustomUI& screen,
                                                                                     GameCenter& center) {
        auto* share = dynamic_cast<AnalyseShareholderUI*>(&screen);
        if (!share)
            return;
        const std::string code = page.CurrentCode();
        center.weeklyKLine.Clear();
        center.shareHoldingDistributions.Clear();
        center.supervisors.Clear();
        center.shareHolders.Clear();
        center.shareHoldingStakings.Clear();
        // Fridays from 2023-06-02, 60 weeks.
        int y = 2023, m = 6, d = 2;
        for (int week = 0; week < 60; ++week) {
            char date[40];
            std::snprintf(date, sizeof date, "%04d%02d%02d", y, m, d);
            const float t = float(week);
            const float close = 560 + 120 * std::sin(t / 9) + 2.5f * t;
            auto bar = MakeRef<GameCenter::CandleChartData>();
            bar->date = date;
            bar->open = close - 6;
            bar->close = close;
            bar->high = close + 12;
            bar->low = close - 14;
            center.weeklyKLine.Prepend(bar.Detach());
            auto row = MakeRef<GameCenter::ShareHoldingDistribution>();
            row->cell0 = date;
            float weights[kShareholdingLevels], total = 0;
            for (int k = 0; k < kShareholdingLevels; ++k) {
                weights[k] = (k < 9 ? 0.6f : 1.0f) * (1 + 0.08f * std::sin(t / 7 + float(k)));
                if (k == kShareholdingLevels - 1)
                    weights[k] *= 14 + 2 * std::sin(t / 11);
                total += weights[k];
            }
            const float all = 25932500;
            int32_t holders = 0;
            for (int k = 0; k < kShareholdingLevels; ++k) {
                const float shares = all * weights[k] / total;
                const float perHolder = k < 9 ? float(1 + 2 * k) : float(100 * (k - 7));
                row->levels[k][0] = std::max(1.0f, shares / perHolder);
                row->levels[k][1] = shares;
                row->levels[k][2] = shares * 100 / all;
                holders += int32_t(row->levels[k][0]);
            }
            row->cell3 = holders;
            row->cell4 = int32_t(all);
            center.shareHoldingDistributions.Prepend(row.Detach());
            auto insiders = MakeRef<GameCenter::SupervisorData>();
            insiders->date = date;
            insiders->cell2 = 1680000;
            insiders->cell3 = 410000;
            insiders->cell4 = 220000;
            insiders->cell5 = int32_t(all);
            center.supervisors.Add(insiders);
            d += 7;
            const int days[] = { 31, y % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
            if (d > days[m - 1]) {
                d -= days[m - 1];
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
            }
        }
        center.weeklyKLine.key = code;
        center.shareHoldingDistributions.key = code;
        center.supervisors.key = code;
        const struct {
            const char* name;
            int32_t shares;
            const char* change;
        } holders[] = {
            { "台積電投資股份有限公司", 1653620, "12000" }, { "行政院國家發展基金管理會", 1653000, "0" },
            { "A&B<input>投資", 420311, "-5210" },        { "陳志明", 260110, "新進" },
            { "林淑芬", 182000, "3100" },                 { "黃建宏", 150000, "-800" },
            { "張美玲", 121000, "0" },                    { "新制勞工退休基金", 118200, "9800" },
            { "李俊傑", 90211, "新進" },                  { "王雅婷", 85000, "-120" },
        };
        int rank = 0;
        for (const auto& h : holders) {
            auto row = MakeRef<GameCenter::ShareHolder>();
            row->cell0 = "2024/05/31";
            row->cell1 = h.name;
            char key[16];
            std::snprintf(key, sizeof key, "%+.3f", double(atoi(h.change)) * 100 / 25932500 + rank++ * 0.0001);
            row->cell2 = key;
            row->cell3 = h.shares;
            row->cell5 = float(h.shares) * 100 / 25932500;
            row->altCell4 = h.change;
            center.shareHolders.Add(row);
        }
        center.shareHolders.key = code;
        const struct {
            const char* title;
            const char* name;
            int32_t shares, pledged;
            const char* change;
            const char* part;
        } directors[] = {
            { "董事長", "魏<哲家>", 6408, 0, "0", "0.00" },
            { "董事", "行政院國家發展基金管理會代表人", 1653000, 0, "0", "0.00" },
            { "獨立董事", "A&B 先生", 1200, 300, "150", "14.29" },
            { "董事", "林淑芬", 5300, 2100, "-420", "-7.34" },
            { "監察人", "黃建宏", 980, 0, "新任", "" },
        };
        for (const auto& p : directors) {
            auto row = MakeRef<GameCenter::ShareHoldingStaking>();
            row->cell0 = "202405";
            row->cell1 = p.title;
            row->cell2 = p.name;
            row->cell3 = p.shares;
            row->cell4 = float(p.shares) * 100 / 25932500;
            row->cell5 = p.pledged;
            row->cell6 = p.shares ? float(p.pledged) * 100 / float(p.shares) : 0;
            row->cell7 = p.change;
            row->cell8 = p.part;
            center.shareHoldingStakings.Add(row);
        }
        center.shareHoldingStakings.key = code;
        for (float& t : share->timers)
            t = 0;
        share->BuildWeekRows();
        share->BuildMajorHolders();
        share->BuildDirectorList();
        share->SelectPage(share->Control("PageButton" + std::to_string(pageIndex)));
        if (pageIndex == 1) {
            share->OnChartDoubleClick(share->Control("PiecePanel"), int32_t(share->barWidth * 30.5f), 10);
            share->Update(0);
        }
    });
}
// ---- end of share shows ----
// ---- tlchips shows ----
// The data center the institutional pages read in a picture: the running
// window's when it has one, else a silent one of the picture's own.
GameCenter* TlchipsCenter(int32_t edition)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = edition;
    if (!MainFrameUI::DataCenter())
        MainFrameUI::SetDataCenter(&center);
    GameCenter* current = GetGameCenter(GameContext::Current());
    if (!current)
        current = MainFrameUI::DataCenter() ? MainFrameUI::DataCenter() : &center;
    current->edition = edition;
    if (TopLegalCodes(1).empty()) {
        StockPreset::Table().Clear();
        StockPreset::Table().SetKeyColumn(2); // keyed by the stock number
        StockPreset::Table().RegisterPrototype(new StockPreset);
        StockPreset::Table().Load(std::string(VC_MEDIA_DIR) + "/stock.txt", true);
    }
    return current;
}

// The main frame on its institutional-investor pages at the futures chips
// page (page 0), 60 days of sample data, the day cursor on the 40th day.
bool ShowToplegalChips(Backdrop* owner)
{
    GameCenter* current = TlchipsCenter(3);
    RegisterChipsScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    current = TlchipsCenter(3);
    FillToplegalChipsSample(*current, 60);
    for (const FramePageEntry& entry : frame->Pages())
        if (auto* legal = dynamic_cast<ToplegalPageframeUI*>(entry.page)) {
            frame->SwitchToPage(entry.key, false);
            legal->Update(0);
            legal->SwitchPage(legal->PageButton(0));
            auto* chips = dynamic_cast<ToplegalChipsUI*>(legal->Page(0));
            if (!chips)
                return false;
            chips->RebuildRetail();
            chips->RebuildPer();
            for (int32_t list = 0; list < GameCenter::kMarketCorporateSeriesCount; ++list)
                chips->RebuildGroupSeries(list);
            if (VisualComponent* panel = chips->Control("RetailPanel"))
                chips->OnChartDoubleClick(0, int32_t((40 + 0.5f) * float(panel->Width) / 60.0f), 20);
            return true;
        }
    return false;
}

// The net buy/sell list, made directly (no page opens it) and placed in the
// main frame's page area, on the foreign investors' buy side.
bool ShowToplegalLayout(Backdrop* owner)
{
    GameCenter* current = TlchipsCenter(0);
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    current = TlchipsCenter(0);
    FillTopLegalSample(*current, 24);
    auto* list = new ToplegalLayoutUI();
    if (!list->Create(false))
        return false;
    const DisplayRect content = frame->GetContentRect(true);
    list->Resize(content.right - content.left, content.bottom - content.top);
    list->MoveTo(content.left, content.top);
    list->SetVisible(true);
    list->BringToFront();
    list->OnTypeButton(list->TypeButton(1));
    return true;
}
// ---- end of tlchips shows ----
// ---- strat2 shows ----
// The warning or robot page of edition 1 in the main frame, with the sample
// quotes; `setUp` fills and sets the page.
template<typename Page>
bool ShowStrat2Page(Backdrop* owner, const char* className, const std::function<bool(Page&, GameCenter&)>& setUp)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 1;
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterStrategyScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass(className, false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<Page*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        return setUp(*page, center);
    }
    return false;
}

// Warnings of the sample stocks: 2330 twice long, 2454 long, 2303 long then
// short, 3711 short, 2308 three times long.
std::string Strat2Warning(const char* code, const char* time, const char* price, const char* spread,
                          const char* rate, const char* type)
{
    return std::string(R"({"stockNo":")") + code + R"(","time":"2024/05/06 )" + time + R"(","price":")" + price +
           R"(","pxSpread":")" + spread + R"(","pxSpreadRate":")" + rate + R"(","type":")" + type + R"("})";
}

std::string Strat2Warnings()
{
    return std::string(R"({"stocks":[)") + Strat2Warning("2330", "09:20", "1075", "5", "0.47", "long15") + "," +
           Strat2Warning("2308", "09:35", "370", "-2", "-0.54", "long15") + "," +
           Strat2Warning("2303", "09:50", "47.6", "-0.4", "-0.83", "long30") + "," +
           Strat2Warning("2454", "10:05", "1380", "15", "1.10", "long60") + "," +
           Strat2Warning("2308", "10:10", "371", "-1", "-0.27", "long30") + "," +
           Strat2Warning("3711", "10:15", "160", "1", "0.63", "short15") + "," +
           Strat2Warning("2330", "10:20", "1085", "15", "1.40", "long30") + "," +
           Strat2Warning("2303", "10:25", "47.2", "-0.8", "-1.67", "short60") + "," +
           Strat2Warning("2308", "10:28", "372", "0", "0.00", "long60") + "]}";
}

bool ShowScoutPage(Backdrop* owner, bool history)
{
    return ShowStrat2Page<ScoutPageframeUI>(owner, "ScoutPageframeUI", [history](ScoutPageframeUI& page,
                                                                                GameCenter&) {
        PlendorStomp partner;
        partner.OnMessage("sub-1", ScoutPageframeUI::kWarningTopic, Strat2Warnings());
        partner.OnMessage("sub-2", ScoutPageframeUI::kLongPoolTopic,
                          std::string(R"({"stocks":[)") +
                              Strat2Warning("2454", "13:05", "1390", "25", "1.83", "long60") + "," +
                              Strat2Warning("2330", "11:20", "1085", "15", "1.40", "long60") + "," +
                              Strat2Warning("3711", "10:40", "160.5", "1.5", "0.94", "long120") + "]}");
        UIMessage warnings { MainFrameUI::MsgLongShortWarnings, 0, 0, nullptr, nullptr };
        bool handled = false;
        page.OnMessage(warnings, handled);
        if (history) {
            // The long pool as the page takes it from the feed.
            UIMessage pool { FeedMessage::kPartnerMessage, 2, 0, nullptr, nullptr };
            handled = false;
            PoolTopic& topic = const_cast<PoolTopic&>(page.Pool(ScoutPageframeUI::LongPool));
            topic.subscription = "sub-2";
            page.OnMessage(pool, handled);
            auto* button = dynamic_cast<VCButton*>(FindControl(page, "HistoryButton"));
            if (!button)
                return false;
            button->Down = true;
            page.OnHistoryClick();
        } else {
            // Filtered: long stocks with one or two warnings, not yet applied
            // to the last click (OK shown).
            for (const char* name : { "FilterLongButton2", "FilterLongButton3", "FilterShortButton0",
                                      "FilterShortButton1", "FilterShortButton2", "FilterShortButton3" })
                if (auto* b = dynamic_cast<VCButton*>(FindControl(page, name)))
                    b->Down = false;
            page.OnFilterClick(nullptr);
            page.OnOkClick();
            if (auto* b = dynamic_cast<VCButton*>(FindControl(page, "FilterShortButton1"))) {
                b->Down = true;
                page.OnFilterClick(b);
            }
        }
        page.GetStockList()->Update(0.05f);
        return true;
    });
}

bool ShowRobotPage(Backdrop* owner)
{
    return ShowStrat2Page<AIPageframeUI>(owner, "AIPageframeUI", [](AIPageframeUI& page, GameCenter& center) {
        center.sectorMoneyFlowLongSymbols = { "2330", "2454" };
        center.taiexLongSymbols = { "2330", "2303" };
        center.techLongSymbols = { "3711", "2330" };
        center.strongStockSymbols = { "2308", "2454" };
        center.tpexVolumeLongSymbols = { "2303" };
        center.volumeKeltnerLongSymbols = { "2308" };
        page.OnOkClick(); // every group applied
        // Then two groups unticked, OK not pressed yet.
        for (int32_t id : { int32_t(AIPageframeUI::TechLong), int32_t(AIPageframeUI::RobotLong2) })
            for (size_t i = 0; i < page.Items().size(); ++i)
                if (page.Items()[i].textId == id) {
                    const RobotGroupItem& item = page.Items()[i];
                    page.OnGridPress(item.x + item.width / 2, item.y + item.height / 2);
                    page.OnGridRelease(item.x + item.width / 2, item.y + item.height / 2);
                }
        page.GetStockList()->Update(0.05f);
        return true;
    });
}
// ---- end of strat2 shows ----
// ---- filter shows ----
// The service's catalogue and the member's two tactics, as the demo
// serves them.
GameCenter& FilterShotCenter()
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    if (center.quomFilterConditions.Count() > 0)
        return center;
    struct Row {
        const char *id, *title, *dataLimit, *showLimit, *defaultLimit, *category;
        bool showData;
    } const rows[] = {
        { "c1", "股價高於", "10,20,50,100,200,500", "元", "50", "A1", true },
        { "c2", "股價創 20 日新高", "", "", "", "A2", false },
        { "c3", "成交量大於", "500,1000,2000,5000", "張", "1000", "B1", true },
        { "c4", "量增倍數", "1.5,2,3", "倍", "2", "B2", true },
        { "c5", "外資連續買超天數", "3,5,10", "", "3", "C1", true },
        { "c6", "本益比低於", "10,15,20,30", "", "15", "F1", true },
        { "c7", "近四季現金殖利率高於（以最新收盤價計算）", "3,4,5,6", "%", "5", "F2", true },
    };
    for (const Row& r : rows) {
        auto* c = new GameCenter::QuomFilterCondition();
        c->id = r.id;
        c->title = r.title;
        c->data_limit = r.dataLimit;
        c->show_limit = r.showLimit;
        c->default_limit = r.defaultLimit;
        c->category = r.category;
        c->show_data = r.showData;
        center.quomFilterConditions.Add(c);
    }
    const std::pair<const char*, const char*> tactics[] = { { "t1", "高殖利率" }, { "t2", "量價突破" } };
    for (const auto& [id, title] : tactics) {
        auto* t = new GameCenter::QuomTactics();
        t->id = id;
        t->title = title;
        const std::pair<const char*, const char*> saved[] = { { "c6", "15" }, { "c7", "5" } };
        for (const auto& [cid, value] : saved) {
            auto* c = new GameCenter::QuomFilterCondition();
            c->id = cid;
            c->default_limit = value;
            t->conditions.Add(c);
        }
        center.quomTactics.Add(t);
    }
    return center;
}

// The editor on the first tactic with its price and fundamentals
// categories open and three conditions ticked (one new); or with the value
// list of the price condition open.
bool ShowFilterEditor(Backdrop* owner, bool valueList)
{
    auto* e = new FilterEditUI();
    e->SetCenter(&FilterShotCenter());
    if (!e->Create(false))
        return false;
    owner->Children().Add(e);
    e->ShowModal(true);
    if (e->Groups().size() < 4)
        return false;
    e->Groups()[0]->expanded = true;
    e->Groups()[3]->expanded = true;
    e->LayoutGroups();
    FilterConditionItem* price = e->Groups()[0]->items[0].get();
    price->ticked = true;
    price->SetValue("100");
    e->BuildConditionText();
    if (valueList) {
        VisualComponent* list = FindControl(*e, "ItemListPanel");
        VisualComponent* box = FindControl(*e, "ConditionPanel");
        if (!list || !box)
            return false;
        e->OnConditionRelease(box->Left - list->Left + 20, price->position + price->height / 2);
    }
    return true;
}
// ---- end of filter shows ----
// ---- voxa shows ----
// A Voxa page of edition 2 in the main frame, opened as the menu opens it;
// `fill` chooses its set and group and fills the list from kept replies.
template<typename Page>
bool ShowVoxaPage(Backdrop* owner, const char* className, const std::function<bool(Page&, GameCenter&)>& fill)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 2;
    center.voxaToken = "sample"; // nothing is asked: the replies below stand for the service's
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterVoxaScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass(className, false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<Page*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        return fill(*page, center);
    }
    return false;
}

// The sentiment page (or the pool page) with set `funcSet`, group `group`
// chosen, its list filled from the kept history and match, the gauge at
// 38 per cent falling against 62 rising.
bool ShowVoxaSentiment(Backdrop* owner, const char* className, int32_t funcSet, size_t group)
{
    return ShowVoxaPage<PowerVoxaPageframeUI>(owner, className, [&](PowerVoxaPageframeUI& page, GameCenter& center) {
        if (funcSet != page.FuncSet())
            page.OnFuncButton(FindControl(page, "FuncButton" + std::to_string(funcSet)));
        if (group >= page.Groups().size())
            return false;
        const PageframeGroup& tab = *page.Groups()[group];
        page.OnGroupPress(tab.left + tab.width / 2, 10);
        page.OnGroupRelease(tab.left + tab.width / 2, 10);
        AddStrategySignals(center);
        center.cowbearMatchText = R"({"data":[
            {"symbol":"2330","attack_m":"2.4","volume_p":"52000","volume":"35210","price":"592","change_range":"2.07","avgPrice":"588","open":"580","high":"594","low":"578","close":"592"},
            {"symbol":"2454","attack_m":"1.8","volume_p":"9000","volume":"5120","price":"918","change_range":"2.00","avgPrice":"910","open":"900","high":"920","low":"898","close":"918"},
            {"symbol":"2603","attack_m":"3.2","volume_p":"80000","volume":"61200","price":"176","change_range":"-1.20","avgPrice":"178","open":"179","high":"180","low":"175","close":"176"},
            {"symbol":"1101","attack_m":"1.7","volume_p":"12000","volume":"8050","price":"33","change_range":"0","avgPrice":"33","open":"33","high":"33.2","low":"32.9","close":"33"}]})";
        page.ShowList();
        page.ShowSentiment(R"({"content":"{"up_p":"62.00","down_p":"38.00"}"})");
        return true;
    });
}

// The screening page in condition type `type`: type 0 lists the money-flow
// ranking, type 2 the stock table's full-delivery stocks.
bool ShowVoxaConditions(Backdrop* owner, int32_t type)
{
    return ShowVoxaPage<ConditionVoxaPageframeUI>(
        owner, "ConditionVoxaPageframeUI", [&](ConditionVoxaPageframeUI& page, GameCenter& center) {
            page.OnTypeButton(FindControl(page, "TypeButton" + std::to_string(type)));
            if (type == 0) {
                center.rankingSymbols.Clear();
                for (const char* code : { "2330", "2454", "2317", "2603", "1101", "2308" }) {
                    auto stock = MakeRef<GameCenter::Stock>();
                    stock->symbol = code;
                    center.rankingSymbols.Add(stock);
                }
                page.ListFromRanking();
                return true;
            }
            for (const char* code : { "1101", "2603", "2610" })
                if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code)))
                    stock->FullDelivery = 1;
            for (const auto& g : page.Groups())
                if (g->id == "FullDelivery") {
                    page.OnGroupPress(g->left + g->width / 2, 10);
                    page.OnGroupRelease(g->left + g->width / 2, 10);
                }
            return true;
        });
}
// ---- end of voxa shows ----
// ---- voxachart shows ----
// The Voxa realtime chart of 2330 at 11:00: a morning around 600 crossing
// the reference, CDP and previous-day levels, both EMA lines, today's
// triggers with their stamps, the best five and the big orders; the trade
// list (menu 0) or the trigger list (menu 1) at the side; `className` the
// screen or its variant, `after` what the picture changes last.
bool ShowVoxaRealtimePage(Backdrop* owner, int32_t menu, const char* className = "AnalyseVoxaRealtimeChartUI",
                          const std::function<void(AnalyseVoxaRealtimeChartUI&)>& after = nullptr)
{
    RegisterVoxaScreens();
    return ShowSideScreenInPage(owner, className, "2330",
                                [menu, after](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& chart = dynamic_cast<AnalyseVoxaRealtimeChartUI&>(shown);
        FeedSampleTrades("2330", "TSE", 600, "660.00,540.00,600.00", 120, 1);
        page.RefreshQuote();
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 11, 0, 20)); });
        center.stockHistory.Clear();
        struct Trigger {
            const char* key;
            const char* id;
            float price, change;
            bool current;
        };
        const Trigger triggers[] = {
            { "202405060912", "901", 602.5f, 2.5f, true },  { "202405060935", "907", 603, 3, false },
            { "202405060935", "911", 603, 3, true },        { "202405061004", "904", 598, -2, false },
            { "202405061018", "909", 597.5f, -2.5f, true }, { "202405061042", "902", 601, 1, true },
            { "202405061400", "905", 600, 0, false },        { "202405030930", "901", 590, -1, true },
        };
        for (const Trigger& t : triggers) {
            auto r = MakeRef<GameCenter::StrategyHistory>();
            r->key = std::string(t.key) + "2330";
            r->symbol = "2330";
            r->id = t.id;
            r->price = t.price;
            r->change = t.change;
            r->change_range = t.change / 6;
            r->current_match = t.current;
            center.stockHistory.Add(r);
        }
        chart.Update(0.01f);
        chart.seriesReload = false;
        chart.series.clear();
        float price = 601;
        int64_t cumulative = 0;
        for (int m = 0; m <= 119; ++m) {
            voxa::MinuteBar t;
            price = std::round((price + 0.5f * std::round(1.4f * std::sin(m * 0.08f) + std::cos(m * 0.29f) - 0.35f)) * 2) / 2;
            t.time = m * 60;
            t.open = t.close = price;
            t.high = price + (m % 5 == 0 ? 1.0f : 0.5f);
            t.low = price - (m % 7 == 0 ? 1.0f : 0.0f);
            t.volume = 40 * (1 + (m * 37) % 17) + (m * 13) % 40 + (m < 6 ? 600 : 0);
            cumulative += t.volume;
            t.cumulativeVolume = int32_t(cumulative);
            t.averagePrice = 600.4f + 1.6f * std::sin(m * 0.025f);
            t.ma5 = price - 0.3f;
            t.timeText = PrintfText("2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
            t.rawTime = PrintfText("20240506%02d%02d", 9 + m / 60, m % 60);
            chart.series.push_back(t);
        }
        chart.liveBar.time = -1;
        chart.dayReference = chart.chartReference = 600;
        chart.todayOpen = 601;
        chart.todayHigh = 606;
        chart.todayLow = 596;
        chart.dataRange[0] = chart.priceTop = 600 * 1.01;
        chart.dataRange[1] = chart.priceBottom = 600 * 0.99;
        chart.limitRange[0] = 660;
        chart.limitRange[1] = 540;
        const float cdp[5] = { 609, 605, 601.5f, 597, 594 };
        for (int k = 0; k < 5; ++k) {
            chart.cdp[k] = cdp[k];
            chart.cdpOn[k] = true;
        }
        if (auto* cdpButton = dynamic_cast<VCButton*>(chart.Control("CdpButton")))
            cdpButton->Down = true;
        chart.lastDay[0] = 598;
        chart.lastDay[1] = 604;
        chart.lastDay[2] = 595;
        chart.lastDayOn[1] = chart.lastDayOn[2] = true;
        chart.ema5On = chart.ema30On = true;
        chart.ema5Points.clear();
        chart.ema30Points.clear();
        float e5 = 599, e30 = 598.5f;
        chart.ema5Points.push_back({ 0, e5 });
        chart.ema30Points.push_back({ 0, e30 });
        for (int m = 5; m <= 119; m += 5) {
            e5 += (chart.series[size_t(m)].close - e5) / 3;
            chart.ema5Points.push_back({ float(m * 60), e5 });
            if (m % 30 == 0) {
                e30 += (chart.series[size_t(m)].close - e30) / 2;
                chart.ema30Points.push_back({ float(m * 60), e30 });
            }
        }
        chart.bigOrders.clear();
        for (int m = 0; m <= 119; ++m) {
            voxa::BigOrderPoint p;
            p.key = chart.series[size_t(m)].rawTime;
            p.time = m * 60;
            p.totalA = int32_t(800 * std::sin(m * 0.05) + 300);
            p.totalB = int32_t(500 * std::cos(m * 0.07));
            p.totalC = int32_t(260 * std::sin(m * 0.11) - 40);
            p.minuteValue = int32_t(30 * std::sin(m * 0.4));
            p.percentage = float(45 * std::sin(m * 0.13));
            p.runningNetFunds = 3.0e8 * std::sin(m * 0.04) + 8.0e7;
            chart.bigOrders.push_back(p);
        }
        chart.chartWidth = float(chart.Control("RealTimePanel")->Width);
        chart.UpdateBigOrderScales();
        chart.ComputeScales();
        chart.BuildTriggers();
        chart.SelectMenuTab(chart.Control(menu == 0 ? "MenuButton0" : "MenuButton1"));
        chart.Side().depth.SetDepth(SampleDepth(601, -1, 40), SampleDepth(602, 1, 30));
        chart.SelectLatest();
        if (after)
            after(chart);
    });
}
// ---- end of voxachart shows ----
// ---- dup shows ----
// ---- end of dup shows ----
// ---- finance shows ----
// The statement screen of 2330 over the report's sample fundamentals:
// function `function` in type `type`, with value labels when `marks`.
bool ShowFinanceSample(Backdrop* owner, int function, int type, bool marks)
{
    RegisterReportScreens();
    return ShowSideScreenInPage(owner, "AnalyseFinanceUI", "2330", [=](ViewPageframeUI& page, CustomUI& screen,
                                                                       GameCenter& center) {
        auto* finance = dynamic_cast<AnalyseFinanceUI*>(&screen);
        if (!finance)
            return;
        FillReportSample(center, page.CurrentCode());
        FillQuarterSample(center);
        // Columns the sample leaves empty get a steady figure of their own.
        const size_t n = center.performance.Count();
        for (size_t i = 0; i < n; ++i)
            if (RefPtr<GameCenter::PerformanceData> p = center.performance.At(i))
                for (size_t c = 1; c <= GameCenter::PerformanceData::kColumns; ++c)
                    if (p->cells[c - 1].empty) {
                        p->cells[c - 1].value = (800.0 + double((c * 53) % 900)) * 1e5 * (1 + 0.015 * double(n - i));
                        p->cells[c - 1].empty = false;
                    }
        finance->reloadDelay = finance->performanceDelay = finance->basicDataDelay = 0;
        finance->LoadRowDefinitions();
        finance->BuildRowValues();
        if (auto* list = dynamic_cast<VCListBox*>(finance->Control("FuncListBox"))) {
            list->RowIndex = function;
            finance->SelectFunction(list);
        }
        if (auto* list = dynamic_cast<VCListBox*>(finance->Control("TypeListBox"))) {
            list->RowIndex = type;
            finance->SelectType(list);
        }
        if (auto* box = dynamic_cast<VCCheckBox*>(finance->Control("ShowCheckBox")))
            box->Checked = marks;
    });
}
// ---- end of finance shows ----
// ---- tactics shows ----
// ---- end of tactics shows ----
// ---- voxadraw shows ----
// ---- end of voxadraw shows ----
// ---- voxaind shows ----
// The Voxa induction screen of 2330 over its newest 200 days, with the
// service's EMA 23, breakouts, signal days and strategy history; `compact`
// picks the compact form, `setUp` the view.
bool ShowVoxaInduction(Backdrop* owner, bool compact, const std::function<void(AnalyseVoxaInductionUI&)>& setUp)
{
    RegisterVoxaInductionScreens();
    const char* name = compact ? "AnalyseVoxaInductionMiniUI" : "AnalyseVoxaInductionUI";
    return ShowSideScreenInPage(owner, name, "2330", [setUp](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseVoxaInductionUI&>(shown);
        const std::string code = page.CurrentCode();
        PrepareInductionData(center, code);
        // The newest 200 candles, oldest first, and their EMA 23.
        std::vector<RefPtr<GameCenter::CandleChartData>> days;
        for (uint64_t i = 0; i < 200; ++i)
            days.insert(days.begin(), center.dailyKLine.At(i));
        center.dailyKLine.Clear();
        center.ema23Series.Clear();
        float ema = 0;
        for (const auto& d : days) {
            center.dailyKLine.Add(d);
            ema = ema > 0 ? ema + (d->close - ema) / 23 : d->close;
            auto point = MakeRef<GameCenter::EmaData>();
            point->text = d->date;
            point->ema = ema;
            center.ema23Series.Add(point);
        }
        center.dailyKLine.key = center.ema23Series.key = code;
        center.disciplineHighLowMatches.Clear();
        for (uint64_t i = 0; i < center.highLowBySymbol.Count(); ++i)
            center.disciplineHighLowMatches.Add(center.highLowBySymbol.At(i));
        center.disciplineHighLowMatches.key = code;
        center.cowbearKLine.Clear();
        for (size_t i : { 150u, 172u, 188u, 196u }) {
            auto mark = MakeRef<GameCenter::HighLow>();
            mark->text = (i % 2 ? "2" : "1") + days[i]->date;
            center.cowbearKLine.Add(mark);
        }
        center.cowbearKLine.key = code;
        // The service's signals of the stock over its last weeks.
        center.stockHistory.Clear();
        const struct {
            const char* when;
            const char* code;
            float change;
        } signals[] = { { "202405031310", "901", 12.5f }, { "202405030930", "904", -6 },
                        { "202405031400", "902", 8 },     { "202405020915", "901", -3.5f },
                        { "202404261025", "903", 15 },    { "202404221400", "901", 4 } };
        for (const auto& signal : signals) {
            auto r = MakeRef<GameCenter::StrategyHistory>();
            r->key = std::string(signal.when) + code;
            r->symbol = code;
            r->id = signal.code;
            r->price = 1060 + signal.change;
            r->change = signal.change;
            r->change_range = signal.change / 10.6f;
            center.stockHistory.Add(r);
        }
        screen.BuildBarArray();
        screen.BuildSignalDateSets();
        screen.BuildTriggerList();
        if (setUp)
            setUp(screen);
        screen.Update(0.01f);
    });
}
// ---- end of voxaind shows ----
// ---- voxawave shows ----
// The Voxa wave-band screen of 2330 at 11:00 over five days of 30-minute
// bars around 600: long matches (F stars) and buy/sell logs (H stars), a
// pending log (yellow dot), the 30-minute EMA as dots after each long
// match, the crosshair on a bar of Thursday, the best five and the trades.
bool ShowVoxaWavebandPage(Backdrop* owner)
{
    RegisterVoxaScreens();
    return ShowSideScreenInPage(owner, "AnalyseVoxaWavebandUI", "2330",
                                [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseVoxaWavebandUI&>(shown);
        FeedSampleTrades("2330", "TSE", 600, "660.00,540.00,600.00", 120, 1);
        page.RefreshQuote();
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 11, 0, 20)); });
        screen.Update(0.01f);
        const char* days[] = { "20240430", "20240501", "20240502", "20240503", "20240506" };
        const char* ends[] = { "0930", "1000", "1030", "1100", "1130", "1200", "1230", "1300", "1330" };
        RecordList<GameCenter::MinK>& history = center.minuteBars[4];
        history.Clear();
        center.ema30MinSeries.Clear();
        center.longMatches.Clear();
        center.shortBuySellLogs.Clear();
        float price = 596, ema = 595;
        int n = 0;
        for (const char* d : days)
            for (const char* e : ends) {
                if (d == days[4] && n % 9 > 3)
                    break;
                const std::string key = std::string(d) + e;
                auto* bar = new GameCenter::MinK;
                bar->date = key;
                bar->open = price;
                price = std::round((price + 2.5f * std::sin(n * 0.45f) + 1.5f * std::cos(n * 0.17f)) * 2) / 2;
                bar->close = price;
                bar->high = std::max(bar->open, bar->close) + 0.5f * float(n % 3 + 1);
                bar->low = std::min(bar->open, bar->close) - 0.5f * float((n + 1) % 3 + 1);
                bar->volume = 300 + (n * 97) % 900 + (n % 9 == 0 ? 800 : 0);
                history.Add(bar);
                ema += (price - ema) / 4;
                auto* point = new GameCenter::EmaData;
                point->text = key;
                point->ema = ema;
                center.ema30MinSeries.Add(point);
                ++n;
            }
        history.key = "2330";
        const struct {
            const char* key;
            const char* id;
        } longs[] = { { "202404301030", "903" }, { "202405011100", "904" }, { "202405021000", "903" },
                      { "202405031230", "904" }, { "202405060930", "903" } };
        for (const auto& l : longs) {
            auto* m = new GameCenter::MatchLongShort;
            m->text = l.key;
            m->strategyIds = l.id;
            center.longMatches.Add(m);
        }
        const struct {
            const char* key;
            int32_t id;
            int8_t status;
        } logs[] = { { "202404301330", 905, 1 }, { "202405011300", 906, 1 }, { "202405021000", 906, 1 },
                     { "202405031100", 905, 0 }, { "202405060930", 906, 1 } };
        for (const auto& l : logs) {
            auto* g = new GameCenter::ShortSellBuyLog;
            g->text = l.key;
            g->strategyId = l.id;
            g->status = l.status;
            center.shortBuySellLogs.Add(g);
        }
        screen.historyDelay = screen.emaDelay = screen.longShortDelay = 0;
        screen.BuildBars();
        screen.ComputeMarks();
        screen.Side().depth.SetDepth(SampleDepth(601, -1, 40), SampleDepth(602, 1, 30));
        screen.FillDetailList();
        // The crosshair on Thursday's 10:30 bar.
        screen.pointer[0] = int32_t(screen.barWidth * 29.5f);
        screen.pointer[1] = 40;
        screen.SelectBarAtPointer();
        screen.detailDirty = false;
        screen.Update(0.01f);
    });
}
// ---- end of voxawave shows ----
// ---- voxacomb shows ----
// The member's three tactics; the first runs treasure list and long push
// alerts (their intersection listed), the page in the list, in edit mode or
// with the editor open on the long tab with three conditions picked.
void AddCombTactic(GameCenter& center, const char* uid, const char* name, const char* tactics)
{
    RefPtr<TacticsRecord> record = MakeRef<TacticsRecord>();
    record->uid = uid;
    record->name = name;
    record->tactics = tactics;
    center.plenTactics.Add(record);
}

void PickCombCell(ConbinePageframeUI& page, int32_t code)
{
    const TacticBoard& board = page.Board();
    for (const ConditionEntry& entry : page.Catalogue()) {
        if (entry.code != code)
            continue;
        const int32_t x = entry.x + 10;
        const int32_t y = entry.y + board.longCell->Top - board.gridPanel->Top + 10;
        page.OnGridPress(x, y);
        page.OnGridRelease(x, y);
    }
}

bool ShowConbinePage(Backdrop* owner, int32_t view)
{
    return ShowStrat2Page<ConbinePageframeUI>(owner, "ConbinePageframeUI", [view](ConbinePageframeUI& page,
                                                                                  GameCenter& center) {
        center.plenTactics.Clear();
        AddCombTactic(center, "1718000001", "寶藏強勢股", "601,602");
        AddCombTactic(center, "1718000002", "步兵量能", "301,302,401");
        AddCombTactic(center, "1718000003", "空方雙殺", "351,451");
        page.OnTacticsLoaded();
        page.Update(0.05f);
        page.DeliverConditionResult(6591, "2330,2454,2303,2308");
        page.DeliverConditionResult(6592, "2303,2330,3711,2308");
        if (view >= 1)
            page.OpenGroupEdit();
        if (view == 2) {
            page.OnNewClick();
            for (int32_t code : { 601, 302, 401 })
                PickCombCell(page, code);
        }
        page.GetStockList()->Update(0.05f);
        return true;
    });
}
// The Voxa combinations: two in the profile, the first run (money flow long
// and short, their sorted intersection listed), in managing mode, or the
// editor with the shared condition and a long one picked.
bool ShowConbineVoxaPage(Backdrop* owner, int32_t view)
{
    Profile* before = Profile::Current;
    static Profile profile("/tmp/vc-shots-voxacomb/");
    profile.VOXA_Conditioins = R"([{"uid":"1718000001","name":"資金雙向","tactics":"701,751"},)"
                               R"({"uid":"1718000002","name":"注意股策略","tactics":"901,801,703"}])";
    Profile::Current = &profile;
    const bool shown = ShowVoxaPage<ConbineVOXAPageframeUI>(owner, "ConbineVOXAPageframeUI",
                                                            [view](ConbineVOXAPageframeUI& page, GameCenter&) {
        page.OnStepResult(41003, "2330,2317,2454,2303,2308");
        page.OnStepResult(41053, "2308,2412,2330,1101,2303");
        if (view >= 1)
            page.OpenGroupEdit();
        if (view == 2) {
            page.OnNewClick();
            const TacticBoard& board = page.Board();
            for (int32_t code : { 901, 701 })
                for (const ConditionCell& cell : page.Cells())
                    if (cell.code == code && cell.side % 2 == 0) {
                        const int32_t x = cell.x + 10;
                        const int32_t y = cell.y + board.longCell->Top - board.gridPanel->Top + 10;
                        page.OnGridPress(x, y);
                        page.OnGridRelease(x, y);
                        break;
                    }
        }
        page.GetStockList()->Update(0.05f);
        return true;
    });
    Profile::Current = before;
    return shown;
}
// ---- end of voxacomb shows ----
// ---- pleninduction shows ----
// The Plen induction screen (or its compact form) of 2330 over the induction
// sample's 999 days, with partner comparison and signal rows on every tenth
// day and the high/low records; `setUp` picks the view.
bool ShowPlenInductionPage(Backdrop* owner, const char* className,
                           const std::function<void(AnalysePlenInductionUI&)>& setUp)
{
    RegisterPlenInductionScreens();
    return ShowSideScreenInPage(owner, className, "2330",
                                [setUp](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalysePlenInductionUI&>(shown);
        const std::string code = page.CurrentCode();
        PrepareInductionData(center, code);
        center.compareSeries1.Clear();
        center.compareSeries2.Clear();
        for (size_t i = 0; i < center.dailyKLine.Count(); i += 10) {
            const std::string date = center.dailyKLine.At(i)->date;
            const double t = double(i);
            auto compare = MakeRef<GameCenter::CompareData>();
            compare->trading_date = date;
            compare->value4 = float(3 * std::sin(t * 0.05));
            compare->value5 = float(2 * std::cos(t * 0.03));
            compare->value6 = float(std::sin(t * 0.11));
            center.compareSeries1.Add(compare.Detach());
            auto signal = MakeRef<GameCenter::CompareData>();
            signal->trading_date = date;
            signal->data = float(50 * std::sin(t * 0.07));
            center.compareSeries2.Add(signal.Detach());
        }
        center.compareSeries1.key = center.compareSeries2.key = code;
        center.disciplineHighLowMatches.Clear();
        for (size_t i = center.highLowBySymbol.Count(); i-- > 0;)
            center.disciplineHighLowMatches.Add(center.highLowBySymbol.At(i));
        center.disciplineHighLowMatches.key = code;
        screen.BuildBarArray();
        if (setUp)
            setUp(screen);
        screen.ComputeScales();
        screen.Update(0.01f);
    });
}

// Signal rows of the last days from every source: the six topics, two
// energy surges of the data center.
void FillPlenSignalSample(AnalysePlenInductionUI& screen)
{
    const size_t n = screen.bars.size();
    if (n < 4)
        return;
    auto feedTime = [&](size_t back, const char* clock) {
        std::string date = screen.bars[n - back].dateText2; // "yyyy/mm/dd"
        std::replace(date.begin(), date.end(), '/', '-');
        return date + " " + clock;
    };
    auto body = [&](std::initializer_list<std::tuple<size_t, const char*, const char*, const char*>> rows) {
        std::string text = "{\"stocks\":[";
        bool first = true;
        for (const auto& [back, clock, spread, type] : rows) {
            const float close = screen.bars[n - back].close;
            const float change = float(std::atof(spread));
            char entry[256];
            std::snprintf(entry, sizeof entry,
                          "%s{\"time\":\"%s\",\"price\":\"%.2f\",\"pxSpread\":\"%s\","
                          "\"pxSpreadRate\":\"%.2f\",\"type\":\"%s\"}",
                          first ? "" : ",", feedTime(back, clock).c_str(), double(close), spread,
                          double(close > 0 ? change / close * 100 : 0), type);
            text += entry;
            first = false;
        }
        return text + "]}";
    };
    using Slot = AnalysePlenInductionUI::TopicSlotIndex;
    screen.topics[Slot::kKamaLongSlot].body = body({ { 1, "10:15:00", "12.00", "long" }, { 3, "09:30:00", "8.00", "long" } });
    screen.topics[Slot::kKamaShortSlot].body = body({ { 2, "13:05:00", "-6.00", "short" } });
    screen.topics[Slot::kInfantryLongSlot].body = body({ { 1, "09:45:00", "10.00", "long" } });
    screen.topics[Slot::kInfantryShortSlot].body = body({ { 3, "11:20:00", "-4.00", "short" } });
    screen.topics[Slot::kPoolHistorySlot].body =
        body({ { 2, "09:15:00", "5.00", "long60" }, { 2, "10:40:00", "7.00", "long30" } });
    screen.topics[Slot::kPoolEmptySlot].body = body({ { 2, "12:30:00", "-3.00", "short30" } });
    screen.topics[Slot::kVe1Slot].body = body({ { 1, "09:05:00", "0.00", "long" } });
    screen.topics[Slot::kVe2Slot].body = body({ { 4, "09:10:00", "9.00", "long" } });
    GameCenter& center = *MainFrameUI::DataCenter();
    center.energySurgeLogs.Clear();
    for (size_t back : { size_t(1), size_t(4) }) {
        auto log = MakeRef<GameCenter::EnergySurgeLog>();
        log->stockNo = screen.CurrentCode();
        log->triggerTime = feedTime(back, "09:20:00");
        log->triggerPrice = screen.bars[n - back].close;
        log->pxSpread = back == 1 ? 15.0f : -5.0f;
        log->pxSpreadRate = log->pxSpread / std::max(1.0f, log->triggerPrice) * 100;
        center.energySurgeLogs.Add(log.Detach());
    }
    center.energySurgeLogs.key = screen.CurrentCode();
    screen.FillTurnoverKamaPoints();
    screen.FillInfantryPoints();
    screen.FillPoolHistoryPoints();
    screen.FillVePoints();
    screen.FillEnergySurgePoints();
}
// 5-, 15- and 60-minute bars of the last days, as the data center keeps
// them, built into the lower panels' series.
void FillPlenMinuteSample(AnalysePlenInductionUI& screen)
{
    GameCenter& center = *MainFrameUI::DataCenter();
    for (int32_t period : { 5, 15, 60 }) {
        const auto slot = std::find(std::begin(GameCenter::kMinutePeriods),
                                    std::end(GameCenter::kMinutePeriods), period);
        auto& list = center.minuteBars[slot - std::begin(GameCenter::kMinutePeriods)];
        list.Clear();
        const int32_t perDay = 270 / period;
        for (int32_t i = 0; i < 120; ++i) {
            const int32_t day = 6 - (119 - i) / perDay, minute = ((i % perDay) + 1) * period;
            char key[48];
            std::snprintf(key, sizeof key, "202405%02d%02d%02d", std::max(1, day), 9 + minute / 60,
                          minute % 60);
            const double t = double(i + period);
            auto bar = MakeRef<GameCenter::MinK>();
            bar->date = key;
            bar->open = float(1060 + 12 * std::sin(t * 0.11));
            bar->close = float(1060 + 12 * std::sin(t * 0.11 + 0.08));
            bar->high = std::max(bar->open, bar->close) + 2;
            bar->low = std::min(bar->open, bar->close) - 2;
            bar->volume = int32_t(600 + 400 * std::fabs(std::sin(t * 0.3)));
            list.Add(bar.Detach());
        }
        list.key = "2330";
        screen.BuildMinuteSeries(period);
    }
}
// ---- end of pleninduction shows ----
// ---- plenchart shows ----
// The kama screen of 2330 at 11:00: 90 minutes of candles around 600 with
// the partner's kama crossing zero and its score, the gauge at 93, the
// donut and amounts of the day, the best five and a page of trades; with
// `empty` the screen of a page without a stock.
bool ShowPlenKamaPage(Backdrop* owner, bool empty)
{
    RegisterPlenScreens();
    return ShowSideScreenInPage(owner, "AnalysePlenKamaUI", empty ? "" : "2330",
                                [empty](ViewPageframeUI& page, CustomUI& shown, GameCenter&) {
        auto& kama = dynamic_cast<AnalysePlenKamaUI&>(shown);
        if (empty) {
            kama.Update(0.01f);
            return;
        }
        FeedSampleTrades("2330", "TSE", 600, "660.00,540.00,600.00", 120, 1);
        page.RefreshQuote();
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 11, 0, 20)); });
        kama.Update(0.01f);
        kama.bars.clear();
        float price = 601;
        std::string list = "[";
        for (int m = 0; m <= 119; ++m) {
            KamaBar bar;
            const float open = price;
            price = std::round((price + 0.5f * std::round(1.4f * std::sin(m * 0.08f) + std::cos(m * 0.29f) - 0.35f)) * 2) / 2;
            bar.open = open;
            bar.close = price;
            bar.high = std::max(open, price) + (m % 5 == 0 ? 1.0f : 0.5f);
            bar.low = std::min(open, price) - (m % 7 == 0 ? 1.0f : 0.0f);
            bar.volume = 40 * (1 + (m * 37) % 17) + (m * 13) % 40 + (m < 6 ? 600 : 0);
            bar.secondsFromOpen = m * 60;
            bar.dateTime = PrintfText("2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
            bar.minuteText = PrintfText("20240506%02d%02d", 9 + m / 60, m % 60);
            if (m % 30 == 0)
                bar.timeLabel = bar.dateTime.substr(11, 5);
            kama.bars.push_back(bar);
            list += PrintfText("%s{\"time\":\"%s\",\"kama\":\"%.2f\",\"scoringTable\":\"%d\"}", m ? "," : "",
                               bar.minuteText.c_str(), 2.4 * std::sin(m * 0.07) + 0.6 * std::sin(m * 0.31),
                               int(60 + 35 * std::sin(m * 0.05)));
        }
        AnalysePlenKamaUI::MergeKamas(kama.bars, list + "]");
        kama.SetScore(93);
        if (auto* label = dynamic_cast<VCHTMLViewer*>(kama.Control("KamaLabel"))) {
            label->Document.clear();
            label->Document.push_back("<b>強勢整理</b>");
            label->UpdateDocument(false, 0);
        }
        kama.RefreshQuote();
        kama.OnRegionWheel(nullptr, 0, 0, -30);
        kama.side.depth.SetDepth(SampleDepth(601, -1, 40), SampleDepth(602, 1, 30));
        kama.ShowLatestDetail();
        kama.Update(0.01f);
    });
}
// ---- end of plenchart shows ----
// ---- quomira shows ----
// The sample fundamentals of the report screen plus what the summary reads
// besides: 300 days and 60 weeks of bars, company basics, capital
// expenditure, the stock-selection record with its bands and five trigger
// signals. `kind` 0: a dividend payer; 1: a loss-maker; 2: a short history.
void FillQuomiraSample(GameCenter& center, const std::string& code, int kind)
{
    FillReportSample(center, code);
    center.dailyKLine.Clear();
    center.weeklyKLine.Clear();
    const int days = kind == 2 ? 40 : 300;
    for (int d = 0; d < days; ++d) {
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = std::to_string(20230101 + d);
        bar->close = float(kind == 1 ? 120 - 0.2 * d : 600 + 0.6 * d + (d % 7) * 3);
        bar->high = bar->close + 4;
        center.dailyKLine.Add(bar);
    }
    for (int w = 0; w < (kind == 2 ? 12 : 60); ++w) {
        auto bar = MakeRef<GameCenter::CandleChartData>();
        char date[16];
        std::snprintf(date, sizeof date, "2023%02d%02d", 1 + w / 5 % 12, 1 + w % 5 * 6);
        bar->date = date;
        bar->close = float(kind == 1 ? 125 - 0.6 * w : 590 + 3.2 * w);
        center.weeklyKLine.Add(bar);
    }
    {
        RefMutexLock lock(center.monthlyKLine.mutex());
        for (size_t i = 0; i < center.monthlyKLine.Count(); ++i) {
            RefPtr<GameCenter::CandleChartData> bar = center.monthlyKLine.At(i);
            bar->high = bar->close + 20;
            bar->cell12 = float(30 + (i * 17) % 60); // monthly column 16
            bar->cell13 = float(20 + (i * 29) % 70); // monthly column 17
        }
    }
    center.basics.Clear();
    for (int y = 2024; y >= 2019; --y) {
        auto b = MakeRef<GameCenter::BasicData>();
        b->text0 = std::to_string(y);
        b->cell24 = 10;
        center.basics.Add(b);
    }
    center.capitalExpenditures.Clear();
    for (int y = 2024; y >= 2017; --y) {
        auto c = MakeRef<GameCenter::CapitalExpenditure>();
        c->date = std::to_string(y);
        c->cell1.value = -float(2.8e7 + (2024 - y) * 1.5e6);
        center.capitalExpenditures.Add(c);
    }
    {
        RefMutexLock lock(center.performance.mutex());
        for (size_t i = 0; i < center.performance.Count(); ++i) {
            RefPtr<GameCenter::PerformanceData> p = center.performance.At(i);
            const double sign = kind == 1 ? -1 : 1;
            p->cells[8 - 1].value = 5.9e7 + 1.5e6 * double(i % 5);
            p->cells[9 - 1].value *= sign;
            p->cells[16 - 1].value *= sign;
            p->cells[33 - 1].value = 6.2e7 - 4e5 * double(i);
            p->cells[45 - 1].value = 4.1e8 - 2e6 * double(i);
            p->cells[38 - 1].value = 4e7;
            p->cells[4 - 1].value = 5.1e8;
            p->cells[35 - 1].value = 3e7;
            p->cells[37 - 1].value = 2e7;
        }
        if (kind == 1) {
            RefMutexLock sumsLock(center.performanceSums.mutex());
            for (size_t i = 0; i < center.performanceSums.Count(); ++i)
                center.performanceSums.At(i)->values[14 - 1] *= -1;
        }
    }
    if (kind == 2) {
        // A young listing: two dividend years, six quarters, one capital year.
        auto keep = [](auto& list, size_t n) {
            while (list.Count() > n)
                list.TakeByName(list.At(list.Count() - 1)->RecordKey());
        };
        keep(center.seasonDividends, 2);
        keep(center.performance, 6);
        keep(center.performanceSums, 6);
        keep(center.capitalExpenditures, 1);
        keep(center.monthlyRevenues, 8);
        keep(center.monthlyKLine, 3);
    }
    if (kind == 1) {
        RefMutexLock lock(center.seasonDividends.mutex());
        for (size_t i = 0; i < center.seasonDividends.Count(); ++i) {
            RefPtr<GameCenter::SeasonDividendData> d = center.seasonDividends.At(i);
            for (int g = 0; g < GameCenter::SeasonDividendData::kGroups; ++g)
                d->cell3[g].value = i < 2 ? 0 : 0.2f;
        }
    }
    center.quomStocks.Clear();
    auto stock = MakeRef<GameCenter::QuomStock>();
    stock->stockNo = code;
    const float pe[5] = { 520, 610, 700, 790, 880 };
    const float pb[5] = { 480, 560, 650, 740, 830 };
    for (int k = 0; k < 5; ++k) {
        stock->PE[k] = kind == 1 ? pe[k] / 6 : pe[k];
        stock->net_worth_ratio[k] = kind == 1 ? pb[k] / 6 : pb[k];
    }
    center.quomStocks.Add(stock);
    center.stockHistory.Clear();
    const char* dates[5] = { "2024-04-26 13:30", "2024-04-26 09:30", "2024-04-18 13:30", "2024-04-02 13:30",
                             "2024-03-21 13:30" };
    for (int i = 0; i < 5; ++i) {
        auto h = MakeRef<GameCenter::StrategyHistory>();
        h->key = std::string(dates[i]) + code;
        h->type = 1 + i % 6;
        h->price = 780 + 6.5f * float(i);
        h->change = i == 2 ? 0 : (i % 2 ? -4.5f - float(i) : 12.0f + float(i));
        h->change_range = h->change / 7.8f;
        center.stockHistory.Add(h);
    }
    for (auto* list : { &center.dailyKLine, &center.weeklyKLine, &center.monthlyKLine })
        list->key = code;
    center.basics.key = center.capitalExpenditures.key = code;
}

// The summary of `code` built from the sample (`kind` as above, -1 no data
// at all), its trigger list on tab `tab`; `view` 0 or 1 shows the compact
// form's tips or state view, -1 the full form.
bool ShowQuomiraSummary(Backdrop* owner, const char* code, int kind, int tab, int view)
{
    RegisterQuomiraScreens();
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    return ShowSideScreenInPage(owner, view < 0 ? "AnalyseQMInductionUI" : "AnalyseQMInductionMiniUI", code,
                                [=](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseQMInductionUI&>(shown);
        if (kind >= 0) {
            FillQuomiraSample(center, page.CurrentCode(), kind);
        } else {
            for (auto* list : { &center.performance })
                list->Clear();
            center.monthlyRevenues.Clear();
            center.seasonDividends.Clear();
            center.basics.Clear();
            center.stockHistory.Clear();
        }
        // The picture asks for nothing: the chain is idle, the data is there.
        screen.reloadTimer = 0;
        screen.Refresh();
        screen.SelectTriggerTab(screen.Control(tab == 1 ? "FuncButton1" : "FuncButton0"));
        if (tab == 1) { // the service answers the chosen strategy's signals only
            std::vector<std::string> others;
            for (size_t i = 0; i < center.stockHistory.Count(); ++i)
                if (RefPtr<GameCenter::StrategyHistory> h = center.stockHistory.At(i); h && h->type != 1)
                    others.push_back(h->key);
            for (const std::string& key : others)
                center.stockHistory.TakeByName(key);
        }
        screen.BuildHistoryRows();
        if (auto* mini = dynamic_cast<AnalyseQMInductionMiniUI*>(&screen))
            mini->SelectView(mini->switchButtons[view == 1 ? 1 : 0]);
        screen.Update(0.01f);
    });
}
// ---- end of quomira shows ----
// ---- cbond shows ----
// The convertible-bond page at 10:30 of a trading day over the demo's four
// bonds: the stocks' quotes in the store, the bonds' prices in the match
// list. `mode`: 0 the table in its first order, 1 sorted by parity, 2 the
// stock-list tab, 3 the search list open, 4 an empty bond table.
// The demo's four bonds at 10:30 of a trading day: the bond table, the
// stocks' quotes in the store, the bonds' prices in the match list and, for
// the bond-strategy lists, one strategy record per bond.
bool SeedBondSamples(GameCenter& center, int mode)
{
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    center.edition = 3;
    center.ServiceToken(GameCenter::BondStrategyService) = "sample";
    if (!LoadMediaStockTable() || !LoadMediaBondTable())
        return false;
    ConvertibleBondPreset::Table().Clear();
    // code, stock, name, issued and maturity, conversion price, issue price; the stock's last
    // match "price,volume,total,open,time,bid,ask" and "up,down,reference"; the bond's price.
    struct Sample {
        const char* code;
        const char* stock;
        const char* name;
        const char* issued;
        const char* matures;
        float conversion;
        float issuePrice;
        const char* match;
        const char* limits;
        const char* range;
        double bond;
    };
    const Sample samples[] = {
        { "26034", "2603", "長榮四", "2021/05/18", "2026/05/18", 58.2f, 100.0f,
          "176.5,12,61200,179,20240506102959,176,176.5", "195.5,160,177.5", "180,175", 302.5 },
        { "26184", "2618", "長榮航四", "2020/09/15", "2025/09/15", 19.3f, 100.0f,
          "37.6,30,41200,37.1,20240506102959,37.55,37.6", "40.75,33.35,37.05", "37.8,36.9", 194.8 },
        { "26107", "2610", "華航七", "2021/01/13", "2026/01/13", 14.6f, 100.0f,
          "22.45,50,80500,22.6,20240506102959,22.4,22.45", "24.9,20.4,22.65", "22.7,22.35", 153.2 },
        { "15601", "1560", "中砂一", "2024/04/24", "2029/04/24", 265.0f, 118.38f,
          "241,2,1830,238,20240506102959,240.5,241", "261.5,214.5,238", "242,237.5", 0 },
    };
    if (mode != 4)
        for (const Sample& b : samples) {
            auto* bond = new ConvertibleBondPreset();
            bond->cbId = b.code;
            bond->stockId = b.stock;
            bond->name = b.name;
            if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(b.stock)))
                bond->stockName = stock->Name;
            bond->approvalDate = bond->receiveDate = bond->effectiveDate = b.issued;
            bond->inquiryBidDateBegin = bond->inquiryBidDateEnd = b.issued;
            bond->listingDate = b.issued;
            bond->expiryDate = b.matures;
            bond->dismantlingDate = b.matures;
            bond->conversionPrice = b.conversion;
            bond->issuePrice = b.issuePrice;
            bond->premiumRate = 100.0f + b.issuePrice / 50;
            bond->sellBack = 100;
            bond->existance = 5 * 365;
            bond->lastClose = float(b.bond);
            ConvertibleBondPreset::Table().Add(bond);
            // The stock's quote into the store, as the feed leaves it.
            DataNode node;
            size_t at = 0;
            const std::string quote = std::string("<q><tradingSession>0</tradingSession><match>") + b.match +
                                      "</match><bullBearRefPx>" + b.limits + "</bullBearRefPx><dayHighLow>" +
                                      b.range + "</dayHighLow></q>";
            if (node.ParseXml(quote, at))
                GetRealtimeStockStore().GetOrCreate(b.stock)->ParseDetails(node, false);
        }
    // The bonds' prices as the match list keeps them (the last bond not yet traded).
    center.matches2.Clear();
    for (const Sample& b : samples) {
        auto match = MakeRef<GameCenter::Match>();
        match->symbol = b.code;
        char text[256];
        std::snprintf(text, sizeof text, "<q><match>%.2f,3,120,%.2f,20240506102959,%.2f,%.2f</match>"
                      "<bullBearRefPx>%.2f,%.2f,%.2f</bullBearRefPx></q>", b.bond, b.bond, b.bond - 0.05, b.bond,
                      b.bond * 1.1, b.bond * 0.9, b.bond - 1.2);
        match->content = text;
        center.matches2.Add(match);
    }
    center.bondStrategies.Clear();
    for (size_t i = 0; i < sizeof samples / sizeof samples[0]; ++i) {
        const Sample& b = samples[i];
        auto* record = new GameCenter::ConvertibleBondStrategy;
        record->text10001 = b.code;
        record->text10002 = b.name;
        record->text10003 = b.stock;
        if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(b.stock)))
            record->text10004 = stock->Name;
        record->text10006 = record->text10007 = record->text10008 = b.issued;
        record->text10009 = record->text10011 = b.matures;
        record->text10010 = std::string(b.issued) + " 09:00:00";
        record->float10013 = b.conversion;
        record->float10012 = 3.5f * float(i) - 2;
        record->float10015 = float(i) - 1.5f;
        record->float10016 = float(b.bond);
        record->float10017 = 120.0f * float(i + 1);
        record->float10018 = 98.5f + float(i);
        record->int10019 = int32_t(i) - 1;
        record->int10020 = 2 - int32_t(i);
        record->int10021 = 1500 * int32_t(i + 1);
        record->float10022 = 0.12f * float(i) - 0.1f;
        record->flag10023 = record->flag10025 = record->flag10027 = i % 2 == 0;
        record->flag10024 = record->flag10026 = record->flag10028 = i % 3 == 0;
        record->flag10030 = i != 1;
        center.bondStrategies.Add(record);
    }
    return true;
}

GameCenter& BondSampleCenter()
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    return center;
}

// A page of the main frame opened over the samples (`mode` as for
// SeedBondSamples); null when it could not be made.
MainFrameUI* OpenBondFrame(Backdrop* owner, const char* page, int mode)
{
    GameCenter& center = BondSampleCenter();
    if (!SeedBondSamples(center, mode))
        return nullptr;
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterConvertibleBondScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return nullptr;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass(page, false, std::string());
    return frame;
}

bool ShowBondPage(Backdrop* owner, int mode)
{
    MainFrameUI* frame = OpenBondFrame(owner, "ConvertibleBondUI", mode);
    if (!frame)
        return false;
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<ConvertibleBondUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        UIMessage reply { ConvertibleBondUI::kMsgMatchReply, 0, 0, nullptr, nullptr };
        bool handled = false;
        page->OnMessage(reply, handled);
        page->Update(0.05f);
        if (mode == 1) {
            page->SortByColumn(8);
        } else if (mode == 2) {
            page->SelectTab(page->Control("TypeButton1"));
            if (ViewStockUI* list = page->MadeStockList())
                list->SelectStock("2603");
        } else if (mode == 3) {
            page->SearchEdit()->SetText("長榮");
            page->OnSearchEditKey(VKey::Down);
        }
        return true;
    }
    return false;
}

// A bond-strategy list on tab `tab` with its rows built from the samples;
// `view` 1 the stock-list view.
bool ShowBondStrategyList(Backdrop* owner, const char* page, int tab, int view)
{
    MainFrameUI* frame = OpenBondFrame(owner, page, 0);
    if (!frame)
        return false;
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* list = entry.shown ? dynamic_cast<ConvertibleBondBeforeUI*>(entry.page) : nullptr;
        if (!list)
            continue;
        list->SelectStrategyTab(list->TabButton(tab));
        list->Update(0.05f);
        UIMessage reply { ConvertibleBondBeforeUI::kMsgMatchReply, 0, 0, nullptr, nullptr };
        bool handled = false;
        list->OnMessage(reply, handled);
        list->SelectView(list->ViewButton(view));
        if (view == 1)
            if (ViewStockUI* stocks = list->MadeStockList())
                stocks->SelectStock("2603");
        return true;
    }
    return false;
}

// The bond-strategy page frame with its second strategy's stocks listed.
bool ShowPowerCBFrame(Backdrop* owner)
{
    MainFrameUI* frame = OpenBondFrame(owner, "PowerCBPageframeUI", 0);
    if (!frame)
        return false;
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<PowerCBPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        page->OnStrategyButton(page->FuncButton(1));
        // The press emptied the quote store: the quotes as the feed brings them.
        GameCenter& center = BondSampleCenter();
        SeedBondSamples(center, 0);
        center.stockListSymbols = "2603,2618,2610,1560,2330";
        UIMessage reply { PowerCBPageframeUI::kMsgStrategyReply, 0, 0, nullptr, nullptr };
        bool handled = false;
        page->OnMessage(reply, handled);
        if (ViewStockUI* stocks = page->MadeStockList())
            stocks->SelectStock("2603");
        return true;
    }
    return false;
}
// ---- end of cbond shows ----
// ---- industry shows ----
// Sector rows as the data center keeps them: name, amount, ratio, change and
// change percent.
struct IndustryShotRow {
    const char* name;
    float amount, ratio, change, percent;
};

void FillIndustryList(RecordList<GameCenter::Industry>& list, const std::vector<IndustryShotRow>& rows)
{
    list.Clear();
    for (const IndustryShotRow& r : rows) {
        auto row = MakeRef<GameCenter::Industry>();
        row->key = row->name = r.name;
        row->value60 = r.amount;
        row->value68 = r.ratio;
        row->value152 = r.change;
        row->value160 = r.percent;
        list.Add(row.Detach());
    }
}

// The sector lists of a trading morning: money flowing into eleven main
// sectors (long ranking) and out of nine (short ranking), the sub-sectors,
// four summaries and the concept and group lists.
void PrepareIndustryData(GameCenter& center, bool sub)
{
    const std::vector<IndustryShotRow> inflow = sub ? std::vector<IndustryShotRow> {
        { "晶圓代工", 6.82e9f, 18.4f, 1.62f, 1.52f }, { "IC設計", 2.91e9f, 9.7f, 2.10f, 2.35f },
        { "封裝測試", 1.02e9f, 3.1f, 0.84f, 1.12f }, { "塑化原料", 6.4e8f, 2.2f, 0.55f, 0.81f },
        { "金控", 4.1e8f, 5.6f, 0.21f, 0.42f }, { "電信服務", 1.6e8f, 1.9f, 0.12f, 0.10f },
    } : std::vector<IndustryShotRow> {
        { "半導體業", 8.42e9f, 21.6f, 1.48f, 1.35f }, { "電腦及週邊設備業", 3.15e9f, 10.2f, 2.05f, 2.21f },
        { "電子零組件業", 1.88e9f, 6.4f, 1.12f, 1.46f }, { "通信網路業", 9.6e8f, 3.3f, 0.66f, 0.92f },
        { "光電業", 7.1e8f, 2.8f, 0.31f, 0.74f }, { "航運業", 4.9e8f, 4.6f, 1.85f, 2.64f },
        { "生技醫療業", 2.3e8f, 1.5f, 0.82f, 0.61f }, { "汽車工業", 1.1e8f, 0.9f, 0.52f, 0.48f },
        { "食品工業", 6.2e7f, 0.8f, 0.20f, 0.33f }, { "觀光餐旅", 3.5e7f, 0.5f, 0.44f, 0.29f },
        { "貿易百貨", 8.6e6f, 0.2f, 0.06f, 0.05f },
    };
    const std::vector<IndustryShotRow> outflow = sub ? std::vector<IndustryShotRow> {
        { "鋼鐵冶煉", -1.92e9f, 4.2f, -1.35f, -1.88f }, { "水泥", -7.4e8f, 1.6f, -0.42f, -0.96f },
        { "被動元件", -3.3e8f, 2.4f, -0.95f, -1.21f }, { "面板", -9.1e7f, 0.7f, -0.05f, -0.34f },
    } : std::vector<IndustryShotRow> {
        { "金融保險", -2.62e9f, 12.1f, -0.38f, -0.71f }, { "鋼鐵工業", -1.45e9f, 3.9f, -0.62f, -1.74f },
        { "塑膠工業", -8.8e8f, 2.6f, -1.10f, -1.32f }, { "建材營造", -5.2e8f, 1.8f, -0.93f, -1.05f },
        { "水泥工業", -3.1e8f, 1.1f, -0.35f, -0.82f }, { "紡織纖維", -1.6e8f, 0.9f, -0.47f, -0.66f },
        { "橡膠工業", -7.5e7f, 0.4f, -0.28f, -0.54f }, { "造紙工業", -2.1e7f, 0.2f, -0.12f, -0.48f },
        { "油電燃氣", -9.4e6f, 0.1f, 0.00f, 0.00f },
    };
    FillIndustryList(center.sectorLongRankings, inflow);
    FillIndustryList(center.sectorShortRankings, outflow);
    for (int32_t p = 0; p < GameCenter::kSectorSummaryPeriods; ++p) {
        std::vector<IndustryShotRow> rows;
        for (const auto* side : { &inflow, &outflow })
            for (size_t i = 0; i < side->size(); ++i) {
                IndustryShotRow r = (*side)[i];
                const float scale = float(p + 2) * (i % 2 == 0 ? 1.0f : 0.6f);
                r.amount *= scale;
                r.change *= scale * 0.8f;
                r.percent *= scale * 0.8f;
                rows.push_back(r);
            }
        FillIndustryList(center.sectorSummaries[p], rows);
    }
    auto fillCells = [](RecordList<GameCenter::IndustryDistrib>& list, std::initializer_list<const char*> names) {
        list.Clear();
        float share = 18.0f;
        for (const char* name : names) {
            auto row = MakeRef<GameCenter::IndustryDistrib>();
            row->key = row->name = name;
            row->mvPercentage = share;
            share *= 0.8f;
            list.Add(row.Detach());
        }
    };
    fillCells(center.concepts, { "AI伺服器", "電動車", "5G通訊", "綠能", "蘋果概念", "散熱模組", "CoWoS先進封裝",
                                  "低軌衛星", "網通設備", "矽光子", "無人機", "機器人", "生技新藥", "充電樁",
                                  "記憶體", "重電", "軍工", "元宇宙" });
    fillCells(center.groupShares, { "台積電集團", "台塑集團", "鴻海集團", "聯電集團", "遠東集團", "統一集團",
                                    "國泰集團", "富邦集團", "長榮集團", "中信集團", "華新集團", "宏碁集團",
                                    "裕隆集團", "永豐餘集團" });
}

// The industry page of edition 0 in the main frame at 10:30 on a trading
// day: `sub` the sub-sectors, `day` the day tab, `type` the tab (1 concepts,
// 2 groups, with `filter` typed).
bool ShowIndustryPage(Backdrop* owner, bool sub, int32_t day, int32_t type, const char* filter)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 0;
    center.isTradingDay = true;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterIndustryScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass("IndustryPageframeUI", false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<IndustryPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        if (sub)
            page->OnFuncButton(page->FuncButton(1));
        PrepareIndustryData(center, sub);
        page->ReloadConcepts();
        page->ReloadGroups();
        if (type == IndustryPageframeUI::TabIndustry) {
            page->OnDayButton(page->DayButton(day));
            page->BuildTiles();
        } else {
            page->OnTypeButton(page->TypeButton(type));
            if (filter)
                if (auto* edit = dynamic_cast<VCEdit*>(FindControl(*page, "FilterEdit")))
                    edit->SetText(filter);
            page->Update(0.05f);
        }
        // The first sector's, concept's or group's members.
        center.sectorStocks.Clear();
        page->GetStockList()->SetStocks({ "2330", "2454", "2303", "3711", "2308" });
        return true;
    }
    return false;
}

// The sector list comparison at 10:30 on a trading day, for today or a
// summary tab.
bool ShowIndustryList(Backdrop* owner, int32_t day)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 0;
    center.isTradingDay = true;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaStockTable())
        return false;
    MainFrameUI::SetDataCenter(&center);
    RegisterIndustryScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    PrepareIndustryData(center, false);
    frame->OpenPageByClass("IndustryListUI", false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<IndustryListUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->OnDateButton(page->DateButton(day));
        return true;
    }
    return false;
}
// ---- end of industry shows ----
// ---- plenrt shows ----
// The Plen realtime chart of 2330 at 11:30 over 150 minutes of trades: CDP,
// both EMA lines, scout, soldier and wolf marks with their stops, the
// volume averages and the big orders. `view` 0: the big-order tab and the
// trade list; 1: the volume-ratio tab, the big-order share and a locked
// cursor; 2: the net-funds tab; 3: the full chart; 4: a stock without
// minutes.
void FillPlenRealtimeSample(ViewPageframeUI& page, AnalysePlenRealtimeChartUI& chart, GameCenter& center, int view)
{
    const char* limits = "660.00,540.00,600.00";
    FeedSampleTrades("2330", "TSE", 600, limits, view == 4 ? 1 : 150, 20);
    // The day so far: one bar a minute wandering about the reference,
    // with its running average, and the last match at 11:30:20.
    RecordList<GameCenter::MinK>& bars = center.minuteBars[0];
    bars.Clear();
    bars.key = "2330";
    double amount = 0, lots = 0, high = 0, low = 1e9, price = 601;
    for (int m = 0; view != 4 && m < 150; ++m) {
        auto bar = MakeRef<GameCenter::MinK>();
        bar->date = PrintfText("20240506%02d%02d", 9 + m / 60, m % 60);
        bar->open = float(price);
        price = std::round((600.5 + 4 * std::sin(m * 0.045) + 1.5 * std::sin(m * 0.31)) * 2) / 2;
        bar->close = float(price);
        bar->high = std::max(bar->open, bar->close) + (m % 4 == 0 ? 0.5f : 0);
        bar->low = std::min(bar->open, bar->close) - (m % 5 == 0 ? 0.5f : 0);
        bar->volume = 20 + (m * 37) % 40 + (m < 8 ? 120 : 0);
        amount += price * bar->volume;
        lots += bar->volume;
        bar->avgPrice = float(amount / lots);
        high = std::max(high, double(bar->high));
        low = std::min(low, double(bar->low));
        bars.Add(bar);
    }
    if (view != 4) {
        const std::string content =
            "{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"TSE\\\",\\\"match\\\":\\\"" +
            PrintfText("%.2f,1,%d,600.50,20240506113020,%.2f,%.2f,999", price, int(lots) + 12, price - 0.5, price) +
            "\\\",\\\"bullBearRefPx\\\":\\\"" + limits + "\\\",\\\"dayHighLow\\\":\\\"" +
            PrintfText("%.2f,%.2f", high, low) + "\\\"}";
        GetRealtimeStockStore().DispatchMessage("sub-2330", GetText(4101) + "2330", "{\"content\":\"" + content + "\"}");
    }
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 11, 30, 20)); });
    page.RefreshQuote();
    page.BuildMinuteBars();
    chart.rebuildMinutes = true;
    chart.Update(0.01f);
    if (view == 4)
        return;
    std::vector<std::string> averages;
    for (int m = 0; m < 270; ++m)
        averages.push_back(PrintfText("%02d%02d_%d", 9 + m / 60, m % 60, 25 + (m < 10 ? 60 : 0) + (m * 7) % 11));
    center.volumeAverages = averages;
    chart.volumeAverageCode = "2330";
    chart.LoadAverageVolume();
    chart.cdpLevels = { 606, 603, 600, 597, 594 };
    chart.ema5Points.clear();
    chart.ema30Points.clear();
    for (int s = 0; s <= 9000; s += 300)
        chart.ema5Points.push_back({ float(s), float(600 + 2.5 * std::sin(s / 2400.0)) });
    for (int s = 0; s <= 9000; s += 1800)
        chart.ema30Points.push_back({ float(s), float(599.5 + 1.2 * std::sin(s / 5000.0)) });
    chart.scoutMarks = { { 1860, "l", 601, 0 }, { 3780, "ll", 602, 0 }, { 6000, "s", 600, 0 } };
    chart.soldierMarks = { { 2400, "l", 601.5f, 0 }, { 7200, "s", 602, 599 } };
    chart.wolfMarks = { { 4800, "l", 600.5f, 598 } };
    for (const char* name : { "ScoutButton", "SoldierButton", "WolfButton" })
        SetControlVisible(chart.Control(name), true);
    chart.bigOrderMinutes.clear();
    double running = 0;
    for (int m = 0; m < 150; ++m) {
        BigOrderMinute b;
        b.seconds = m * 60;
        b.values = { int32_t(300 * std::sin(m * 0.05) + m), int32_t(120 * std::cos(m * 0.07)), int32_t(80 * std::sin(m * 0.11)) };
        b.flow = float(60 * std::sin(m * 0.3));
        b.amount = 1.5e6 * std::sin(m * 0.09);
        running += b.amount;
        b.cumulativeAmount = running;
        chart.bigOrderMinutes.push_back(b);
    }
    chart.ScaleBigOrders();
    chart.side.depth.SetDepth(SampleDepth(601, -1, 40), SampleDepth(602, 1, 30));
    if (view == 1) {
        chart.SelectFuncButton(chart.Control("FuncButton2"));
        chart.OnVolFuncButton(chart.Control("VolFuncButton1"));
        chart.SelectMenuButton(chart.Control("MenuButton1"));
        auto record = RefPtr<GameCenter::LargeTradingData>(new GameCenter::LargeTradingData());
        record->buy[0] = 5200;
        record->sell[0] = 3100;
        record->net[0] = 2100;
        record->buy[1] = 1800;
        record->sell[1] = 2600;
        record->net[1] = -800;
        center.largeTradings.Add(record);
        chart.FillBuySellTable();
        if (VisualComponent* panel = chart.Control("RealTimePanel"))
            chart.OnChartDoubleClick(panel->Width * 2 / 5, 40);
    } else if (view == 2) {
        chart.SelectFuncButton(chart.Control("FuncButton1"));
    } else if (view == 3) {
        if (auto* full = dynamic_cast<VCButton*>(chart.Control("FullButton")))
            full->Down = true;
        chart.ApplyFullMode();
    }
    chart.Update(0.01f);
    // The sample's daily list holds no day before: the levels are the
    // sample's own.
    chart.cdpLevels = { 606, 603, 600, 597, 594 };
    chart.UpdatePriceAxis();
}

// The sample above on the chart form `className` (the realtime chart or one
// that derives from it).
bool ShowPlenRealtimePage(Backdrop* owner, int view, const char* className = "AnalysePlenRealtimeChartUI")
{
    RegisterPlenScreens();
    return ShowSideScreenInPage(owner, className, "2330",
                                [view](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        if (auto* chart = dynamic_cast<AnalysePlenRealtimeChartUI*>(&shown))
            FillPlenRealtimeSample(page, *chart, center, view);
    });
}
// ---- end of plenrt shows ----
// ---- plenpages shows ----
// A Plen page of edition 1 made by the main frame and shown, on a data
// center that answers nothing; null when it is not there.
template<typename Page>
Page* OpenPlenPage(Backdrop* owner, const char* className, GameCenter*& centerOut)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 1;
    centerOut = &center;
    if (!LoadMediaStockTable())
        return nullptr;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterPlenScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return nullptr;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass(className, false, std::string());
    for (const FramePageEntry& entry : frame->Pages())
        if (auto* page = entry.shown ? dynamic_cast<Page*>(entry.page) : nullptr) {
            page->Update(0.05f);
            return page;
        }
    return nullptr;
}

// The partner strategy page: kind 1 with its second list group, kind 0 with
// its first feed group fed, or kind 2 over flagged stocks.
bool ShowPlenStrategyPage(Backdrop* owner, int32_t kind)
{
    GameCenter* center = nullptr;
    auto* page = OpenPlenPage<PowerPlenPageframeUI>(owner, "PowerPlenPageframeUI", center);
    if (!page)
        return false;
    if (kind == 2)
        for (const char* code : { "2330", "2317", "2454", "1101" })
            if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code)))
                stock->InDisposal = 1;
    if (auto* list = dynamic_cast<VCListBox*>(FindControl(*page, "GroupListBox")); list && kind != 0) {
        list->RowIndex = kind;
        page->EditSelectedGroup(list);
    }
    if (kind == 1) {
        if (page->Groups().size() < 2)
            return false;
        const PageframeGroup& group = *page->Groups()[1];
        VisualComponent* panel = FindControl(*page, "GroupPanel");
        page->OnGroupPress(group.left + group.width / 2, panel ? panel->Height / 2 : 10);
        page->OnGroupRelease(group.left + group.width / 2, panel ? panel->Height / 2 : 10);
        center->strategyStocks.Clear();
        for (const char* code : { "2330", "2454", "2303", "3711", "2308" }) {
            auto stock = MakeRef<GameCenter::StrategyStock>();
            stock->symbol = code;
            center->strategyStocks.Add(stock.Detach());
        }
        page->ShowStrategyStocks();
    } else if (kind == 0 && page->SelectedGroup()) {
        const std::string key = page->SelectedGroup()->id;
        PlendorStomp feed;
        feed.OnMessage("sub-1", key,
                       R"({"stocks":[{"stockNo":"2330","time":"2024/05/06 09:41","price":"1085","pxSpread":"15",)"
                       R"("pxSpreadRate":"1.40","type":"long30"},{"stockNo":"2303","time":"2024/05/06 10:02",)"
                       R"("price":"47.2","pxSpread":"-0.8","pxSpreadRate":"-1.67","type":"long30"},)"
                       R"({"stockNo":"2454","time":"2024/05/06 10:15","price":"1390","pxSpread":"25",)"
                       R"("pxSpreadRate":"1.83","type":"long30"}]})");
        page->GetStockList()->LoadSignalStocks(PlendorStomp::GetLastMessage(key));
    }
    page->FitToFrame();
    return true;
}

// The treasure page: list 1, list 2 or the history (kind 1, 2 or 7).
bool ShowTreasurePage(Backdrop* owner, int32_t kind)
{
    GameCenter* center = nullptr;
    auto* page = OpenPlenPage<TreasurePageframeUI>(owner, "TreasurePageframeUI", center);
    if (!page)
        return false;
    page->Update(0.05f);
    auto fill = [](RecordList<GameCenter::TreasureStock>& list, const std::vector<const char*>& codes,
                   const char* day) {
        list.Clear();
        int i = 0;
        for (const char* code : codes) {
            auto stock = MakeRef<GameCenter::TreasureStock>();
            stock->symbol = code;
            stock->time = std::string(day) + " 09:" + std::to_string(10 + 7 * i);
            stock->pxSpread = i % 2 ? -0.5f : 1.5f;
            stock->pxSpreadRate = i % 2 ? -0.8f : 1.2f;
            stock->value3 = 3.5f - i * 0.5f;
            stock->value4 = 2.0f + i * 0.5f;
            list.Add(stock.Detach());
            ++i;
        }
    };
    fill(center->treasureStocks1, { "2330", "2454", "2303", "3711" }, "2024/05/06");
    fill(center->treasureStocks2, { "2308", "2317", "1101" }, "2024/05/06");
    fill(center->treasureStocks3, { "2330", "2308", "2882", "2454" }, "2024/05/03");
    if (kind == TreasurePageframeUI::kSecondList)
        page->OnFuncClick(FindControl(*page, "FuncButton1"));
    if (kind == TreasurePageframeUI::kHistoryLists) {
        if (auto* history = dynamic_cast<VCButton*>(FindControl(*page, "HistoryButton")))
            history->Down = true;
        page->OnHistoryClick();
    }
    page->GetStockList()->LoadTreasureStocks(page->ListKind());
    page->FitToFrame();
    return true;
}

// The scout list of 2330 over two days inside a stock page.
bool ShowPlenScoutPage(Backdrop* owner)
{
    RegisterPlenScreens();
    return ShowSideScreenInPage(owner, "AnalysePlenScoutUI", "2330",
                                [](ViewPageframeUI& page, CustomUI& screen, GameCenter& center) {
        auto* scout = dynamic_cast<AnalysePlenScoutUI*>(&screen);
        if (!scout)
            return;
        FillPlenRealtimeSample(page, *scout, center, 0);
        scout->Update(0.05f);
        const char* rows[][4] = { { "2024-05-03 09:12:00", "long30", "1.5", "0.25" },
                                  { "2024-05-03 10:40:00", "short60", "-2", "-0.33" },
                                  { "2024-05-06 09:10:00", "long30", "5", "0.84" },
                                  { "2024-05-06 09:40:00", "long120", "10", "1.68" },
                                  { "2024-05-06 10:05:00", "short15", "-0.5", "-0.08" },
                                  { "2024-05-06 11:20:00", "long60", "0", "0.00" } };
        std::string body = "{\"stocks\":[";
        bool first = true;
        for (const auto& r : rows) {
            body += std::string(first ? "" : ",") + "{\"time\":\"" + r[0] + "\",\"price\":\"600\",\"pxSpread\":\"" +
                    r[2] + "\",\"pxSpreadRate\":\"" + r[3] + "\",\"type\":\"" + r[1] + "\"}";
            first = false;
        }
        body += "]}";
        PlendorStomp feed;
        feed.OnMessage("sub-9", scout->Topic(0), body);
        const_cast<std::string&>(scout->TopicId(0)) = "sub-9";
        UIMessage message { FeedMessage::kPartnerMessage, 9, 0, nullptr, nullptr };
        bool handled = false;
        scout->OnMessage(message, handled);
        scout->SelectTab(FindControl(*scout, "MenuButton2"));
    });
}
// ---- end of plenpages shows ----
// ---- quomira2 shows ----
// The tips view of the compact summary with the basic information, badges
// and the holders the tip rules read (`kind` as FillQuomiraSample).
bool ShowQuomiraTips(Backdrop* owner, const char* code, int kind)
{
    RegisterQuomiraScreens();
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    return ShowSideScreenInPage(owner, "AnalyseQMInductionMiniUI", code,
                                [=](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseQMInductionMiniUI&>(shown);
        FillQuomiraSample(center, page.CurrentCode(), kind);
        if (RefPtr<GameCenter::BasicData> b = center.basics.At(0)) {
            b->text5 = kind == 1 ? "鴻海精密工業股份有限公司 <Hon> & Co." : "台灣積體電路製造股份有限公司";
            b->text8 = kind == 1 ? "" : "TSMC";
            b->text9 = kind == 1 ? "其他電子業" : "半導體業";
            b->cell6 = kind == 1 ? 138629906 : 259325245;
            b->text10 = "新竹科學園區力行六路8號";
        }
        center.shareHolders.Clear();
        const char* names[3] = { "國家發展基金", "花旗託管投資帳戶", "新制勞工退休基金" };
        const char* shares[3] = { "6.38", "4.12", "6.38" };
        for (int i = 0; i < 3; ++i) {
            auto h = MakeRef<GameCenter::ShareHolder>();
            h->cell1 = names[i];
            h->cell2 = std::to_string(i);
            h->cell6 = shares[i];
            center.shareHolders.Add(h);
        }
        if (RefPtr<GameCenter::QuomStock> q = center.quomStocks.At(0)) {
            q->dividend = kind == 1 ? 3 : 24;
            q->make_loss = kind == 1 ? 2 : 0;
            q->facial = kind == 1 ? "1" : "2";
        }
        screen.reloadTimer = 0;
        screen.Refresh();
        screen.SelectView(screen.switchButtons[0]);
        screen.Update(0.01f);
    });
}

// The ETF view: holdings of a few industries (or none named at all).
bool ShowQuomiraEtf(Backdrop* owner, const char* code, bool industries)
{
    RegisterQuomiraScreens();
    return ShowSideScreenInPage(owner, "AnalyseQMInductionUI", code,
                                [=](ViewPageframeUI&, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseQMInductionUI&>(shown);
        struct Holding {
            const char* name;
            const char* industry;
            float shares, weight, change;
        };
        const Holding rows[] = {
            { "台積電", "半導體業", 1.2e6f, 47.8f, 0.12f },   { "鴻海", "其他電子業", 3.1e5f, 4.6f, -0.12f },
            { "聯發科", "半導體業", 2.4e5f, 4.1f, 0 },        { "台達電", "電子零組件業", 1.1e5f, 2.2f, 0.31f },
            { "廣達", "電腦及週邊設備業", 1.6e5f, 1.9f, -0.4f }, { "富邦金", "金融保險業", 4.3e5f, 1.8f, 0.05f },
            { "國泰金", "金融保險業", 5.0e5f, 1.6f, -0.02f }, { "中華電", "通信網路業", 3.2e5f, 1.4f, 0 },
            { "日月光投控", "半導體業", 1.9e5f, 1.3f, 0.2f },  { "台塑", "塑膠工業", 2.8e5f, 1.0f, -1.1f },
        };
        center.etfShareHoldings.Clear();
        for (const Holding& h : rows) {
            auto r = MakeRef<GameCenter::ETF_ShareHolding>();
            r->text0 = "2024/05/03";
            r->text3 = h.name;
            r->text4 = industries ? h.industry : "";
            r->cell6 = h.shares;
            r->cell7 = h.weight;
            r->cell8 = h.change;
            center.etfShareHoldings.Add(r);
        }
        screen.reloadTimer = 0;
        screen.Refresh();
        screen.Update(0.01f);
    });
}
// ---- end of quomira2 shows ----
// ---- qmpages shows ----
// A stock-selection page of edition 6 in the main frame, opened as the menu
// opens it, with tab `tab` chosen and five stocks listed as its reply would
// list them; the saved-tactics page takes three tactics first.
bool ShowQMPage(Backdrop* owner, const char* className, size_t tab)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 6;
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterStrategyScreens();
    RegisterQuomiraScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass(className, false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<PowerQMPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        if (dynamic_cast<PowerQMFilterPageframeUI*>(page)) {
            center.quomTactics.Clear();
            const char* tactics[][2] = { { "t1", "高殖利率" }, { "t2", "低本益比成長" }, { "t3", "營收創新高" } };
            for (const auto& t : tactics) {
                auto tactic = MakeRef<GameCenter::QuomTactics>();
                tactic->id = t[0];
                tactic->title = t[1];
                center.quomTactics.Add(tactic.Detach());
            }
            page->ReloadGroups();
        }
        if (tab >= page->Groups().size())
            return false;
        const PageframeGroup& group = *page->Groups()[tab];
        page->OnGroupPress(group.left + group.width / 2, 10);
        page->OnGroupRelease(group.left + group.width / 2, 10);
        center.stockListSymbols = "2330,2454,2303,3711,2308";
        page->ShowCodeList(UIMessage {});
        page->Update(0.05f);
        return true;
    }
    return false;
}
// ---- end of qmpages shows ----
// ---- kortiva shows ----
// Weekly shareholding rows of `code` over the induction data's last 80
// weeks, newest first as the data center keeps them: the four largest
// levels hold between 72 and 78 percent.
void PrepareKortivaHoldings(GameCenter& center, const std::string& code)
{
    constexpr int kLevels = GameCenter::ShareHoldingDistribution::kLevels;
    constexpr int kTopLevels = 4;
    constexpr int kWeeks = 80;
    center.shareHoldingDistributions.Clear();
    for (int week = kWeeks - 1; week >= 0; --week) {
        tm day {};
        TaiwanTimeAt(time_t(TaiwanEpochSeconds(2024, 5, 3, 12, 0, 0) - int64_t(week) * 7 * 86400), day);
        char date[40];
        std::snprintf(date, sizeof date, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        auto row = MakeRef<GameCenter::ShareHoldingDistribution>();
        row->cell0 = date;
        const float top = 75 + 3 * std::sin(float(kWeeks - week) / 6);
        for (int k = 0; k < kLevels; ++k)
            row->levels[k][2] = k >= kLevels - kTopLevels ? top / kTopLevels : (100 - top) / (kLevels - kTopLevels);
        center.shareHoldingDistributions.Prepend(row.Detach());
    }
    center.shareHoldingDistributions.key = code;
}

// The induction data of the page's stock in `screen`: candles of 999 days,
// institutional rows, high/low records, the weekly large holders and the
// service's signals of its last weeks.
void FillKortivaInduction(ViewPageframeUI& page, AnalyseKVInductionUI& screen, GameCenter& center)
{
    const std::string code = page.CurrentCode();
    PrepareInductionData(center, code);
    PrepareKortivaHoldings(center, code);
    center.dailyKLine.key = center.corporateData.key = code;
    center.disciplineHighLowMatches.Clear();
    for (uint64_t i = 0; i < center.highLowBySymbol.Count(); ++i)
        center.disciplineHighLowMatches.Add(center.highLowBySymbol.At(i));
    center.disciplineHighLowMatches.key = code;
    screen.BuildBarArray();
    center.stockHistory.Clear();
    const struct {
        const char* day;
        int32_t kind;
        float change;
    } signals[] = { { "20240503", 0, 12.5f }, { "20240503", 7, -6 }, { "20240502", 3, 8 },
                    { "20240426", 6, -3.5f }, { "20240422", 4, 15 } };
    for (const auto& signal : signals) {
        auto r = MakeRef<GameCenter::StrategyHistory>();
        r->key = std::string(signal.day) + code;
        r->symbol = code;
        r->id = GetText(2802 + 3 * signal.kind);
        r->name = GetText(2801 + 3 * signal.kind);
        r->price = 1060 + signal.change;
        r->change = signal.change;
        r->change_range = signal.change / 10.6f;
        center.stockHistory.Add(r);
    }
    screen.LoadSignalHistory();
}

// The Kortiva induction screen of 2330 over its 999 days with the
// institutional rows and high/low records of the induction data; `compact`
// picks the compact form, `setUp` the view.
bool ShowKortivaInduction(Backdrop* owner, bool compact, const std::function<void(AnalyseKVInductionUI&)>& setUp)
{
    RegisterKortivaScreens();
    // The morning after the last candle: the quote opens today's bar.
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    const char* name = compact ? "AnalyseKVInductionMiniUI" : "AnalyseKVInductionUI";
    return ShowSideScreenInPage(owner, name, "2330", [setUp](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseKVInductionUI&>(shown);
        FillKortivaInduction(page, screen, center);
        if (setUp)
            setUp(screen);
        screen.Update(0.01f);
    });
}
// ---- end of kortiva shows ----
// ---- bondlect shows ----
// The lecturer service's lists over the bond samples: the overall list with
// figures chosen so each strategy tab keeps a row, the quotes of stocks and
// bonds in the slot-0 match list, best five prices, one treasury-share
// buy-back and four of today's signals (two matched).
void SeedLecturerSamples(GameCenter& center)
{
    center.ServiceToken(GameCenter::LecturerService) = "sample";
    center.edition = 5;
    center.isTradingDay = true;
    if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey("2603")))
        stock->CommodityCode = "CZF";
    struct Sample {
        const char* code;
        const char* stock;
        const char* name;
        const char* listed;
        float conversion;
        int32_t years;
        const char* flags;
        float falling[3];
        const char* bid;
        const char* ask;
    };
    const Sample samples[] = {
        { "26034", "2603", "長榮四", "2021-06-18", 140.0f, 240, "YY", { 5, 6, 7 }, "302,3,301.5,2", "302.5,4,303,1" },
        { "26184", "2618", "長榮航四", "2020-10-15", 35.0f, 360, "YN", { 9, 8, 7 }, "107.5,8,107,3", "108,2,108.5,6" },
        { "26107", "2610", "華航七", "2021-02-13", 14.6f, 25, "YY", { 4, 6, 8 }, "149.5,5,149,1", "150,3,150.5,2" },
        { "15601", "1560", "中砂一", "2024-04-24", 265.0f, 120, "NN", { 3, 2, 1 }, "99.5,4,99,2", "99.8,6,100,3" },
    };
    center.zwBondOverall.Clear();
    center.matches.Clear();
    center.best5.Clear();
    for (size_t i = 0; i < sizeof samples / sizeof samples[0]; ++i) {
        const Sample& b = samples[i];
        auto* record = new GameCenter::ConvertibleBond_ZW;
        record->text10001 = b.code;
        record->text10002 = b.name;
        record->text10003 = b.stock;
        if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(b.stock)))
            record->text10004 = stock->Name;
        record->text10054 = i % 2 ? "轉換中" : "已掛牌";
        record->float10055 = b.conversion;
        record->text10010 = b.listed;
        record->text10053 = "20210401";
        record->int10040 = b.years;
        record->float10041 = 92.5f - float(i);
        record->float10045 = 120.0f * float(i + 1);
        record->int10046 = int32_t(i);
        record->int10047 = 12000 - 2500 * int32_t(i);
        record->int10048 = 800 + 150 * int32_t(i);
        record->flag10066 = b.flags[0] == 'Y';
        record->flag10067 = b.flags[1] == 'Y';
        record->float10068 = b.falling[0];
        record->float10069 = b.falling[1];
        record->float10070 = b.falling[2];
        center.zwBondOverall.Add(record);
        if (auto* bond = dynamic_cast<ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey(b.code)))
            bond->volume5Davg = 150.0f + 85.5f * float(i);
        auto depth = MakeRef<GameCenter::StockBest5>();
        depth->symbol = b.code;
        depth->depthBuy = b.bid;
        depth->depthSell = b.ask;
        center.best5.Add(depth);
    }
    // Stocks and bonds in one match list, as the slot-0 reply leaves it.
    struct Quote {
        const char* symbol;
        const char* match;
        const char* limits;
    };
    const Quote quotes[] = {
        { "2603", "176.5,12,61200,179,20240506102959,176,176.5", "195.5,160,177.5" },
        { "2618", "37.6,30,41200,37.1,20240506102959,37.55,37.6", "40.75,33.35,37.05" },
        { "2610", "22.45,50,80500,22.6,20240506102959,22.4,22.45", "24.9,20.4,22.65" },
        { "1560", "241,2,1830,238,20240506102959,240.5,241", "261.5,214.5,238" },
        { "26034", "302.5,3,120,301,20240506102959,302,302.5", "332,272,300" },
        { "26184", "107.8,5,260,108,20240506102959,107.5,108", "118,97,108.4" },
        { "26107", "150,8,310,151,20240506102959,149.5,150", "165,135,148.6" },
        { "15601", "99.6,1,40,99.5,20240506102959,99.5,99.8", "109,89,99.2" },
    };
    for (const Quote& q : quotes) {
        auto match = MakeRef<GameCenter::Match>();
        match->symbol = q.symbol;
        match->content = std::string("<q><tradingSession>0</tradingSession><match>") + q.match +
                         "</match><bullBearRefPx>" + q.limits + "</bullBearRefPx></q>";
        center.matches.Add(match);
    }
    center.treasuryShares.Clear();
    auto* buyBack = new GameCenter::TreasurySharesData;
    buyBack->symbol = "2610";
    center.treasuryShares.Add(buyBack);
    center.strategyHistory.Clear();
    const char* signals[][3] = { { "202405060912", "26034", "Y" }, { "202405060931", "26184", "N" },
                                 { "202405061005", "26107", "Y" }, { "202405061020", "15601", "N" } };
    for (const auto& s : signals) {
        auto* signal = new GameCenter::StrategyHistory;
        signal->key = std::string(s[0]) + s[1];
        signal->cbSymbol = s[1];
        if (auto* bond = dynamic_cast<const GameCenter::ConvertibleBond_ZW*>(center.zwBondOverall.FindByName(s[1]).Get()))
            signal->symbol = bond->text10003;
        signal->current_match = s[2][0] == 'Y';
        center.strategyHistory.Add(signal);
    }
}

// A lecturer list page with its rows built from the samples. The overall
// list: `sortColumn` pressed once (-1 none). The strategy list: tab `tab`,
// "HistoryButton" down with `allSignals`.
bool ShowLecturerList(Backdrop* owner, const char* name, int32_t tab, int32_t sortColumn, bool allSignals)
{
    RegisterConvertibleBond2Screens();
    GameCenter& center = BondSampleCenter();
    if (!SeedBondSamples(center, 0))
        return false;
    SeedLecturerSamples(center);
    MainFrameUI* frame = OpenBondFrame(owner, name, 0);
    if (!frame)
        return false;
    SeedLecturerSamples(center);
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<ConvertibleBondZWPage*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        bool handled = false;
        UIMessage quotes { ConvertibleBondZWPage::kMsgSlot0Match, 0, 0, nullptr, nullptr };
        page->OnMessage(quotes, handled);
        UIMessage depth { ConvertibleBondZWPage::kMsgBest5, 0, 0, nullptr, nullptr };
        page->OnMessage(depth, handled);
        page->OnMessage(quotes, handled);
        if (auto* strategy = dynamic_cast<ConvertibleBondZWStgUI*>(page)) {
            strategy->SelectFuncTab(strategy->FuncButton(tab));
            if (allSignals && strategy->HistoryButton()) {
                strategy->HistoryButton()->Down = true;
                strategy->OnHistoryButton();
            }
            page->Update(1.5f);
        } else if (sortColumn >= 0) {
            page->SortByColumn(sortColumn);
        }
        return true;
    }
    return false;
}
// ---- end of bondlect shows ----
// ---- broker shows ----
// The branches of the first two broker tags, as the start-up marks them.
bool PrepareBrokerTable()
{
    BrokerPreset::Table().Clear();
    BrokerPreset::Table().SetKeyColumn(2); // CodeNo, as the shell keys it
    if (!BrokerPreset::LoadDefault())
        return false;
    const std::pair<const char*, int> marks[] = { { "1440", 0 }, { "1470", 0 }, { "1480", 0 }, { "8440", 0 },
                                                  { "1560", 0 }, { "1590", 0 }, { "1360", 0 }, { "1650", 0 },
                                                  { "9800", 1 }, { "9A00", 1 }, { "9200", 1 }, { "9600", 1 } };
    for (const auto& [code, tab] : marks)
        if (auto* b = dynamic_cast<BrokerPreset*>(BrokerPreset::Table().FindByKey(code)))
            b->Type[tab] = 1;
    return true;
}

// The member's favourite and recent branches.
void PrepareBrokerProfile()
{
    static Profile profile("/tmp/vc-shots-broker/");
    profile.FavoriteBrokers = { "1440", "9800", "8440", "9A00" };
    profile.SearchBrokerHistory = { "9200", "1470", "9600" };
    Profile::Current = &profile;
}

// 140 weekdays of 2330 oldest first with MA20, and the branch's trades on
// most of them.
void PrepareBrokerSeries(GameCenter& center)
{
    center.dailyKLine.Clear();
    center.brokerTopTable.daily.clear();
    double price = 760;
    std::vector<float> closes;
    tm day {};
    for (int64_t i = 0, made = 0; made < 140; ++i) {
        TaiwanTimeAt(time_t(TaiwanEpochSeconds(2023, 11, 1, 12, 0, 0) + i * 86400), day);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        ++made;
        auto bar = MakeRef<GameCenter::CandleChartData>();
        char date[32];
        std::snprintf(date, sizeof date, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        bar->date = date;
        bar->open = float(price);
        price += std::sin(double(made) * 0.29) * 11 + std::cos(double(made) * 0.07) * 6;
        bar->close = float(price);
        bar->high = std::max(bar->open, bar->close) + 5;
        bar->low = std::min(bar->open, bar->close) - 5;
        bar->volume = 18000 + int32_t(std::fabs(std::sin(double(made) * 0.8)) * 16000);
        closes.push_back(bar->close);
        if (closes.size() >= 20) {
            double sum = 0;
            for (size_t k = closes.size() - 20; k < closes.size(); ++k)
                sum += closes[k];
            bar->cell25 = float(sum / 20);
        }
        if (made % 7 != 3) {
            GameCenter::BrokerTradeEntry trade;
            trade.date = date;
            trade.buy_volume = uint32_t(400000 + std::fabs(std::sin(double(made) * 0.61)) * 1800000);
            trade.sell_volume = uint32_t(300000 + std::fabs(std::cos(double(made) * 0.43)) * 1900000);
            center.brokerTopTable.daily.push_back(trade);
        }
        center.dailyKLine.Add(bar.Detach());
    }
    center.dailyKLine.key = "2330";
}

// The broker page of the foreign tab at 10:30: the first branch's top-10
// buys and sells in the list and its trading in 2330 over the K-bars.
bool ShowBrokerPage(Backdrop* owner)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 0;
    center.isTradingDay = true;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaStockTable() || !PrepareBrokerTable())
        return false;
    PrepareSampleStocks(center);
    PrepareBrokerProfile();
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterIndustryScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass("BrokerPageframeUI", false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<BrokerPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        center.brokerRankings.lists[0] = { { "2330", 1852000 }, { "2454", 623000 }, { "2303", 410000 },
                                           { "3711", 96000 } };
        center.brokerRankings.lists[1] = { { "2308", -734000 }, { "2317", -402000 }, { "2882", -118000 } };
        page->ShowBrokerTop();
        page->Update(0.05f);
        page->ShowStock("2330", std::string());
        auto* chart = dynamic_cast<AnalyseBrokerUI*>(page->AnalysisScreen("AnalyseBrokerUI"));
        if (!chart)
            return false;
        PrepareBrokerSeries(center);
        chart->Update(0.05f);
        chart->BuildBars();
        return true;
    }
    return false;
}

// The branch search over the broker page's backdrop: the favourites, or the
// recent branches, with a name part typed.
bool ShowBrokerSearch(Backdrop* owner, bool history)
{
    if (!LoadMediaStockTable() || !PrepareBrokerTable())
        return false;
    PrepareBrokerProfile();
    auto* dialog = new BrokerSearchUI();
    if (!dialog->Create(false))
        return false;
    owner->Children().Add(dialog);
    dialog->ShowModal(true);
    if (history)
        dialog->SelectTab(dialog->TabButton(BrokerSearchUI::TabHistory));
    dialog->OnEditPress();
    dialog->Edit()->SetText(history ? "98" : "摩根");
    return true;
}
// ---- end of broker shows ----
// ---- account2 shows ----
void SetEditText(UI* screen, const char* name, const std::string& text)
{
    if (auto* edit = dynamic_cast<VCEdit*>(FindControl(*screen, name)))
        edit->SetText(text);
}

// The sign-up screen with the account accepted and everything typed.
bool ShowRegister(Backdrop*)
{
    auto* screen = new RegisterUI();
    if (!screen->Create(true))
        return false;
    SetEditText(screen, "NameEdit", "newmember@example.com");
    SetEditText(screen, "PhoneEdit", "0987654321");
    SetEditText(screen, "PasswordEdit", "newpass88");
    SetEditText(screen, "ConfirmEdit", "newpass88");
    SetControlVisible(FindControl(*screen, "VerifyLabel"), true);
    if (VisualComponent* ok = FindControl(*screen, "OkButton"))
        ok->SetEnabled(true);
    return true;
}

// The feedback mail of the sign-in screen with three lines typed.
bool ShowMail(Backdrop*)
{
    auto* screen = new MailUI();
    if (!screen->Create(true))
        return false;
    SetEditText(screen, "ReceiverEdit", "member@example.com");
    if (auto* content = dynamic_cast<VCRichEdit*>(FindControl(*screen, "ContentEdit")))
        content->Lines = { "K線圖切換到週線時，成交量的刻度有時不會更新。\n", "作業系統：Debian 12\n", "謝謝！" };
    return true;
}

// The settings page of `edition` with tab `tab` (0 to 3) open.
bool ShowSettings(Backdrop* owner, int32_t edition, int32_t tab)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.SetEdition(edition);
    center.memberInfo.account = "0912345678";
    center.memberInfo.email = "member@example.com";
    center.updateListText = R"([{"App": "2", "Version": "6.29.1", "Content": "<b>新增</b>設定頁：修改密碼、意見回饋與更新紀錄。"},)"
                            R"({"App": "2", "Version": "6.28.0", "Content": "可轉債頁加入<font color=\"#F0A020\">講師清單</font>。"},)"
                            R"({"App": "6", "Version": "6.29.0", "Content": "量化版新增官方網站連結。"},)"
                            R"({"Version": "6.27.5", "Content": "修正部分畫面的字型大小。"}])";
    MainFrameUI::SetDataCenter(&center);
    RegisterSettingsScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    if (GameCenter* current = GetGameCenter(GameContext::Current()); current && current != &center) {
        current->SetEdition(edition);
        current->memberInfo = center.memberInfo;
        current->updateListText = center.updateListText;
    }
    frame->OpenPageByClass("SettingPageframeUI", false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<SettingPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->SelectTab(page->TabButton(tab));
        if (tab == 2)
            if (CustomUI* mail = page->TabScreen(2))
                if (auto* content = dynamic_cast<VCRichEdit*>(FindControl(*mail, "ContentEdit")))
                    content->Lines = { "希望自選股可以依產業分組。\n", "謝謝！" };
        return true;
    }
    return false;
}
// ---- end of account2 shows ----
// ---- bondind shows ----
// ---- end of bondind shows ----
// ---- etf shows ----
// The ETF page's sample records: the ETF list, holdings of 0050 (with an
// industry each but the last) or of 006208 (none), two holding snapshots,
// the strategy sets and the funds holding 2330.
template <typename Record>
Record* NewRecord(RecordList<Record>& list)
{
    auto* r = new Record();
    list.Add(r);
    return r;
}

void PrepareEtfRecords(GameCenter& center, bool industries)
{
    center.etfStocks.Clear();
    const char* etfs[][2] = { { "0050", "元大台灣50" }, { "0056", "元大高股息" }, { "006208", "富邦台50" },
                              { "00878", "國泰永續高股息" }, { "00692", "富邦公司治理" } };
    for (size_t i = 0; i < std::size(etfs); ++i) {
        auto* e = NewRecord(center.etfStocks);
        e->etf_id = etfs[i][0];
        e->etf_name = etfs[i][1];
        e->is_hot = true;
        e->is_captain_choose = i == 2;
    }
    center.etfShareHoldings.Clear();
    const char* held[][3] = { { "2330", "台積電", "半導體業" }, { "2317", "鴻海", "其他電子業" },
                              { "2454", "聯發科", "半導體業" }, { "2308", "台達電", "電子零組件業" },
                              { "2881", "富邦金", "金融保險業" }, { "2882", "國泰金", "金融保險業" },
                              { "2303", "聯電", "半導體業" }, { "1301", "台塑", "塑膠工業" },
                              { "2002", "中鋼", "鋼鐵工業" }, { "2412", "中華電", "通信網路業" } };
    const float weights[] = { 48.2f, 5.1f, 4.6f, 2.3f, 2.0f, 1.8f, 1.5f, 1.1f, 0.9f, 0.8f };
    for (size_t i = 0; i < std::size(held); ++i) {
        auto* h = NewRecord(center.etfShareHoldings);
        h->text2 = held[i][0];
        h->text3 = held[i][1];
        h->text4 = industries && i + 1 < std::size(held) ? held[i][2] : "";
        h->cell6 = float(120000 - 9000 * int(i));
        h->cell7 = weights[i];
        h->cell8 = i % 3 == 0 ? 0.12f * float(i + 1) : i % 3 == 1 ? -0.08f * float(i) : 0.0f;
    }
    center.etfEquities.Clear();
    const std::vector<std::vector<const char*>> snapshots { { "2330", "2317", "2454", "2603", "3034" },
                                                           { "2330", "2317", "2454", "2308", "2881", "9999" } };
    for (const auto& codes : snapshots) {
        auto* snapshot = NewRecord(center.etfEquities);
        for (const char* code : codes)
            NewRecord(snapshot->list)->symbol = code;
    }
    center.strategySetA.Clear();
    center.strategySetB.Clear();
    for (const char* code : { "2330", "2317", "2454", "2882", "2603" })
        NewRecord(center.strategySetA)->symbol = code;
    for (const char* code : { "0050", "0056", "006208", "00692", "00878" })
        NewRecord(center.strategySetB)->symbol = code;
    center.stockFundHoldings.Clear();
    const char* funds[] = { "元大台灣50", "富邦台50", "群益<成長>&收益基金", "元大高股息" };
    for (size_t i = 0; i < std::size(funds); ++i) {
        auto* f = NewRecord(center.stockFundHoldings);
        f->text0 = "202403";
        f->text1 = funds[i];
        f->cell2 = 98000 - 21000 * int32_t(i);
        f->cell4 = 48.2f - 9.5f * float(i);
    }
}

// The ETF page on tab `tab`: element 1 shows the changes, `industries`
// false an ETF without industries, `help` the help dialog over it.
bool ShowEtfPage(Backdrop* owner, int32_t tab, int32_t element, bool industries, bool help)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 0;
    center.isTradingDay = true;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaStockTable())
        return false;
    EtfPreset::Table().Clear();
    if (!EtfPreset::LoadDefault())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterIndustryScreens();
    owner->SetVisible(false);
    PrepareEtfRecords(center, industries);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass("EtfPageframeUI", false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<EtfPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->SelectTab(page->TabButton(tab));
        // The page emptied the holdings when it was shown: they come again.
        PrepareEtfRecords(center, industries);
        page->SelectElement(page->ElementButton(element));
        page->Update(0.05f);
        if (tab == 1) {
            page->ShowStock("2330", std::string());
            page->BuildFunds();
        }
        if (help)
            page->OpenManual();
        return true;
    }
    return false;
}
// ---- end of etf shows ----
// ---- information shows ----
// News of the sample: ten rows of date, title, link, source.
void FillNewsSample(GameCenter& center)
{
    static const char* const titles[] = { "台積電 營收創高", "聯發科 法說會釋利多", "鴻海 外資連買", "廣達 股價回檔",
                                          "台達電 營收創高" };
    static const char* const sources[] = { "經濟日報", "工商時報", "中央社" };
    center.newsItems.clear();
    for (int i = 0; i < 10; ++i) {
        GameCenter::NewsItem item;
        item.texts[0] = "n" + std::to_string(i);
        item.texts[1] = titles[i % 5];
        item.texts[2] = "https://news.example/" + std::to_string(i);
        item.texts[3] = sources[i % 3];
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "202405%02d%02d3000", 6 - i / 4, 10 - i % 4);
        item.texts[4] = stamp;
        center.newsItems.push_back(item);
    }
}

// The calendar of 2330 on 2024-05-06: two past events, today's briefing as
// the next event and three coming ones, with the stock's news beside.
bool ShowCalendarPage(Backdrop* owner)
{
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    RegisterInformationScreens();
    return ShowSideScreenInPage(owner, "AnalyseCalendarUI", "2330", [](ViewPageframeUI& page, CustomUI& screen,
                                                                        GameCenter& center) {
        const char* const events[][2] = { { "20240605", "財報" },  { "20240527", "增資" }, { "20240516", "營收" },
                                          { "20240506", "法說會" }, { "20240426", "股東會" }, { "20240416", "除權息" } };
        center.calendar.Clear();
        for (const auto& event : events) {
            auto row = MakeRef<GameCenter::CalendarData>();
            row->text3 = event[0];
            row->text4 = event[1];
            center.calendar.Add(row);
        }
        center.calendar.key = page.CurrentCode();
        FillNewsSample(center);
        screen.Update(0);
    });
}

// The news page of the main frame (menu button 31).
bool ShowNewsPage(Backdrop* owner)
{
    RegisterInformationScreens();
    return ShowMarketListPage<NewsUI>(owner, "NewsUI", FillNewsSample,
                                      [](NewsUI& page, GameCenter&) { page.FillList(); });
}
// ---- end of information shows ----
// ---- trading shows ----
// The trading screen for 2330 with three holdings (one at a loss) and four
// orders: working, partly filled, changed and cancelled; `dialog` 1 to 3
// opens the order, cancel or change dialog over it.
bool ShowTrading(Backdrop* owner, int32_t dialog)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    MainFrameUI::SetDataCenter(&center);
    GameCenter* current = GetGameCenter(GameContext::Current());
    GameCenter& data = current ? *current : center;
    data.memberInfo.broker_account = "9800-1234567";
    data.tradeStateToken = "shown";
    data.orders.Clear();
    owner->SetVisible(false);
    auto* screen = new TransactionUI();
    screen->SetInitialOrder("2330", 0, 582.0f);
    if (!screen->Create(true))
        return false;
    struct Held {
        const char* code;
        const char* name;
        int32_t shares;
        double cost;
        double price;
        float rate;
    };
    const Held held[] = { { "2330", "台積電", 3000, 1650000, 582, 5.82f }, { "2317", "鴻海", 5000, 560000, 104.5, -6.7f },
                          { "2454", "聯發科", 1000, 1020000, 1085, 6.37f } };
    for (const Held& h : held) {
        RefPtr<GameCenter::InventoryData> stock = MakeRef<GameCenter::InventoryData>();
        stock->isPool = true;
        stock->stock_code = h.code;
        stock->stock_name = h.name;
        stock->market_type = 1;
        stock->amt = h.shares;
        stock->amt_cost = h.cost;
        stock->price = h.price;
        stock->ur_profit = h.price * h.shares - h.cost;
        stock->ur_profit_rate = h.rate;
        data.inventory.Add(stock);
    }
    struct Placed {
        const char* oid;
        const char* fn;
        const char* bs;
        const char* sym;
        const char* ot;
        double px;
        int32_t qty;
        int32_t filled;
    };
    const Placed placed[] = { { "A001", "N", "B", "2330", "L", 580, 3, 0 }, { "A002", "N", "B", "2317", "L", 104, 5, 2 },
                              { "A003", "N", "S", "2454", "M", 0, 1, 0 }, { "A004", "N", "S", "2317", "L", 106, 2, 0 } };
    for (const Placed& p : placed) {
        RefPtr<GameCenter::OrderData> order = MakeRef<GameCenter::OrderData>();
        order->oid = p.oid;
        RefPtr<GameCenter::Requests> request = MakeRef<GameCenter::Requests>();
        request->fn = p.fn;
        request->bs = p.bs;
        request->sym = p.sym;
        request->ot = p.ot;
        request->ex = "tse";
        request->tif = "R";
        request->px = p.px;
        request->qty = p.qty;
        order->requests.Add(request);
        if (p.filled > 0) {
            RefPtr<GameCenter::OrderFills> fill = MakeRef<GameCenter::OrderFills>();
            fill->qty = p.filled;
            fill->px = p.px;
            fill->seq = "1";
            order->orderFills.Add(fill);
        }
        if (std::string(p.oid) == "A004") {
            RefPtr<GameCenter::Requests> cancel = MakeRef<GameCenter::Requests>();
            cancel->fn = "C";
            cancel->sym = p.sym;
            order->requests.Add(cancel);
        }
        data.orders.Add(order);
    }
    screen->RebuildOrders();
    screen->RebuildHoldings();
    screen->SelectStock("2330");
    SetEditText(screen, "StockEdit", "2330 台積電");
    SetEditText(screen, "NumberEdit", "3");
    if (dialog == 1)
        screen->OnConfirmButton();
    else if (dialog == 2 && !screen->Orders().empty())
        screen->OpenDeleteDialog(*screen->Orders()[0]);
    else if (dialog == 3 && screen->Orders().size() > 1)
        screen->OpenEditDialog(*screen->Orders()[1]);
    return true;
}
// ---- end of trading shows ----
// ---- qmfluid shows ----
// The valuation band screen of `code` over the report sample and three
// years of weekday closes (net-profit rows for an ETF): `years` picks the
// date button, `cursor` puts the cursor on a day, `empty` leaves every list
// empty.
bool ShowQMFluid(Backdrop* owner, const char* code, int years, bool cursor, bool empty)
{
    RegisterQuomiraScreens();
    return ShowSideScreenInPage(owner, "AnalyseQMFluidUI", code,
                                [=](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseQMFluidUI&>(shown);
        const std::string key = page.CurrentCode();
        const bool etf = !key.empty() && key[0] == '0';
        FillReportSample(center, key);
        for (size_t i = 0; i < center.performance.Count(); ++i)
            if (RefPtr<GameCenter::PerformanceData> p = center.performance.At(i)) {
                p->cells[12 - 1].value = 48.0 + 0.9 * double(44 - int(i));
                p->cells[22 - 1].value = 4.2 + 0.1 * double(int(i) % 5);
                p->cells[33 - 1].value = 2.593e6;
            }
        center.dailyKLine.Clear();
        center.netProfiles.Clear();
        center.basics.Clear();
        const int lengths[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        int weekday = 0, n = 0; // 3 May 2021 was a Monday
        for (int y = 2021, m = 5, d = 3; y * 10000 + m * 100 + d <= 20240503;) {
            if (weekday < 5) {
                auto bar = MakeRef<GameCenter::CandleChartData>();
                char date[40];
                std::snprintf(date, sizeof date, "%04d%02d%02d", y, m, d);
                bar->date = date;
                const float t = float(n++);
                bar->close = etf ? 110.0f + 0.06f * t + 6.0f * std::sin(t / 23.0f)
                                 : 520.0f + 0.28f * t + 45.0f * std::sin(t / 41.0f) + 12.0f * std::sin(t / 9.0f);
                center.dailyKLine.Add(bar);
                auto profit = MakeRef<GameCenter::NetProfileData>();
                profit->date = date;
                profit->cell3 = 2.0e6 + 2.0e3 * double(t);
                profit->cell4 = 1.3e5 + 40.0 * double(t) + 8.0e3 * std::sin(double(t) / 60.0);
                profit->cell5 = 1.6e6;
                center.netProfiles.Add(profit);
            }
            weekday = (weekday + 1) % 7;
            const int length = lengths[m - 1] + (m == 2 && y % 4 == 0 ? 1 : 0);
            if (++d > length) {
                d = 1;
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
            }
        }
        for (int y = 2024; y >= 2019; --y) {
            auto b = MakeRef<GameCenter::BasicData>();
            b->text0 = std::to_string(y);
            b->cell24 = 10.0f;
            center.basics.Add(b);
        }
        for (auto* list : { &center.dailyKLine })
            list->key = key;
        center.netProfiles.key = center.basics.key = center.performance.key = key;
        center.performanceSums.key = center.monthlyRevenues.key = center.seasonDividends.key = key;
        if (empty) {
            center.dailyKLine.Clear();
            center.performance.Clear();
            center.basics.Clear();
            center.netProfiles.Clear();
        }
        // The picture asks for nothing: the chain is idle, the data is there.
        screen.restart = false;
        for (float& t : screen.timers)
            t = 0;
        screen.OnDateButton(FindControl(screen, "DateButton" + std::to_string(std::clamp(years, 1, 3) - 1)));
        screen.OnFilterButton(FindControl(screen, "FilterButton0"));
        screen.SelectMethod(FindControl(screen, "FuncButton3"));
        if (etf)
            screen.BuildEtfSeries();
        else
            screen.BuildStockSeries();
        screen.ComputeProjection();
        if (cursor && !screen.charts.empty())
            screen.SelectDay(int32_t(screen.charts[0]->points.size() * 2 / 3));
        screen.Update(0.01f);
    });
}
// ---- end of qmfluid shows ----
// ---- kortiva2 shows ----
// An industry-analysis page of edition 4 in the main frame, opened as the
// menu opens it: the signal page in `direction` with tab `tab` chosen, or
// the reading page; five stocks listed as a reply would list them with
// their quotes, and the induction tab's Kortiva chart of the first at 10:30.
bool ShowKortivaPage(Backdrop* owner, const char* className, int32_t direction, size_t tab)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 4;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterKortivaScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass(className, false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<PowerQMPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        if (auto* kv = dynamic_cast<PowerKVPageframeUI*>(page)) {
            if (direction == 1)
                kv->OnDirectionClick(FindControl(*kv, "FuncButton1"));
            if (tab >= page->Groups().size())
                return false;
            const PageframeGroup& group = *page->Groups()[tab];
            page->OnGroupPress(group.left + group.width / 2, 10);
            page->OnGroupRelease(group.left + group.width / 2, 10);
        }
        // A tab's choice empties the quote store: the list's quotes arrive
        // after it, as the feed brings them.
        PrepareSampleStocks(center);
        page->GetStockList()->SetStocks({ "2330", "2454", "2303", "3711", "2308" });
        page->ShowStock("2330", std::string());
        page->Update(0.05f);
        // The induction tab shows the Kortiva chart of the chosen stock.
        for (int32_t i = 0; i < 32; ++i) {
            auto* button = dynamic_cast<VCButton*>(FindControl(*page, "PageButton" + std::to_string(i)));
            if (!button || button->Hint != "AnalyseKVInductionUI")
                continue;
            page->ShowAnalysisTab(button);
            auto* chart = dynamic_cast<AnalyseKVInductionUI*>(page->ShownAnalysisScreen());
            if (!chart)
                return false;
            FillKortivaInduction(*page, *chart, center);
            chart->Update(0.01f);
            break;
        }
        page->Update(0.05f);
        return true;
    }
    return false;
}
// ---- end of kortiva2 shows ----
// ---- plenchart2 shows ----
// ---- end of plenchart2 shows ----
// ---- bondind2 shows ----
// The bond K-line induction screen of 1560 over the induction data's 999
// days, with two unexpired bonds of the stock in the bond table, the first
// bond's own prices since its listing and its strategy record. `card`: the
// page row names the first bond (the card layout), else none (the full
// layout); `setUp` picks the view.
bool ShowBondInduction(Backdrop* owner, bool compact, bool card,
                       const std::function<void(AnalyseCBInductionUI&)>& setUp)
{
    RegisterConvertibleBond2Screens();
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaBondTable())
        return false;
    const struct {
        const char* id;
        const char* name;
        const char* expiry;
    } extra[] = { { "15602", "中砂二", "2030/03/15" }, { "15600", "中砂特", "2023/01/10" } };
    for (const auto& e : extra) {
        auto* bond = new ConvertibleBondPreset();
        bond->cbId = e.id;
        bond->name = e.name;
        bond->stockId = "1560";
        bond->expiryDate = e.expiry;
        ConvertibleBondPreset::Table().Add(bond);
    }
    const char* name = compact ? "AnalyseCBInductionMiniUI" : "AnalyseCBInductionUI";
    return ShowSideScreenInPage(owner, name, "1560", [setUp, card](ViewPageframeUI& page, CustomUI& shown,
                                                                  GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseCBInductionUI&>(shown);
        const std::string code = page.CurrentCode();
        PrepareInductionData(center, code);
        center.dailyKLine.key = center.corporateData.key = code;
        // The bond's days: its close follows the stock's above par.
        center.bondKLine.Clear();
        const uint64_t days = center.dailyKLine.Count();
        for (uint64_t i = 0; i < days && i < 500; ++i) {
            RefPtr<GameCenter::CandleChartData> stock = center.dailyKLine.At(i);
            auto bond = MakeRef<GameCenter::CandleChartData>();
            bond->date = stock->date;
            const float scale = 0.1f;
            bond->open = 100 + (stock->open - 430) * scale;
            bond->close = 100 + (stock->close - 430) * scale;
            bond->high = 100 + (stock->high - 430) * scale;
            bond->low = 100 + (stock->low - 430) * scale;
            bond->volume = int32_t(40 + (i * 37) % 160);
            center.bondKLine.Add(bond.Detach());
        }
        center.bondKLine.key = "15601";
        center.bondStrategies.Clear();
        auto strategy = MakeRef<GameCenter::ConvertibleBondStrategy>();
        strategy->text10001 = "15601";
        strategy->flag10023 = strategy->flag10027 = strategy->flag10026 = true;
        // The events of the last months, in the bars' date form.
        strategy->text10005 = "2024-03-01";
        strategy->text10006 = "2024-03-20";
        strategy->text10007 = "2024-04-10";
        strategy->text10008 = "2024-04-15";
        strategy->text10009 = "2024-04-22";
        strategy->text10010 = "2024-04-30";
        center.bondStrategies.Add(strategy.Detach());
        if (MyStockInfo* row = page.CurrentStock())
            row->bondCodes = card ? "15601" : "";
        screen.ApplyChartLayout();
        if (!card)
            screen.OnBondGroupPress(screen.bondGroups.empty() ? 0 : screen.bondGroups.front().x + 4);
        screen.LoadBars();
        screen.MergeBondKLine();
        screen.bondStrategy = center.bondStrategies.FindByName(screen.selectedBondId);
        screen.BuildBondDescription();
        if (setUp)
            setUp(screen);
        screen.Update(0.01f);
    });
}
// ---- end of bondind2 shows ----
// ---- information2 shows ----
// The information sample: four categories, the first with six articles of
// 2330 and 2317 (the second with an inline picture), 20 of 45 pages loaded;
// the video category's first article plays an HLS stream.
void FillInformationSample(GameCenter& center)
{
    static const char* const names[][2] = { { "11", "盤前早報" }, { "12", "產業研究" }, { "13", "名師講堂" },
                                            { "14", "影音教學" } };
    center.mediaCategories.Clear();
    for (const auto& name : names) {
        auto category = MakeRef<GameCenter::InformationCategory>();
        category->id = name[0];
        category->name = name[1];
        category->totalPage = 3;
        category->page = 1;
        for (int i = 0; i < 6; ++i) {
            auto view = MakeRef<GameCenter::InformationView>();
            const bool tsmc = i % 2 == 0;
            view->id = std::string(name[0]) + "00" + std::to_string(i);
            view->categoryId = name[0];
            view->title = std::string(tsmc ? "台積電 先進製程需求強勁" : "鴻海 AI 伺服器出貨成長") + " 第" +
                          std::to_string(i + 1) + "篇";
            view->content = std::string(tsmc ? "台積電" : "鴻海") +
                            " 近期營運與籌碼重點：\r\n1. 法人連續買超，籌碼集中。\r\n2. 月營收年增逾三成。"
                            "\r\n<font color=\"#F0A020\">留意季線支撐。</font>";
            view->startTime = "2024/05/0" + std::to_string(6 - i % 5) + " 08:00";
            view->stocks = tsmc ? "2330,2454" : "2317,2330";
            view->page = 1;
            if (std::string(name[0]) == "14")
                view->originalLink = "https://127.0.0.1/media/1400" + std::to_string(i) + ".m3u8";
            category->media.Add(view);
        }
        center.mediaCategories.Add(category);
    }
}

// A sample picture: a rising line over a dark grid, drawn into pixels.
VCBitmap* InformationSamplePicture()
{
    static std::unique_ptr<VCBitmap> picture;
    if (picture)
        return picture.get();
    const int32_t w = 480, h = 200;
    std::vector<uint8_t> pixels(size_t(w * h * 4));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* p = &pixels[size_t((y * w + x) * 4)];
            const int32_t line = 20 + (x * (h - 40)) / w + int32_t(12 * ((x / 24) % 2)); // rows bottom-up
            const bool grid = x % 60 == 0 || y % 50 == 0;
            const bool ink = std::abs(y - line) < 3;
            p[0] = ink ? 0xF0 : grid ? 0x34 : 0x1B;
            p[1] = ink ? 0x40 : grid ? 0x42 : 0x24;
            p[2] = ink ? 0x40 : grid ? 0x5A : 0x30;
            p[3] = 0xFF;
        }
    picture = std::make_unique<VCBitmap>();
    picture->CreateFromPixels(pixels.data(), w, h, true, false);
    picture->CreateTexture();
    return picture.get();
}

// The information page (menu button 22) with its first article open; with
// `video` the video category, whose page shows in the browser here with the
// reopen button in the reader.
bool ShowInformationPage(Backdrop* owner, bool video)
{
    RegisterInformationScreens();
    return ShowMarketListPage<InformationUI>(owner, "InformationUI", FillInformationSample,
                                             [video](InformationUI& page, GameCenter& center) {
        GetFrameHooks().openInBrowser = [](const std::string&) { return false; };
        page.Update(0.05f);
        // Showing the page forgot the loaded pages: as if the first page came again.
        FillInformationSample(center);
        page.RebuildItemList();
        if (video) {
            page.SelectGroup(const_cast<InformationGroup*>(&page.Groups()[3]));
            page.RebuildItemList();
        } else if (InformationItem* open = page.OpenedItem()) {
            open->pictures[0] = InformationSamplePicture();
            open->pictureWidths[0] = 480;
            open->pictureHeights[0] = 200;
            open->built = false;
            page.OpenItem(open);
        }
    });
}

// The single-article window of the sample's second article.
bool ShowInformationFocus(Backdrop* owner)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    if (!LoadMediaStockTable())
        return false;
    MainFrameUI::SetDataCenter(&center);
    FillInformationSample(center);
    owner->SetVisible(false);
    auto* window = new InformationFocusUI();
    if (!window->Create(true))
        return false;
    window->Resize(1000, 800);
    window->SetTopic("11001");
    window->Update(0.05f);
    return window->OpenedItem() != nullptr;
}

// The daily information page with five notes, the first open (its page in
// the browser here).
bool ShowDailyInformation(Backdrop* owner)
{
    RegisterInformationScreens();
    return ShowMarketListPage<DailyInformationUI>(owner, "DailyInformationUI", [](GameCenter& center) {
        center.dailyResearch.Clear();
        const char* const subjects[] = { "台積電(2330)", "鴻海(2317)", "聯發科(2454)", "台達電(2308)", "富邦金(2881)" };
        for (int i = 0; i < 5; ++i) {
            auto note = MakeRef<GameCenter::TorvaneDaily>();
            note->id = "R000" + std::to_string(i + 1);
            note->title = std::string(subjects[i]) + " 研究筆記 " + std::to_string(i + 1);
            note->researchTime = "2024/05/0" + std::to_string(6 - i);
            note->link = "https://127.0.0.1/research/R000" + std::to_string(i + 1);
            center.dailyResearch.Add(note);
        }
    }, [](DailyInformationUI& page, GameCenter&) {
        GetFrameHooks().openInBrowser = [](const std::string&) { return false; };
        page.RebuildList();
    });
}

// A stock's daily commentaries for 2330: 20 of 45, the first framed.
bool ShowAnalyseDaily(Backdrop* owner)
{
    RegisterInformationScreens();
    return ShowSideScreenInPage(owner, "AnalyseDailyUI", "2330", [](ViewPageframeUI&, CustomUI& screen,
                                                                     GameCenter& center) {
        GetFrameHooks().openInBrowser = [](const std::string&) { return false; };
        center.dailyResearch.Clear();
        for (int i = 0; i < 20; ++i) {
            auto note = MakeRef<GameCenter::TorvaneDaily>();
            note->id = "C2330" + std::to_string(i + 1);
            note->title = "台積電(2330) 每日講評 第" + std::to_string(i + 1) + "篇";
            note->researchTime = "2024/05/0" + std::to_string(6 - i % 5);
            note->link = "https://127.0.0.1/research/" + note->id;
            note->page = 1;
            center.dailyResearch.Add(note);
        }
        auto& daily = static_cast<AnalyseDailyUI&>(screen);
        daily.RebuildList();
        for (const auto& item : daily.Items())
            if (!item->moreRow)
                item->picture = InformationSamplePicture();
    });
}
// ---- end of information2 shows ----
// ---- photo shows ----
// The photo editor zoomed in with Ctrl + wheel about a candle of the
// sample capture, with a box and an arrow drawn over the enlarged picture.
bool ShowZoomedPhotoEditor(Backdrop* owner)
{
    static VCBitmapManager zoomBitmaps;
    VCBitmapManager::SetCurrent(&zoomBitmaps);
    const std::string capture = iosFileSystem::Instance().DocumentsRoot() + "/zoomed_capture.png";
    auto* photo = new EditPhotoUI();
    if (!WriteSampleCapture(capture, 1920, 1024) || !photo->Create(false))
        return false;
    owner->Children().Add(photo);
    photo->SetImage(capture, "放大檢視");
    photo->SelectTool(EditPhotoUI::ToolRect);
    photo->ShowModal(true);
    UIPoint at { 700, 420 };
    UIMessage wheel;
    wheel.id = UIMessageId::ZoomWheel;
    wheel.p1 = int64_t(reinterpret_cast<intptr_t>(&at));
    wheel.p2 = 3 * int64_t(EditPhotoUI::kWheelNotch);
    bool zoomed = false;
    photo->OnMessage(wheel, zoomed);
    photo->OnDrawPress(560, 250);
    photo->OnDrawMove(860, 560);
    photo->OnDrawRelease(860, 560);
    photo->SelectTool(EditPhotoUI::ToolArrow);
    photo->OnDrawPress(1200, 700);
    photo->OnDrawMove(950, 520);
    photo->OnDrawRelease(880, 470);
    photo->SelectTool(EditPhotoUI::ToolArrow); // its options shown again
    return zoomed;
}
// ---- end of photo shows ----
// ---- voxaind2 shows ----
// The induction screen with a signal on the stock (three stars, seven half
// dollars), every switch on, both levels inside the range and the cursor
// on the bar `cursorBar` of the window; `full` opens the tall chart.
bool ShowVoxaInductionPainted(Backdrop* owner, bool compact, bool full, float cursorBar)
{
    return ShowVoxaInduction(owner, compact, [full, cursorBar](AnalyseVoxaInductionUI& screen) {
        if (MyStockInfo* stock = screen.PageFrame()->CurrentStock()) {
            stock->longShortReceived = true;
            stock->star = 3;
            stock->dollar = 7;
            stock->attackText = "3.2 倍";
        }
        for (int32_t k = 0; k < AnalyseVoxaInductionUI::kSwitches; ++k)
            screen.Switch(k)->Checked = true;
        const float range = screen.priceTop - screen.priceBottom;
        screen.resistance = screen.priceBottom + range * 0.82f;
        screen.support = screen.priceBottom + range * 0.18f;
        if (auto* button = dynamic_cast<VCButton*>(FindControl(screen, "FullButton")); button && full) {
            button->Down = true;
            screen.OnFullButton();
        }
        screen.OnFilterButton(screen.FilterButton(1));
        screen.OnChartDoubleClick(int32_t(screen.barWidth * cursorBar), 80);
    });
}
// ---- end of voxaind2 shows ----
// ---- plenind2 shows ----
// ---- end of plenind2 shows ----
// ---- mktind shows ----
// 400 weekday bars of a market index or of TXF up to 2024-05-03 around
// `level` (newest first, as the data center keeps them), the market's
// institutional amounts for the indexes and high/low records at the swings.
void PrepareMarketInductionData(GameCenter& center, const std::string& code, float level, bool txf)
{
    std::vector<std::string> dates;
    for (int64_t t = TaiwanEpochSeconds(2024, 5, 3, 12, 0, 0); dates.size() < 400; t -= 86400) {
        tm day {};
        TaiwanTimeAt(time_t(t), day);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        char text[40];
        std::snprintf(text, sizeof text, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        dates.push_back(text);
    }
    std::reverse(dates.begin(), dates.end());
    std::vector<float> highs, lows;
    float previous = level;
    for (size_t i = 0; i < dates.size(); ++i) {
        const double t = double(i);
        const float close = level * float(1 + 0.22 * t / 400 + 0.035 * std::sin(t * 0.05) + 0.012 * std::sin(t * 0.31));
        const float open = previous * float(1 + 0.002 * std::sin(t * 1.3));
        const float high = std::max(open, close) * float(1.002 + 0.004 * std::fabs(std::sin(t * 0.9)));
        const float low = std::min(open, close) * float(0.998 - 0.004 * std::fabs(std::cos(t * 0.8)));
        const int32_t volume = int32_t(1800000 + 600000 * std::sin(t * 0.17));
        highs.push_back(high);
        lows.push_back(low);
        previous = close;
        if (txf) {
            auto bar = MakeRef<GameCenter::TXFCandleData>();
            bar->date = dates[i];
            bar->open = open, bar->high = high, bar->low = low, bar->close = close;
            bar->volume = volume / 20;
            center.txfDailyKLine.Prepend(bar.Detach());
            continue;
        }
        auto bar = MakeRef<GameCenter::MarketChartData>();
        bar->date = dates[i];
        bar->open = open, bar->high = high, bar->low = low, bar->close = close;
        bar->volume = volume;
        bar->amount = 280000 + 90000 * std::sin(t * 0.21); // millions
        center.marketDailyKLine.Prepend(bar.Detach());
        auto row = MakeRef<GameCenter::CorporateData>();
        row->date = dates[i];
        row->cell8 = float(18000000 * std::sin(t * 0.19) + 7000000 * std::cos(t * 0.61));
        row->cell15 = float(1500000 * std::sin(t * 0.11) + 600000 * std::cos(t * 0.7));
        row->cell22 = float(2500000 * std::cos(t * 0.13) - 400000);
        center.corporateData2.Add(row.Detach());
    }
    for (size_t s = dates.size() - 300; s + 30 <= dates.size(); s += 30) {
        const bool high = (s / 30) % 2 == 0;
        size_t best = s;
        for (size_t i = s; i < s + 30; ++i)
            if (high ? highs[i] > highs[best] : lows[i] < lows[best])
                best = i;
        auto mark = MakeRef<GameCenter::HighLow>();
        mark->text = (high ? "H" : "L") + dates[best];
        mark->high = highs[best];
        mark->low = lows[best];
        center.highLowBySymbol.Add(mark);
    }
    (txf ? center.txfDailyKLine.key : center.marketDailyKLine.key) = code;
    center.corporateData2.key = code;
    center.highLowBySymbol.key = code;
}

// The Zorva overview (market page 5) with row `row` selected, its summary
// screen filled with 400 days and, for the indexes, the feed's quote of the
// 6th of May at 10:30 merged as a new bar.
bool ShowMarketInductionShot(Backdrop* owner, int32_t row)
{
    RegisterInductionScreens();
    return OpenMarketPageShot<MarketZorvaUI>(owner, 5, false, [row](MarketZorvaUI& view, GameCenter& center, bool) {
        listsample::FillZorva(view);
        VisualComponent* base = FindControl(view, "BgBasePanel");
        VisualComponent* rule = FindControl(view, "SeperatePanel0");
        if (base && rule) {
            const int32_t rowHeight = rule->Top - base->Top;
            view.OnPressIndexColumn(base, 0, 0, rowHeight * row + 20);
        }
        const std::string code = view.SelectedKey();
        CustomUI* shown = nullptr;
        for (const MarketZorvaUI::Summary& summary : view.Summaries())
            if (summary.key == code)
                shown = summary.screen;
        if (auto* txf = dynamic_cast<MarketTxfInductionUI*>(shown)) {
            PrepareMarketInductionData(center, code, 20400, true);
            txf->ApplySwitchStates("11000000");
            txf->RebuildBars();
            txf->Update(0.01f);
        } else if (auto* index = dynamic_cast<MarketInductionUI*>(shown)) {
            const bool tse = code == "Y9999";
            PrepareMarketInductionData(center, code, tse ? 17000 : 200, false);
            const float last = tse ? 20820 : 244.6f;
            char body[400];
            std::snprintf(body, sizeof body,
                          R"({"content":"{\"data\":\"%.2f,1,3,312345000000,20240506103000,%.2f\",)"
                          R"(\"open\":\"%.2f\",\"high\":\"%.2f\",\"low\":\"%.2f\",\"previousClose\":\"%.2f\"}"})",
                          last, last * 0.99f, last * 0.995f, last * 1.004f, last * 0.992f, last * 0.99f);
            if (NydraExponentStompClient* client = GetNydraExponentStompClient())
                client->OnMessage("sub-index", index->Destination(), body);
            index->ReadLatestIndexValue();
            index->ApplySwitchStates("11000000");
            index->RebuildBars();
            index->Update(0.01f);
        }
    });
}

// The compact induction summary in the watch-list page's analysis area,
// before the session opens (no quote merged).
bool ShowInductionMiniPage(Backdrop* owner)
{
    RegisterInductionScreens();
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 8, 30, 0)); });
    return ShowSideScreenInPage(owner, "AnalyseInductionMiniUI", "2330",
                                [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseInductionUI&>(shown);
        PrepareInductionData(center, page.CurrentCode());
        screen.RebuildBars();
        screen.BuildSignalRows();
        screen.ApplySwitchStates("11000000");
        screen.ComputeScales();
        screen.Update(0.01f);
    });
}
// ---- end of mktind shows ----
// ---- cbui shows ----
// The convertible-bond analysis screen of 1560 over the induction data's
// 999 days, with two bonds of the stock in the bond table and the first
// bond's own prices since its listing. `lecturer`: the data center holds the
// lecturer service's overall record of the bond (card variant A), else the
// cards come from the bond table (variant B).
bool ShowBondAnalysis(Backdrop* owner, bool compact, bool lecturer,
                      const std::function<void(AnalyseCBUI&)>& after = nullptr)
{
    RegisterConvertibleBondScreens();
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaBondTable())
        return false;
    if (auto* first = const_cast<ConvertibleBondPreset*>(
            dynamic_cast<const ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey("15601")))) {
        first->approvalDate = "2024-01-15";
        first->effectiveDate = "2024-02-05";
        first->inquiryBidDateBegin = "2024-02-20";
        first->inquiryBidDateEnd = "2024-02-23";
        first->listingDate = "2024-03-12";
        first->issueAmount14399 = 1500000;
        first->issuePrice14399 = 101.5f;
        first->conversionShares = 250000;
        first->startStopingConversion = "2024-06-20";
        first->endStopingConversion = "2024-07-15";
    }
    auto* second = new ConvertibleBondPreset();
    second->cbId = "15602";
    second->name = "中砂二";
    second->stockId = "1560";
    second->conversionPrice = 520;
    ConvertibleBondPreset::Table().Add(second);
    const char* name = compact ? "AnalyseCBMiniUI" : "AnalyseCBUI";
    return ShowSideScreenInPage(owner, name, "1560", [lecturer, after](ViewPageframeUI& page, CustomUI& shown,
                                                                       GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseCBUI&>(shown);
        const std::string code = page.CurrentCode();
        PrepareInductionData(center, code);
        center.dailyKLine.key = center.corporateData.key = code;
        center.bondKLine.Clear();
        // The bond's prices on the stock's newest 40 days (the list keeps its
        // newest day first).
        const uint64_t days = std::min<uint64_t>(center.dailyKLine.Count(), 40);
        for (uint64_t i = 0; i < days; ++i) {
            RefPtr<GameCenter::CandleChartData> stock = center.dailyKLine.At(i);
            auto bond = MakeRef<GameCenter::CandleChartData>();
            bond->date = stock->date;
            const float scale = 0.1f;
            bond->open = 100 + (stock->open - 430) * scale;
            bond->close = 100 + (stock->close - 430) * scale;
            bond->high = 100 + (stock->high - 430) * scale;
            bond->low = 100 + (stock->low - 430) * scale;
            bond->volume = int32_t(40 + (i * 37) % 160);
            center.bondKLine.Add(bond.Detach());
        }
        center.bondKLine.key = "15601";
        center.zwBondOverall.Clear();
        if (lecturer) {
            auto record = MakeRef<GameCenter::ConvertibleBond_ZW>();
            record->text10001 = "15601";
            record->float10055 = 480;
            record->float10041 = 12.5f;
            record->text10010 = "2023-11-30";
            record->text10072 = "2029-03-12";
            record->int10040 = 3;
            center.zwBondOverall.Add(record.Detach());
        }
        if (MyStockInfo* row = page.CurrentStock()) {
            row->bondCodes = "15601";
            row->price = 452;
            row->refPrice = 448;
        }
        screen.LoadBondTabs();
        screen.BuildDescriptionCards();
        screen.RebuildChart();
        screen.MergeBondCandles();
        screen.Update(0.01f);
        screen.ShowLastBarLegend();
        if (after)
            after(screen);
    });
}

// The bond analysis screen with upper kind `upper` chosen from the kind
// list and lower kind `lower` from the strip.
bool ShowBondAnalysisKinds(Backdrop* owner, int32_t upper, int32_t lower)
{
    return ShowBondAnalysis(owner, false, false, [upper, lower](AnalyseCBUI& screen) {
        if (screen.funcListBox) {
            screen.funcListBox->RowIndex = upper;
            screen.OnKindListChoose();
        }
        for (VCButton* button : screen.kindButtons)
            if (button && std::atoi(button->Hint.c_str()) == lower)
                screen.OnKindButtonClick(button);
        screen.ShowLastBarLegend();
    });
}

// The crosshair on a past bar, a day the bond traded.
bool ShowBondAnalysisCrosshair(Backdrop* owner)
{
    return ShowBondAnalysis(owner, false, false, [](AnalyseCBUI& screen) {
        screen.pointerX = int32_t(screen.barWidth * 44.5f);
        screen.pointerY = 60;
        screen.SelectBarAtPointer();
    });
}
// ---- end of cbui shows ----
// ---- cbchart shows ----
// ---- end of cbchart shows ----
// ---- bondind3 shows ----
// The bond induction screen's full layout with `upper` and `lower` in the
// indicator panel's halves.
bool ShowBondInductionKinds(Backdrop* owner, int32_t upper, int32_t lower)
{
    return ShowBondInduction(owner, false, false, [upper, lower](AnalyseCBInductionUI& screen) {
        screen.upperKind = upper;
        screen.lowerKind = lower;
        screen.ShowNewestLegend();
    });
}
// ---- end of bondind3 shows ----


struct Shot {
    const char* layout;
    // Shows the screen over the backdrop.
    std::function<bool(Backdrop* owner)> show;
};

const std::vector<Shot>& Shots()
{
    static const std::vector<Shot> shots = {
        { "messageboxui.xml",
          [](Backdrop* owner) {
              return owner->ShowMessageBox("確定要刪除自選股群組「半導體」嗎？<br>刪除後無法復原。", "ask",
                                           MessageBoxRequest::OkCancel, nullptr, true);
          } },
        { "messageboxui2.xml",
          [](Backdrop* owner) {
              CMessageBoxUI* box = CMessageBoxUI::Make("messageboxui2.xml");
              if (!box)
                  return false;
              owner->Children().Add(box);
              MessageBoxRequest request;
              request.text = "連線已中斷，正在重新連線。";
              box->SetRequest(request);
              box->ShowModal(true);
              return true;
          } },
        { "loadingui.xml",
          [](Backdrop*) {
              auto* loading = new LoadingUI();
              if (!loading->Create(false))
                  return false;
              loading->SetStyle(UI::TopMost, true);
              UIManager::Current()->PostMessage(UIMessageId::Busy, 1, 0);
              return true;
          } },
        { "warningui.xml",
          [](Backdrop* owner) {
              return ShowDialog<WarningUI>(owner, [](WarningUI* w) {
                  w->SetLines({ "<b>連線逾時</b>", "行情伺服器目前沒有回應，", "畫面上的報價可能不是最新的。" }, true);
              });
          } },
        { "updateaskui.xml",
          [](Backdrop* owner) {
              return ShowDialog<UpdateAskUI>(owner, [](UpdateAskUI* u) {
                  u->SetTexts("版本更新", "新版本 3.2.0 已經推出，<br>更新後可使用新的籌碼分析功能。", UpdateAskUI::Offered);
              });
          } },
        { "updateui.xml",
          [](Backdrop*) {
              auto* update = new UpdateUI();
              if (!update->Create(true))
                  return false;
              update->ShowDownload();
              update->OnProgress(2202009, 3145728);
              return true;
          } },
        { "loginui.xml",
          [](Backdrop*) {
              auto* login = new LoginUI();
              if (!login->Create(true))
                  return false;
              UI* screen = login;
              if (auto* phone = dynamic_cast<VCEdit*>(screen->Controls().FindByName("PhoneEdit")->GetComponent()))
                  phone->SetText("0912345678");
              if (auto* code = dynamic_cast<VCEdit*>(screen->Controls().FindByName("CodeEdit")->GetComponent()))
                  code->SetText("demo1234");
              return true;
          } },
        { "eulaui.xml", [](Backdrop* owner) { return ShowDialog<EULA_UI>(owner); } },
        { "serviceui.xml", [](Backdrop* owner) { return ShowDialog<ServiceUI>(owner); } },
        { "privacyui.xml", [](Backdrop* owner) { return ShowDialog<PrivacyUI>(owner); } },
        { "manualui.xml", [](Backdrop* owner) { return ShowDialog<ManualUI>(owner); } },
        { "manual2ui.xml", [](Backdrop* owner) { return ShowDialog<Manual2UI>(owner); } },
        { "timepickui.xml",
          [](Backdrop* owner) {
              return ShowDialog<TimePickUI>(owner, [](TimePickUI* pick) {
                  pick->SetItems(TradingDays());
                  pick->OnPrevMonth(0);
                  UI* screen = pick;
                  VCObject* start = screen->Controls().FindByName("StartPanel");
                  VCObject* end = screen->Controls().FindByName("EndPanel");
                  pick->OnPressDay(start->GetComponent(), 72 * 1 + 30, 56 * 1 + 20); // Feb 5
                  pick->OnPressDay(end->GetComponent(), 72 * 5 + 30, 56 * 3 + 20); // Mar 22
              });
          } },
        { "calendarui.xml",
          [](Backdrop* owner) {
              return ShowDialog<CalendarUI>(owner, [](CalendarUI*) {
                  SetClockSource([] {
                      std::tm t {};
                      t.tm_year = 2024 - 1900;
                      t.tm_mon = 2;
                      t.tm_mday = 5;
                      t.tm_hour = 14;
                      t.tm_min = 7;
                      t.tm_isdst = -1;
                      return std::mktime(&t);
                  });
              });
          } },
        { "mainframeui.xml",
          [](Backdrop* owner) {
              // The frame of edition 1 (the widest menu) on the stock-list page.
              static GameCenter center(nullptr, nullptr);
              center.edition = 1;
              MainFrameUI::SetDataCenter(&center);
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              frame->SetTitleButtons(MainFrameUI::TitleExit | MainFrameUI::TitleDetail | MainFrameUI::TitleLogout
                                     | MainFrameUI::TitleSearch | MainFrameUI::TitleLookAt);
              frame->ChangePage(frame->MenuButton(0));
              if (auto* list = dynamic_cast<VCListBox*>(frame->Control("PluginListBox")))
                  list->RowIndex = 1;
              frame->OnProductSelected();
              frame->SetTitleButtons(MainFrameUI::TitleExit | MainFrameUI::TitleDetail | MainFrameUI::TitleLogout
                                     | MainFrameUI::TitleSearch | MainFrameUI::TitleLookAt);
              return true;
          } },
        { "mainui.xml",
          [](Backdrop* owner) {
              // The frame's start page while the watch-list groups are asked for.
              static SilentConnection connection;
              static GameCenter center(nullptr, &connection);
              center.edition = 0;
              MainFrameUI::SetDataCenter(&center);
              RegisterStartScreens();
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              return true;
          } },
        { "viewstockui.xml", ShowStockList },
        // The warning page's list: each stock's alerts newest first with
        // their beans.
        { "viewstockui-warnings.xml",
          [](Backdrop* owner) {
              return ShowLoadedList(owner, [](ViewStockUI& list, GameCenter&) {
                  list.LoadWarningStocks(R"({"stocks":[
                      {"stockNo":"2330","time":"2024/05/06 09:31","price":"584","pxSpread":"4","pxSpreadRate":"0.69","type":"long30"},
                      {"stockNo":"2330","time":"2024/05/06 10:02","price":"590","pxSpread":"10","pxSpreadRate":"1.72","type":"long60"},
                      {"stockNo":"2330","time":"2024/05/06 10:16","price":"586","pxSpread":"6","pxSpreadRate":"1.03","type":"short15"},
                      {"stockNo":"2317","time":"2024/05/06 09:48","price":"103.5","pxSpread":"-1.5","pxSpreadRate":"-1.43","type":"short30"},
                      {"stockNo":"2454","time":"2024/05/06 10:40","price":"918","pxSpread":"18","pxSpreadRate":"2.00","type":"long120"}]})");
              });
          } },
        // A strategy-service power list: icons from the match chain, the
        // stock that no longer matches dimmed.
        { "viewstockui-voxa.xml",
          [](Backdrop* owner) {
              return ShowLoadedList(owner, [](ViewStockUI& list, GameCenter& center) {
                  AddStrategySignals(center);
                  center.cowbearMatchText = R"({"data":[
                      {"symbol":"2330","attack_m":"2.4","volume_p":"52000","volume":"35210","price":"592","change_range":"2.07"},
                      {"symbol":"2454","attack_m":"1.8","volume_p":"9000","volume":"5120","price":"918","change_range":"2.00"},
                      {"symbol":"2603","attack_m":"3.2","volume_p":"80000","volume":"61200","price":"176","change_range":"10.00"},
                      {"symbol":"1101","attack_m":"1.7","volume_p":"12000","volume":"8050","price":"33","change_range":"0"}]})";
                  list.LoadVoxaPowerList(false);
                  // The member shows the rows that no longer match, dimmed.
                  if (VCButton* dimmed = list.FilterButton(5)) {
                      dimmed->Down = true;
                      list.ApplyFilter();
                  }
                  int32_t i = 0;
                  for (const auto& row : list.Rows()) {
                      row->attackText = GetText(9, double(row->attackValue));
                      row->signalVolumeText = GetText(16, int32_t(row->signalVolumeValue));
                      row->powerKind = 1 + i % 2;
                      row->iconKind = i % 3;
                      row->matchSide = 1 + i % 2;
                      row->strategyGrade = i % 3;
                      row->star = 1 + i;
                      row->dollar = 2 + 2 * i;
                      ++i;
                  }
              });
          } },
        // Convertible-bond rows as a bond screen hands them over.
        { "viewstockui-bonds.xml",
          [](Backdrop* owner) {
              return ShowLoadedList(owner, [](ViewStockUI& list, GameCenter&) {
                  list.SetBondRows({ "2330", "23301", "台積一", "1", "121.50", "2024/01/05",
                                     "2303", "23031", "聯電一", "1", "105.50", "2023/06/01",
                                     "2303", "23032", "聯電二", "0", "100.00", "2024/03/01",
                                     "2603", "26031", "長榮一", "1", "148.20", "2024/02/01" });
              });
          } },
        // The volume page's early volume-energy list with its tags.
        { "viewstockui-volume.xml",
          [](Backdrop* owner) {
              return ShowLoadedList(owner, [](ViewStockUI& list, GameCenter&) {
                  list.LoadVolumePower(R"({"stocks":[{"stockNo":"2330","power":"5"},{"stockNo":"2317","power":"2"},
                      {"stockNo":"2454","power":"1"},{"stockNo":"2603","power":"4"},{"stockNo":"1101","power":"3"}]})");
              });
          } },
        { "viewbrowseui.xml",
          [](Backdrop* owner) {
              // Page key 10 inside the main frame, opened by its class.
              static SilentConnection connection;
              static GameCenter center(nullptr, &connection);
              center.edition = 0;
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              RegisterBrowseScreens();
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              frame->OpenPageByClass("ViewBrowseUI", false, std::string());
              for (const FramePageEntry& entry : frame->Pages())
                  if (entry.shown)
                      if (auto* browse = dynamic_cast<ViewBrowseUI*>(entry.page)) {
                          FillBrowseSample(*browse, center);
                          return true;
                      }
              return false;
          } },
        { "viewbrowseindependentui.xml",
          [](Backdrop* owner) {
              static SilentConnection connection;
              static GameCenter center(nullptr, &connection);
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              owner->SetVisible(false);
              auto* browse = new ViewBrowseIndependentUI();
              if (!browse->Create(false))
                  return false;
              browse->SetVisible(true);
              browse->OnResize(DesignSize::Width, DesignSize::Height);
              FillBrowseSample(*browse, center);
              return true;
          } },
        { "viewnewui.xml",
          [](Backdrop*) {
              // The picker cell on a name fragment, its matches dropped down.
              if (!LoadMediaStockTable())
                  return false;
              auto* picker = new ViewNewUI();
              if (!picker->Create(false))
                  return false;
              picker->MoveTo(700, 300);
              picker->SetVisible(true);
              picker->Edit()->SetText("台");
              return true;
          } },
        { "viewpageframeui.xml",
          [](Backdrop* owner) {
              // The watch-list page of edition 0 inside the main frame; the
              // start page behind it waits for a reply that never comes.
              static SilentConnection connection;
              static GameCenter center(nullptr, &connection);
              center.edition = 0;
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              RegisterPageframeScreens();
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              frame->OpenPageByClass("ViewPageframeUI", false, std::string());
              for (const FramePageEntry& entry : frame->Pages())
                  if (entry.shown && dynamic_cast<ViewPageframeUI*>(entry.page)) {
                      entry.page->Update(0.05f); // the page takes its group and first stock
                      entry.page->FitToFrame();
                      return true;
                  }
              return false;
          } },
        { "viewindependentpageframeui.xml",
          [](Backdrop* owner) {
              static GameCenter center(nullptr, nullptr);
              center.edition = 6; // the widest tab row
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              owner->SetVisible(false);
              auto* page = new ViewIndependentPageframeUI();
              if (!page->Create(false))
                  return false;
              page->ShowStock("2330", std::string());
              page->SetVisible(true);
              page->OnResize(DesignSize::Width, DesignSize::Height);
              return true;
          } },
        { "viewtechui.xml",
          [](Backdrop* owner) {
              // The chart page of 2330 at day inside the main frame: averages,
              // the 1-sd band, SAR dots, events and the price histogram, the
              // crosshair on, and five panes (KD, MACD, RSI, DMI, foreign).
              static SilentConnection connection;
              static GameCenter center(nullptr, &connection);
              static Profile profile("");
              Profile::Current = &profile;
              profile.DayRecord = "100100100000011-bcdef";
              if (!LoadMediaStockTable())
                  return false;
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              RegisterTechChartScreens();
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              frame->OpenPageByClass("ViewTechUI", false, std::string());
              for (const FramePageEntry& entry : frame->Pages())
                  if (auto* chart = dynamic_cast<ViewTechUI*>(entry.page)) {
                      chart->SetStock("2330", ViewTechUI::kDayPeriod);
                      PrepareTechSeries(center);
                      PrepareTechExtras(center);
                      chart->RebuildBars();
                      if (chart->Stock()) {
                          chart->Stock()->UpdateQuote();
                          chart->UpdateDescription(*chart->Stock());
                      }
                      if (VCObject* panel = chart->Controls().FindByName("ChartPanel"))
                          if (VisualComponent* c = panel->GetComponent())
                              chart->OnChartDoubleClick(c->Width * 7 / 10, c->Height / 3);
                      return true;
                  }
              return false;
          } },
        { "analysekui.xml", [](Backdrop* owner) { return ShowKLineInPage(owner, "AnalyseKUI"); } },
        { "analysefullKui.xml", [](Backdrop* owner) { return ShowKLineInPage(owner, "AnalyseFullKUI", true); } },
        { "analysekui_kinds.xml", ShowKLineKinds },
        { "analyseklineui.xml",
          [](Backdrop* owner) {
              // 2330's day bars, its best five, trades and power minutes.
              return ShowSideScreenInPage(owner, "AnalyseKlineUI", "2330",
                                          [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
                  auto& screen = dynamic_cast<AnalyseKlineUI&>(shown);
                  FeedSampleTrades("2330", "TSE", 600, "660.00,540.00,600.00", 90, 1);
                  page.RefreshQuote();
                  PrepareTechSeries(center);
                  center.dailyKLine.key = page.CurrentCode();
                  screen.ReloadBars();
                  screen.Side().depth.SetDepth(SampleDepth(601, -1, 40), SampleDepth(602, 1, 30));
                  screen.RefreshTicks();
                  std::vector<PageframeLargePower> power;
                  for (int m = 0; m <= 200; ++m)
                      power.push_back({ "x", m * 60, int32_t(800 * std::sin(m * 0.05) + 300), int32_t(500 * std::cos(m * 0.09)),
                                        int32_t(200 * std::sin(m * 0.2)), int32_t(90 * std::sin(m * 0.5)) });
                  screen.powerMinutes = power;
                  screen.ComputePowerScales();
                  screen.BuildPowerHeaders();
              });
          } },
        { "analyseunlistedklineui.xml",
          [](Backdrop* owner) {
              // The emerging-board stock 7402: day bars, best five in lots, trades.
              return ShowSideScreenInPage(owner, "AnalyseUnlistedKlineUI", "7402",
                                          [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
                  auto& screen = dynamic_cast<AnalyseUnlistedKlineUI&>(shown);
                  FeedSampleTrades("7402", "ES", 35, "9999.99,0.00,35.00", 60, 1000);
                  page.RefreshQuote();
                  PrepareTechSeries(center);
                  center.dailyKLine.key = page.CurrentCode();
                  screen.ReloadBars();
                  screen.Side().depth.SetDepth(SampleDepth(35.45, -0.05, 2500), SampleDepth(35.5, 0.05, 1800));
                  screen.RefreshTicks();
              });
          } },
        { "analyseunlistedchartui.xml",
          [](Backdrop* owner) {
              // 7402's day to 14:30 with its pivots and the cursor at 11:10.
              return ShowSideScreenInPage(owner, "AnalyseUnlistedChartUI", "7402",
                                          [](ViewPageframeUI& page, CustomUI& shown, GameCenter&) {
                  auto& chart = dynamic_cast<AnalyseUnlistedChartUI&>(shown);
                  FeedSampleTrades("7402", "ES", 35, "9999.99,0.00,35.00", 60, 1000);
                  page.RefreshQuote();
                  chart.Update(0.01f);
                  chart.ticks.clear();
                  float price = 35, total = 0;
                  for (int m = 0; m <= 330; ++m) {
                      MinuteTick t;
                      price = std::round((price + 0.05f * std::round(1.6f * std::sin(m * 0.09f) + std::cos(m * 0.31f) - 0.2f)) * 20) / 20;
                      t.seconds = m * 60;
                      t.open = t.close = t.high = t.low = price;
                      t.volume = 1000 * (1 + (m * 37) % 17) + (m * 300) % 1000;
                      total += float(t.volume) * price;
                      t.totalVolume = (m + 1) * 9000;
                      t.avgPrice = 34.9f + 0.3f * std::sin(m * 0.02f);
                      char text[32];
                      std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
                      t.timeText = text;
                      chart.ticks.push_back(t);
                  }
                  chart.reloadPending = false;
                  chart.refPrice = 35;
                  chart.todayLinePrice = 35.2;
                  chart.pivotAH = 36.4f;
                  chart.pivotNH = 35.9f;
                  chart.pivotCDP = 35.3f;
                  chart.pivotNL = 34.8f;
                  chart.pivotAL = 34.2f;
                  chart.CdpButton()->Down = true;
                  chart.priceTop = 35 * 1.05;
                  chart.priceBottom = 35 * 0.95;
                  chart.chartWidth = float(chart.Control("RealTimePanel")->Width);
                  chart.Rescale();
                  chart.Side().depth.SetDepth(SampleDepth(35.45, -0.05, 2500), SampleDepth(35.5, 0.05, 1800));
                  chart.cursorMode = true;
                  chart.cursorIndex = 130;
                  chart.UpdateQuoteText();
              });
          } },
        { "viewunitui.xml", ShowSampleTiles },
        { "viewunitui-market.xml", ShowMarketTiles },
        { "viewchartui.xml", ShowChartCells },
        { "viewindependenttechui.xml",
          [](Backdrop* owner) {
              // The detached chart of 2330 at 5 minutes: candles over the
              // volume overlay.
              static GameCenter center(nullptr, nullptr);
              static Profile profile("");
              Profile::Current = &profile;
              if (!LoadMediaStockTable())
                  return false;
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              owner->SetVisible(false);
              auto* view = new ViewIndependentTechUI();
              if (!view->Create(false))
                  return false;
              view->SetStock("2330", 2);
              view->SetVisible(true);
              view->OnResize(DesignSize::Width, DesignSize::Height);
              PrepareTechSeries(center);
              view->RebuildBars();
              if (view->Stock()) {
                  view->Stock()->UpdateQuote();
                  view->UpdateDescription(*view->Stock());
              }
              return true;
          } },
        { "viewdetailui.xml", [](Backdrop* owner) { return ShowDetailShot(owner, DetailShot::Day); } },
        { "viewdetailui-macd.xml", [](Backdrop* owner) { return ShowDetailShot(owner, DetailShot::Macd); } },
        { "viewdetailui-kdj.xml", [](Backdrop* owner) { return ShowDetailShot(owner, DetailShot::Kdj); } },
        { "viewdetailui-minute.xml", [](Backdrop* owner) { return ShowDetailShot(owner, DetailShot::Minute); } },
        { "viewindependentdetailui.xml",
          [](Backdrop* owner) { return ShowDetailShot(owner, DetailShot::Detached); } },
        { "marketui.xml",
          [](Backdrop* owner) { return ShowMarketShot(owner, false); } },
        { "marketui-closed.xml",
          [](Backdrop* owner) { return ShowMarketShot(owner, true); } },
        { "marketindependentui.xml",
          [](Backdrop* owner) {
              // The detached overview at 900 x 600.
              static GameCenter center(nullptr, nullptr);
              center.isTradingDay = true;
              SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
              MainFrameUI::SetDataCenter(&center);
              owner->SetVisible(false);
              auto* view = new MarketIndependentUI();
              if (!view->Create(false))
                  return false;
              view->SetVisible(true);
              view->Resize(900, 600);
              marketsample::Fill(*view, center, false);
              return true;
          } },
        { "topstockui.xml", [](Backdrop* owner) { return ShowMarketListShot(owner, 0); } },
        { "contributionui.xml", [](Backdrop* owner) { return ShowMarketListShot(owner, 1); } },
        { "contributionui-otc.xml", [](Backdrop* owner) { return ShowMarketListShot(owner, 2); } },
        // The overview with the OTC row selected and its induction summary.
        { "marketzorvaui.xml", [](Backdrop* owner) { return ShowMarketInductionShot(owner, 1); } },
        { "marketquomui.xml",
          [](Backdrop* owner) {
              // 400 days with the cursor on an autumn day.
              return OpenMarketPageShot<MarketQuomUI>(owner, 6, false, [](MarketQuomUI& view, GameCenter& center, bool) {
                  listsample::FillQuomCenter(center, 400);
                  view.BuildSeries();
                  view.OnChartDoubleClick(nullptr, int32_t(view.BarWidth() * 70.5f), 10);
              });
          } },
        { "marketpageframeui.xml",
          [](Backdrop* owner) { return ShowMarketShot(owner, false); } },
        { "marketpageframeui-1.xml", [](Backdrop* owner) { return OpenMarketFrame(owner, 1) != nullptr; } },
        { "marketpageframeui-2.xml", [](Backdrop* owner) { return OpenMarketFrame(owner, 2) != nullptr; } },
        { "marketpageframeui-3.xml", [](Backdrop* owner) { return OpenMarketFrame(owner, 3) != nullptr; } },
        { "marketpageframeui-4.xml", [](Backdrop* owner) { return OpenMarketFrame(owner, 4, true) != nullptr; } },
        { "marketpageframeui-5.xml", [](Backdrop* owner) { return OpenMarketFrame(owner, 5) != nullptr; } },
        { "marketpageframeui-6.xml", [](Backdrop* owner) { return OpenMarketFrame(owner, 6) != nullptr; } },
        { "viewexponentui.xml",
          [](Backdrop* owner) {
              // The header with the after-hours TXF over the overview.
              static GameCenter center(nullptr, nullptr);
              center.isTradingDay = true;
              SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
              MainFrameUI::SetDataCenter(&center);
              MarketPageframeUI* market = OpenMarketFrame(owner, 0, true);
              auto* view = market ? dynamic_cast<MarketUI*>(market->Page(0)) : nullptr;
              if (view)
                  marketsample::Fill(*view, center, false);
              return view != nullptr;
          } },
        { "risefallpageframeui.xml",
          [](Backdrop* owner) {
              // The "-2%" band listed, the trend cursor at 10:05.
              return ShowMarketListPage<RiseFallPageframeUI>(
                  owner, "RiseFallPageframeUI",
                  [](GameCenter& center) { marketsample::FillBands(center, false, ListedSampleCodes(60)); },
                  [](RiseFallPageframeUI& page, GameCenter&) {
                      page.SetGroupName("down2");
                      page.BuildGroups();
                      page.Update(0.01f);
                      if (VisualComponent* trend = page.TrendPanel())
                          page.OnDoubleClickTrendPanel(trend, trend->Width * 65 / 270);
                  });
          } },
        { "volumepageframeui.xml",
          [](Backdrop* owner) {
              return ShowMarketListPage<VolumePageframeUI>(
                  owner, "VolumePageframeUI", [](GameCenter&) {},
                  [](VolumePageframeUI& page, GameCenter&) {
                      std::string body = "{\"stocks\":[";
                      int power = 98;
                      for (const std::string& code : ListedSampleCodes(24)) {
                          body += (power == 98 ? "" : ",") + std::string("{\"stockNo\":\"") + code +
                                  "\",\"power\":\"" + std::to_string(power) + "\"}";
                          power -= 3;
                      }
                      body += "]}";
                      if (ViewStockUI* list = page.GetStockList())
                          list->LoadVolumePower(body);
                  });
          } },
        { "marketcalendarui.xml",
          [](Backdrop* owner) {
              return ShowMarketListPage<MarketCalendarUI>(
                  owner, "MarketCalendarUI",
                  [](GameCenter& center) {
                      const std::vector<std::string> codes = ListedSampleCodes(40);
                      const char* texts[] = { "現金股利 2.5 元", "股東常會", "法人說明會", "營收公布", "除權交易" };
                      center.calendarByDate.Clear();
                      for (size_t i = 0; i < codes.size(); ++i) {
                          auto row = MakeRef<GameCenter::CalendarData>();
                          row->text1 = codes[i];
                          row->text2 = texts[i % 5];
                          const int day = 2 + int(i % 12);
                          row->text3 = PrintfText("202405%02d", day);
                          row->kind = int32_t(i % 5);
                          center.calendarByDate.Add(row);
                      }
                  },
                  [](MarketCalendarUI& page, GameCenter&) { page.Update(0.01f); });
          } },
        { "parameterpickui.xml", [](Backdrop* owner) { return ShowDialog<ParameterPickUI>(owner); } },
        { "trailingstopui.xml", [](Backdrop* owner) { return ShowDialog<TrailingStopUI>(owner); } },
        { "rowpickui.xml", [](Backdrop* owner) { return ShowDialog<RowPickUI>(owner); } },
        { "clipboardmenuui.xml",
          [](Backdrop*) {
              auto* menu = new ClipboardMenuUI();
              if (!menu->Create(false))
                  return false;
              menu->SetStyle(UI::TopMost, true);
              menu->LayoutButtons(ClipboardMenuUI::Paste | ClipboardMenuUI::Copy | ClipboardMenuUI::Cut);
              menu->PlaceAt(560, 200);
              menu->SetVisible(true);
              return true;
          } },
        { "editphotoui.xml",
          [](Backdrop* owner) {
              // A capture with an arrow, a box, a freehand ring and a note.
              static VCBitmapManager bitmaps;
              VCBitmapManager::SetCurrent(&bitmaps);
              const std::string file = iosFileSystem::Instance().DocumentsRoot() + "/sample_capture.png";
              if (!WriteSampleCapture(file, 1920, 1024))
                  return false;
              auto* editor = new EditPhotoUI();
              if (!editor->Create(false))
                  return false;
              owner->Children().Add(editor);
              editor->SetImage(file, "截圖標註");
              editor->SelectTool(EditPhotoUI::ToolArrow);
              editor->ShowModal(true);
              auto stroke = [editor](std::vector<std::pair<int, int>> path) {
                  editor->OnDrawPress(path[0].first, path[0].second);
                  for (size_t i = 1; i < path.size(); ++i)
                      editor->OnDrawMove(path[i].first, path[i].second);
                  editor->OnDrawRelease(path.back().first, path.back().second);
              };
              // A press in the middle of swatch i of the palette, of cell i of the weights.
              auto swatch = [editor](int i) {
                  const int b = editor->Controls().FindByName("FuncButton2")->GetComponent()->Width;
                  const int gap = int(b * 0.15f);
                  return gap + i * (b + gap) + b / 2;
              };
              auto weight = [editor](int i) {
                  const int h = editor->Controls().FindByName("WeightPanel")->GetComponent()->Height;
                  return i * h + h / 2;
              };
              editor->OnWeightPress(weight(0));
              stroke({ { 560, 520 }, { 760, 340 }, { 880, 250 } });
              editor->SelectTool(EditPhotoUI::ToolRect);
              editor->OnPalettePress(swatch(2)); // yellow
              editor->OnWeightPress(weight(2));
              stroke({ { 1180, 120 }, { 1500, 330 } });
              editor->SelectTool(EditPhotoUI::ToolFreehand);
              editor->OnPalettePress(swatch(4)); // light blue
              std::vector<std::pair<int, int>> ring;
              for (int a = 0; a <= 360; a += 10)
                  ring.emplace_back(360 + int(110 * std::cos(a * 3.14159 / 180)),
                                    560 + int(60 * std::sin(a * 3.14159 / 180)));
              stroke(ring);
              editor->SelectTool(EditPhotoUI::ToolText);
              if (auto* edit = dynamic_cast<VCEdit*>(editor->Controls().FindByName("TextEdit")->GetComponent())) {
                  edit->SetText("突破前高");
                  editor->Update(0);
                  editor->OnTextEditKey(VKey::Return);
              }
              editor->SelectTool(EditPhotoUI::ToolArrow);
              return true;
          } },
        { "searchui.xml",
          [](Backdrop* owner) {
              // As it opens: the member's recent picks under an empty input box.
              if (!LoadMediaStockTable())
                  return false;
              static Profile profile("");
              Profile::Current = &profile;
              profile.SearchHistory = { "2603", "3008", "2412", "2882", "2308", "2303", "2454", "2317", "2330" };
              return ShowDialog<SearchUI>(owner);
          } },
        { "optionlistui.xml",
          [](Backdrop* owner) {
              return ShowDialog<OptionListUI>(owner, [](OptionListUI* list) {
                  list->SetTitle("選擇自選股群組");
                  const char* groups[] = { "半導體", "金融股", "高股息", "電動車概念", "航運", "觀察名單" };
                  for (const char* g : groups)
                      list->AddItem(g, g, false);
              });
          } },
        { "marketbigkui.xml", [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kTseCode, 0, false); } },
        { "marketbigkui-fullk.xml",
          [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kTseCode, 1, false); } },
        { "marketbigkui-fullreal.xml",
          [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kTseCode, 2, false); } },
        { "marketbigkui-otc.xml",
          [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kOtcCode, 0, false); } },
        { "marketbigkui-otc-fullk.xml",
          [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kOtcCode, 1, false); } },
        { "marketbigkui-otc-fullreal.xml",
          [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kOtcCode, 2, false); } },
        { "marketbigkindependentui.xml",
          [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kTseCode, 0, true); } },
        // ---- report rows ----
        { "analysereportui.xml", [](Backdrop* owner) { return ShowReportPage(owner, 0); } },
        { "analysereportui-kind2.xml", [](Backdrop* owner) { return ShowReportPage(owner, 2); } },
        { "analysereportui-kind0.xml", [](Backdrop* owner) { return ShowReportSample(owner, "2330", 0, false); } },
        { "analysereportui-kind0-note.xml", [](Backdrop* owner) { return ShowReportSample(owner, "2330", 0, true); } },
        { "analysereportui-kind1.xml", [](Backdrop* owner) { return ShowReportSample(owner, "2330", 1, false); } },
        { "analysereportui-kind0-etf.xml", [](Backdrop* owner) { return ShowReportSample(owner, "0056", 0, false); } },
        { "analysereportui-kind1-etf.xml", [](Backdrop* owner) { return ShowReportSample(owner, "0056", 1, false); } },
        { "analysereportui-kind2-quarters.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 2, 0); } },
        { "analysereportui-kind2-trailing.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 2, 1); } },
        { "analysereportui-kind2-years.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 2, 2); } },
        { "analysereportui-kind4.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 4, 0); } },
        { "analysereportui-kind5-quarters.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 5, 0); } },
        { "analysereportui-kind5-trailing.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 5, 1); } },
        { "analysereportui-kind5-years.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 5, 2); } },
        { "analysereportui-kind6.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 6, 0); } },
        { "analysereportui-kind3.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 3, 0); } },
        { "analysereportui-kind7.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 7, 0); } },
        { "analysereportui-kind8.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 8, 0); } },
        { "analysereportui-kind8-sums.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 8, 1); } },
        { "analyseqmreportui.xml",
          [](Backdrop* owner) { return ShowReportQuarters(owner, 0, 0, "AnalyseQMReportUI"); } },
        // ---- end of report rows ----
        // ---- bigk rows ----
        { "marketbigkui-kind0.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 0, false, false); } },
        { "marketbigkui-kind1.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 1, false, false); } },
        { "marketbigkui-kind2.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 2, false, false); } },
        { "marketbigkui-kind3.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 3, false, false); } },
        { "marketbigkui-kind4.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 4, false, false); } },
        { "marketbigkui-kind5.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 5, false, false); } },
        { "marketbigkui-kind6.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 6, false, false); } },
        { "marketbigkui-kind7.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 7, false, false); } },
        { "marketbigkui-kind8.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 8, false, false); } },
        { "marketbigkui-kind9.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 9, false, false); } },
        { "marketbigkui-kind10.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 10, false, false); } },
        { "marketbigkui-cursor.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 0, true, false); } },
        { "marketbigkui-ticks.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 0, true, true); } },
        // ---- end of bigk rows ----
        // ---- txf rows ----
        { "marketfuturebigkui.xml", [](Backdrop* owner) { return ShowTxfBigK(owner, false, false, false); } },
        { "marketfuturebigkui-5min.xml", [](Backdrop* owner) { return ShowTxfBigK(owner, false, true, false); } },
        { "marketfutureafterhoursbigkui.xml", [](Backdrop* owner) { return ShowTxfBigK(owner, true, false, false); } },
        { "marketfutureafterhoursbigkui-5min.xml",
          [](Backdrop* owner) { return ShowTxfBigK(owner, true, true, false); } },
        { "marketfuturebigkindependentui.xml", [](Backdrop* owner) { return ShowTxfBigK(owner, false, false, true); } },
        { "marketfutureafterhoursbigkindependentui.xml",
          [](Backdrop* owner) { return ShowTxfBigK(owner, true, false, true); } },
        // ---- end of txf rows ----
        // ---- zw rows ----
        { "futuresui.xml", ShowFuturesList },
        { "zwfuturesui.xml", [](Backdrop* owner) { return ShowZwFutures(owner, false); } },
        { "zwfuturesui-type.xml", [](Backdrop* owner) { return ShowZwFutures(owner, true); } },
        // ---- end of zw rows ----
        // ---- price rows ----
        { "analysepriceui.xml", ShowPricePage },
        { "analysefluidui.xml", ShowFluidPage },
        // ---- end of price rows ----
        // ---- intraday rows ----
        { "analyserealtimechartui.xml",
          [](Backdrop* owner) { return ShowIntradayPage(owner, "AnalyseRealtimeChartUI", false, 0); } },
        { "analyserealtimechartui-full.xml",
          [](Backdrop* owner) { return ShowIntradayPage(owner, "AnalyseRealtimeChartUI", true, 0); } },
        { "analysechartui.xml", [](Backdrop* owner) { return ShowIntradayPage(owner, "AnalyseChartUI", false, 1); } },
        // ---- end of intraday rows ----
        // ---- margin rows ----
        { "analysemarginui.xml", [](Backdrop* owner) { return ShowMarginPage(owner, "AnalyseMarginUI", 0); } },
        { "analysemarginui-crosshair.xml",
          [](Backdrop* owner) { return ShowMarginPage(owner, "AnalyseMarginUI", 1); } },
        { "analysemarginui-all.xml", [](Backdrop* owner) { return ShowMarginPage(owner, "AnalyseMarginUI", 2); } },
        { "analysedaytradeui.xml", [](Backdrop* owner) { return ShowMarginPage(owner, "AnalyseDaytradeUI", 0); } },
        { "analysedaytradeui-crosshair.xml",
          [](Backdrop* owner) { return ShowMarginPage(owner, "AnalyseDaytradeUI", 1); } },
        { "analysedaytradeui-all.xml",
          [](Backdrop* owner) { return ShowMarginPage(owner, "AnalyseDaytradeUI", 2); } },
        // ---- end of margin rows ----
        // ---- fixes rows ----
        // ---- end of fixes rows ----
        // ---- chips rows ----
        { "AnalyseChipsUI.xml", [](Backdrop* owner) { return ShowChipsPage(owner, 0); } },
        { "AnalyseChipsUI-branch.xml", [](Backdrop* owner) { return ShowChipsPage(owner, 1); } },
        { "analyselegalui.xml", [](Backdrop* owner) { return ShowLegalPage(owner, 0); } },
        { "analyselegalui-week.xml", [](Backdrop* owner) { return ShowLegalPage(owner, 1); } },
        { "analyselegalui-month.xml", [](Backdrop* owner) { return ShowLegalPage(owner, 2); } },
        { "analyselegalui-crosshair.xml", [](Backdrop* owner) { return ShowLegalPage(owner, 3); } },
        { "analyselegalui-funds.xml", [](Backdrop* owner) { return ShowLegalPage(owner, 4); } },
        // ---- end of chips rows ----
        // ---- holders rows ----
        { "analysesupervisorui.xml", ShowSupervisorPage },
        // ---- end of holders rows ----
        // ---- toplegal rows ----
        { "ToplegalPageframeUI.xml", [](Backdrop* owner) { return ShowTopLegal(owner, 0, 1); } },
        { "toplegalui.xml", [](Backdrop* owner) { return ShowTopLegal(owner, 0, 1, 1); } },
        { "toplegalui-net.xml", [](Backdrop* owner) { return ShowTopLegal(owner, 0, 2); } },
        { "toplegalui-edition3.xml", [](Backdrop* owner) { return ShowTopLegal(owner, 3, 3); } },
        { "toplegalui-mainforce.xml", [](Backdrop* owner) { return ShowTopLegal(owner, 3, 4, 2); } },
        // ---- end of toplegal rows ----
        // ---- groups rows ----
        { "addstockui.xml", ShowAddStockGroups },
        { "addgroupui.xml", ShowAddGroupRefusal },
        { "groupeditui.xml", ShowGroupEditor },
        { "addstockbatchui.xml", ShowAddStockBatch },
        // ---- end of groups rows ----
        // ---- grid rows ----
        { "viewblockui.xml", [](Backdrop* o) { return ShowTileGrid(o, ViewBlockUI::ModeCharts, false); } },
        { "viewblockui-units.xml", [](Backdrop* o) { return ShowTileGrid(o, ViewBlockUI::ModeUnits, false); } },
        { "viewindependentblockui.xml",
          [](Backdrop* o) { return ShowTileGrid(o, ViewBlockUI::ModeUnits, true); } },
        // ---- end of grid rows ----
        // ---- mainforce rows ----
        { "analysemainforceui.xml", ShowMainforcePage },
        { "analysecalculateui.xml", ShowCalculatorPage },
        // ---- end of mainforce rows ----
        // ---- induction rows ----
        { "analyseinductionui.xml", [](Backdrop* owner) { return ShowInductionPage(owner, nullptr); } },
        { "analyseinductionui-cursor.xml",
          [](Backdrop* owner) {
              return ShowInductionPage(owner, [](AnalyseInductionUI& screen) {
                  screen.ApplySwitchStates("00111111");
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 41.5f), 80);
              });
          } },
        { "analyseinductionui-full.xml",
          [](Backdrop* owner) {
              return ShowInductionPage(owner, [](AnalyseInductionUI& screen) {
                  if (auto* full = dynamic_cast<VCButton*>(screen.Control("FullButton"))) {
                      full->Down = true;
                      screen.OnFullButton();
                  }
              });
          } },
        { "analyseinductionui-kdmacd.xml",
          [](Backdrop* owner) {
              return ShowInductionPage(owner, [](AnalyseInductionUI& screen) {
                  if (auto* list = dynamic_cast<VCListBox*>(screen.Control("FuncListBox"))) {
                      list->RowIndex = 1;
                      screen.SelectUpperPane(list);
                  }
                  screen.SelectLowerPane(2);
              });
          } },
        { "analyseinductionui-rules.xml",
          [](Backdrop* owner) {
              return ShowInductionPage(owner, [](AnalyseInductionUI& screen) {
                  screen.SelectListTab(screen.Control("FilterButton1"));
                  if (auto* list = dynamic_cast<VCListBox*>(screen.Control("GroupListBox"))) {
                      list->RowIndex = 0;
                      screen.OnGroupSelected();
                  }
              });
          } },
        // ---- end of induction rows ----
        // ---- strategy rows ----
        { "powerpageframeui.xml", ShowPowerPage },
        { "powerpageframeui-pool.xml", ShowPoolPage },
        // ---- end of strategy rows ----
        // ---- compare rows ----
        { "compareui.xml", [](Backdrop* o) { return ShowComparePage(o, false); } },
        { "compareui-search.xml", [](Backdrop* o) { return ShowComparePage(o, true); } },
        // ---- end of compare rows ----
        // ---- share rows ----
        { "analyseshareholderui.xml", [](Backdrop* o) { return ShowShareholderPage(o, 0); } },
        { "analyseshareholderui-holders.xml", [](Backdrop* o) { return ShowShareholderPage(o, 1); } },
        { "analyseshareholderui-directors.xml", [](Backdrop* o) { return ShowShareholderPage(o, 2); } },
        // ---- end of share rows ----
        // ---- tlchips rows ----
        { "toplegalchipsui.xml", ShowToplegalChips },
        { "toplegallayoutui.xml", ShowToplegalLayout },
        // ---- end of tlchips rows ----
        // ---- strat2 rows ----
        { "scoutpageframeui.xml", [](Backdrop* owner) { return ShowScoutPage(owner, false); } },
        { "scoutpageframeui-history.xml", [](Backdrop* owner) { return ShowScoutPage(owner, true); } },
        { "aipageframeui.xml", ShowRobotPage },
        // ---- end of strat2 rows ----
        // ---- filter rows ----
        { "filtereditui.xml", [](Backdrop* owner) { return ShowFilterEditor(owner, false); } },
        { "filtereditui-values.xml", [](Backdrop* owner) { return ShowFilterEditor(owner, true); } },
        // ---- end of filter rows ----
        // ---- voxa rows ----
        { "powervoxapageframeui.xml", [](Backdrop* o) { return ShowVoxaSentiment(o, "PowerVoxaPageframeUI", 0, 0); } },
        { "powervoxapageframeui-joker.xml",
          [](Backdrop* o) { return ShowVoxaSentiment(o, "PowerVoxaPageframeUI", 1, 1); } },
        { "powervoxapageframeui-marks.xml",
          [](Backdrop* o) { return ShowVoxaSentiment(o, "PowerVoxaPageframeUI", 2, 0); } },
        { "poolvoxapageframeui.xml", [](Backdrop* o) { return ShowVoxaSentiment(o, "PoolVoxaPageframeUI", 0, 1); } },
        { "conditionvoxapageframeui.xml", [](Backdrop* o) { return ShowVoxaConditions(o, 0); } },
        { "conditionvoxapageframeui-stocktable.xml", [](Backdrop* o) { return ShowVoxaConditions(o, 2); } },
        // ---- end of voxa rows ----
        // ---- voxachart rows ----
        { "analysevoxarealtimechartui.xml", [](Backdrop* owner) { return ShowVoxaRealtimePage(owner, 0); } },
        { "analysevoxarealtimechartui-triggers.xml", [](Backdrop* owner) { return ShowVoxaRealtimePage(owner, 1); } },
        { "analysevoxarealtimechartui-full.xml",
          [](Backdrop* owner) {
              return ShowVoxaRealtimePage(owner, 0, "AnalyseVoxaRealtimeChartUI",
                                          [](AnalyseVoxaRealtimeChartUI& chart) {
                                              if (auto* full = dynamic_cast<VCButton*>(chart.Control("FullButton")))
                                                  full->Down = true;
                                              chart.LayoutFullMode();
                                          });
          } },
        { "analysevoxarealtimechartui-netfunds.xml",
          [](Backdrop* owner) {
              return ShowVoxaRealtimePage(owner, 1, "AnalyseVoxaRealtimeChartUI",
                                          [](AnalyseVoxaRealtimeChartUI& chart) {
                                              chart.SelectFunctionTab(chart.Control("FuncButton1"));
                                          });
          } },
        { "funnelpickui.xml",
          [](Backdrop* owner) {
              return ShowVoxaRealtimePage(owner, 0, "AnalyseVoxaRealtimeChartUI",
                                          [](AnalyseVoxaRealtimeChartUI& chart) { chart.OnSettingButtonClick(); });
          } },
        { "analysevoxachartui.xml", [](Backdrop* owner) { return ShowVoxaRealtimePage(owner, 0, "AnalyseVoxaChartUI"); } },
        // ---- end of voxachart rows ----
        // ---- dup rows ----
        // ---- end of dup rows ----
        // ---- finance rows ----
        { "analysefinanceui-balance-quarter.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 0, 0, false); } },
        { "analysefinanceui-balance-annual.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 0, 1, false); } },
        { "analysefinanceui-income-quarter.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 1, 0, false); } },
        { "analysefinanceui-income-trailing.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 1, 1, false); } },
        { "analysefinanceui-income-annual.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 1, 2, true); } },
        { "analysefinanceui-cashflow-quarter.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 2, 0, false); } },
        { "analysefinanceui-cashflow-trailing.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 2, 1, false); } },
        { "analysefinanceui-cashflow-annual.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 2, 2, false); } },
        { "analysefinanceui-ratios-quarter.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 3, 0, false); } },
        { "analysefinanceui-ratios-trailing.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 3, 1, false); } },
        { "analysefinanceui-ratios-annual.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 3, 2, false); } },
        // ---- end of finance rows ----
        // ---- tactics rows ----
        // ---- end of tactics rows ----
        // ---- voxadraw rows ----
        // ---- end of voxadraw rows ----
        // ---- voxaind rows ----
        { "analysevoxainductionui.xml",
          [](Backdrop* owner) {
              return ShowVoxaInduction(owner, false, [](AnalyseVoxaInductionUI& screen) {
                  screen.OnFilterButton(screen.FilterButton(1));
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 41.5f), 80);
              });
          } },
        { "analysevoxainductionminiui.xml",
          [](Backdrop* owner) {
              return ShowVoxaInduction(owner, true, [](AnalyseVoxaInductionUI& screen) {
                  screen.OnFilterButton(screen.FilterButton(1));
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 20.5f), 80);
              });
          } },
        // ---- end of voxaind rows ----
        // ---- voxawave rows ----
        { "analysevoxawavebandui.xml", ShowVoxaWavebandPage },
        // ---- end of voxawave rows ----
        // ---- voxacomb rows ----
        { "conbinepageframeui.xml", [](Backdrop* owner) { return ShowConbinePage(owner, 0); } },
        { "conbinepageframeui-edit.xml", [](Backdrop* owner) { return ShowConbinePage(owner, 1); } },
        { "conbinepageframeui-editor.xml", [](Backdrop* owner) { return ShowConbinePage(owner, 2); } },
        { "conbinevoxapageframeui.xml", [](Backdrop* owner) { return ShowConbineVoxaPage(owner, 0); } },
        { "conbinevoxapageframeui-managing.xml", [](Backdrop* owner) { return ShowConbineVoxaPage(owner, 1); } },
        { "conbinevoxapageframeui-editor.xml", [](Backdrop* owner) { return ShowConbineVoxaPage(owner, 2); } },
        // ---- end of voxacomb rows ----
        // ---- pleninduction rows ----
        { "analysepleninductionui.xml",
          [](Backdrop* owner) { return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", nullptr); } },
        { "analysepleninductionui-panels.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  screen.SelectViewMode(screen.filterButtons[1]);
                  FillPlenMinuteSample(screen);
              });
          } },
        { "analysepleninductionui-overlays.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  for (VCCheckBox* box : screen.bitCheckBoxes)
                      box->Checked = true;
                  // Two trade points of the window, then the flags on their bars.
                  const size_t n = screen.bars.size();
                  for (size_t back : { size_t(12), size_t(33) }) {
                      PlenTradePoint point;
                      point.date = screen.bars[n - back].dateText2;
                      point.direction = back == 12 ? "l" : "s";
                      screen.shownPoints.push_back(point);
                  }
                  screen.BuildBarArray();
                  screen.crosshairShown = true;
                  screen.cursorBarOffset = 44;
                  screen.SelectCursorBar();
                  // KD above and RSI below.
                  screen.upperIndicatorKind = 6;
                  screen.funcSelectButton->Caption = screen.funcListBox->Items[6];
                  screen.SelectFuncButton(screen.funcButtons[8]);
              });
          } },
        { "analysepleninductionui-signal.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  screen.upperIndicatorKind = 4;
                  screen.funcSelectButton->Caption = screen.funcListBox->Items[4];
                  screen.SelectFuncButton(screen.funcButtons[14]);
              });
          } },
        { "analysepleninductionminiui.xml",
          [](Backdrop* owner) { return ShowPlenInductionPage(owner, "AnalysePlenInductionMiniUI", nullptr); } },
        { "analysepleninductionui-signals.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI",
                                           [](AnalysePlenInductionUI& screen) { FillPlenSignalSample(screen); });
          } },
        { "analysepleninductionui-strategies.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  FillPlenSignalSample(screen);
                  screen.SelectLogButton(screen.logButtons[1]);
                  screen.OnStrategyButton();
              });
          } },
        { "analysepleninductionui-periods.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  screen.SelectViewMode(screen.filterButtons[1]);
                  FillPlenMinuteSample(screen);
                  screen.OnSelectMainButton(screen.selectMainButtons[1]);
              });
          } },
        // ---- end of pleninduction rows ----
        // ---- plenchart rows ----
        { "analyseplenkamaui.xml", [](Backdrop* owner) { return ShowPlenKamaPage(owner, false); } },
        { "analyseplenkamaui-nostock.xml", [](Backdrop* owner) { return ShowPlenKamaPage(owner, true); } },
        // ---- end of plenchart rows ----
        // ---- quomira rows ----
        { "analyseqminductionui.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "2330", 0, 0, -1); } },
        { "analyseqminductionui-strategy.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "2330", 0, 1, -1); } },
        { "analyseqminductionui-loss.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "2317", 1, 0, -1); } },
        { "analyseqminductionui-short.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "2881", 2, 0, -1); } },
        { "analyseqminductionui-nodata.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "1101", -1, 0, -1); } },
        { "analyseqminductionminiui.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "2330", 0, 0, 0); } },
        { "analyseqminductionminiui-state.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "2330", 0, 0, 1); } },
        // ---- end of quomira rows ----
        // ---- cbond rows ----
        { "convertibleui.xml", [](Backdrop* owner) { return ShowBondPage(owner, 0); } },
        { "convertibleui-parity.xml", [](Backdrop* owner) { return ShowBondPage(owner, 1); } },
        { "convertibleui-stocklist.xml", [](Backdrop* owner) { return ShowBondPage(owner, 2); } },
        { "convertibleui-search.xml", [](Backdrop* owner) { return ShowBondPage(owner, 3); } },
        { "convertibleui-empty.xml", [](Backdrop* owner) { return ShowBondPage(owner, 4); } },
        { "convertiblebeforeui-tab0.xml", [](Backdrop* owner) { return ShowBondStrategyList(owner, "ConvertibleBondBeforeUI", 0, 0); } },
        { "convertiblebeforeui-tab1.xml", [](Backdrop* owner) { return ShowBondStrategyList(owner, "ConvertibleBondBeforeUI", 1, 0); } },
        { "convertiblebeforeui-tab2.xml", [](Backdrop* owner) { return ShowBondStrategyList(owner, "ConvertibleBondBeforeUI", 2, 0); } },
        { "convertibleafterui-tab0.xml", [](Backdrop* owner) { return ShowBondStrategyList(owner, "ConvertibleBondAfterUI", 0, 0); } },
        { "convertibleafterui-tab1.xml", [](Backdrop* owner) { return ShowBondStrategyList(owner, "ConvertibleBondAfterUI", 1, 0); } },
        { "convertibleasui-tab0.xml", [](Backdrop* owner) { return ShowBondStrategyList(owner, "ConvertibleBondASUI", 0, 0); } },
        { "convertibleasui-tab1.xml", [](Backdrop* owner) { return ShowBondStrategyList(owner, "ConvertibleBondASUI", 1, 0); } },
        { "convertibleasui-tab2.xml", [](Backdrop* owner) { return ShowBondStrategyList(owner, "ConvertibleBondASUI", 2, 0); } },
        { "convertibleasui-tab3.xml", [](Backdrop* owner) { return ShowBondStrategyList(owner, "ConvertibleBondASUI", 3, 0); } },
        { "convertibleasui-tab4.xml", [](Backdrop* owner) { return ShowBondStrategyList(owner, "ConvertibleBondASUI", 4, 0); } },
        { "convertiblebeforeui-stocklist.xml", [](Backdrop* owner) { return ShowBondStrategyList(owner, "ConvertibleBondBeforeUI", 0, 1); } },
        { "powercbpageframeui.xml", [](Backdrop* owner) { return ShowPowerCBFrame(owner); } },
        // ---- end of cbond rows ----
        // ---- industry rows ----
        { "industrypageframeui.xml", [](Backdrop* o) { return ShowIndustryPage(o, false, 0, 0, nullptr); } },
        { "industrypageframeui-sub-5day.xml", [](Backdrop* o) { return ShowIndustryPage(o, true, 2, 0, nullptr); } },
        { "industrypageframeui-concepts.xml", [](Backdrop* o) { return ShowIndustryPage(o, false, 0, 1, "電"); } },
        { "industrypageframeui-groups.xml", [](Backdrop* o) { return ShowIndustryPage(o, false, 0, 2, nullptr); } },
        { "industrylistui.xml", [](Backdrop* o) { return ShowIndustryList(o, 0); } },
        { "industrylistui-5day.xml", [](Backdrop* o) { return ShowIndustryList(o, 2); } },
        // ---- end of industry rows ----
        // ---- plenrt rows ----
        { "analyseplenrealtimechartui.xml", [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 0); } },
        { "analyseplenrealtimechartui-ratio.xml", [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 1); } },
        { "analyseplenrealtimechartui-netfunds.xml", [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 2); } },
        { "analyseplenrealtimechartui-full.xml", [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 3); } },
        { "analyseplenrealtimechartui-nominutes.xml", [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 4); } },
        // ---- end of plenrt rows ----
        // ---- plenpages rows ----
        { "powerplenpageframeui.xml", [](Backdrop* o) { return ShowPlenStrategyPage(o, 1); } },
        { "powerplenpageframeui-feed.xml", [](Backdrop* o) { return ShowPlenStrategyPage(o, 0); } },
        { "powerplenpageframeui-disposal.xml", [](Backdrop* o) { return ShowPlenStrategyPage(o, 2); } },
        { "treasurepageframeui.xml", [](Backdrop* o) { return ShowTreasurePage(o, 1); } },
        { "treasurepageframeui-list2.xml", [](Backdrop* o) { return ShowTreasurePage(o, 2); } },
        { "treasurepageframeui-history.xml", [](Backdrop* o) { return ShowTreasurePage(o, 7); } },
        { "analyseplenscoutui.xml", ShowPlenScoutPage },
        // ---- end of plenpages rows ----
        // ---- quomira2 rows ----
        { "analyseqminductionminiui-tips.xml", [](Backdrop* o) { return ShowQuomiraTips(o, "2330", 0); } },
        { "analyseqminductionminiui-tips-loss.xml", [](Backdrop* o) { return ShowQuomiraTips(o, "2317", 1); } },
        { "analyseqminductionui-etf.xml", [](Backdrop* o) { return ShowQuomiraEtf(o, "0050", true); } },
        { "analyseqminductionui-etf-noindustry.xml", [](Backdrop* o) { return ShowQuomiraEtf(o, "00878", false); } },
        // ---- end of quomira2 rows ----
        // ---- qmpages rows ----
        { "powerqmpageframeui.xml", [](Backdrop* o) { return ShowQMPage(o, "PowerQMPageframeUI", 2); } },
        { "powerqmfilterpageframeui.xml",
          [](Backdrop* o) { return ShowQMPage(o, "PowerQMFilterPageframeUI", 1); } },
        { "powerqmfivepageframeui.xml", [](Backdrop* o) { return ShowQMPage(o, "PowerQMFivePageframeUI", 0); } },
        // ---- end of qmpages rows ----
        // ---- kortiva rows ----
        { "analysekvinductionui.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  screen.OnKindButtonClick(screen.KindButton(4));
                  for (int32_t i : { 1, 2, 3, 4, 5 })
                      screen.LineSwitch(i)->Checked = true;
                  screen.ApplyLineSwitches();
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 41.5f), 80);
              });
          } },
        { "analysekvinductionminiui.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, true, [](AnalyseKVInductionUI& screen) {
                  screen.OnKindButtonClick(screen.KindButton(7));
              });
          } },
        // ---- end of kortiva rows ----
        // ---- bondlect rows ----
        { "convertiblezwui.xml", [](Backdrop* o) { return ShowLecturerList(o, "ConvertibleBondZWUI", 0, -1, false); } },
        { "convertiblezwui-premium.xml", [](Backdrop* o) { return ShowLecturerList(o, "ConvertibleBondZWUI", 0, 8, false); } },
        { "convertiblezwstgui-tab0.xml", [](Backdrop* o) { return ShowLecturerList(o, "ConvertibleBondZWStgUI", 0, -1, false); } },
        { "convertiblezwstgui-tab1.xml", [](Backdrop* o) { return ShowLecturerList(o, "ConvertibleBondZWStgUI", 1, -1, false); } },
        { "convertiblezwstgui-tab2.xml", [](Backdrop* o) { return ShowLecturerList(o, "ConvertibleBondZWStgUI", 2, -1, false); } },
        { "convertiblezwstgui-tab2-all.xml", [](Backdrop* o) { return ShowLecturerList(o, "ConvertibleBondZWStgUI", 2, -1, true); } },
        { "convertiblezwstgui-tab3.xml", [](Backdrop* o) { return ShowLecturerList(o, "ConvertibleBondZWStgUI", 3, -1, false); } },
        { "convertiblezwstgui-tab4.xml", [](Backdrop* o) { return ShowLecturerList(o, "ConvertibleBondZWStgUI", 4, -1, false); } },
        { "convertiblezwstgui-tab5.xml", [](Backdrop* o) { return ShowLecturerList(o, "ConvertibleBondZWStgUI", 5, -1, false); } },
        { "convertiblezwstgui-tab6.xml", [](Backdrop* o) { return ShowLecturerList(o, "ConvertibleBondZWStgUI", 6, -1, false); } },
        // ---- end of bondlect rows ----
        // ---- broker rows ----
        { "brokerpageframeui.xml", [](Backdrop* o) { return ShowBrokerPage(o); } },
        { "brokersearchui.xml", [](Backdrop* o) { return ShowBrokerSearch(o, false); } },
        { "brokersearchui-history.xml", [](Backdrop* o) { return ShowBrokerSearch(o, true); } },
        // ---- end of broker rows ----
        // ---- account2 rows ----
        { "registerui.xml", ShowRegister },
        { "verifyui.xml",
          [](Backdrop* owner) {
              return ShowDialog<VerifyUI>(owner, [](VerifyUI* dialog) {
                  dialog->SetPhone("0987654321");
                  SetEditText(dialog, "OtpCodeEdit", "654321");
              });
          } },
        { "resetpasswordui.xml",
          [](Backdrop* owner) {
              return ShowDialog<ResetPasswordUI>(
                  owner, [](ResetPasswordUI* dialog) { SetEditText(dialog, "NameEdit", "member@example.com"); });
          } },
        { "mailui.xml", ShowMail },
        { "settingpageframeui.xml", [](Backdrop* o) { return ShowSettings(o, 2, 0); } },
        { "accountui.xml", [](Backdrop* o) { return ShowSettings(o, 2, 1); } },
        { "accountui-edition6.xml", [](Backdrop* o) { return ShowSettings(o, 6, 1); } },
        { "settingmailui.xml", [](Backdrop* o) { return ShowSettings(o, 2, 2); } },
        { "updatelogui.xml", [](Backdrop* o) { return ShowSettings(o, 2, 3); } },
        // ---- end of account2 rows ----
        // ---- bondind rows ----
        // ---- end of bondind rows ----
        // ---- etf rows ----
        { "etfpageframeui.xml", [](Backdrop* o) { return ShowEtfPage(o, 0, 0, true, false); } },
        { "etfpageframeui-changes.xml", [](Backdrop* o) { return ShowEtfPage(o, 0, 1, true, false); } },
        { "etfpageframeui-funds.xml", [](Backdrop* o) { return ShowEtfPage(o, 1, 0, true, false); } },
        { "etfpageframeui-holdings.xml", [](Backdrop* o) { return ShowEtfPage(o, 2, 0, true, false); } },
        { "etfpageframeui-noindustry.xml", [](Backdrop* o) { return ShowEtfPage(o, 3, 0, false, false); } },
        { "etfpageframeui-help.xml", [](Backdrop* o) { return ShowEtfPage(o, 0, 0, true, true); } },
        // ---- end of etf rows ----
        // ---- information rows ----
        { "analysecalendarui.xml", ShowCalendarPage },
        { "newsui.xml", ShowNewsPage },
        // ---- end of information rows ----
        // ---- trading rows ----
        { "TransactionUI.xml", [](Backdrop* o) { return ShowTrading(o, 0); } },
        { "transactionorderui.xml", [](Backdrop* o) { return ShowTrading(o, 1); } },
        { "transactiondeleteui.xml", [](Backdrop* o) { return ShowTrading(o, 2); } },
        { "transactioneditui.xml", [](Backdrop* o) { return ShowTrading(o, 3); } },
        // ---- end of trading rows ----
        // ---- qmfluid rows ----
        { "analyseqmfluidui.xml", [](Backdrop* o) { return ShowQMFluid(o, "2330", 1, false, false); } },
        { "analyseqmfluidui-3years-cursor.xml", [](Backdrop* o) { return ShowQMFluid(o, "2330", 3, true, false); } },
        { "analyseqmfluidui-etf.xml", [](Backdrop* o) { return ShowQMFluid(o, "0050", 1, true, false); } },
        { "analyseqmfluidui-nodata.xml", [](Backdrop* o) { return ShowQMFluid(o, "2330", 1, false, true); } },
        // ---- end of qmfluid rows ----
        // ---- kortiva2 rows ----
        { "powerkvpageframeui.xml", [](Backdrop* o) { return ShowKortivaPage(o, "PowerKVPageframeUI", 0, 2); } },
        { "powerkvpageframeui-bearish.xml",
          [](Backdrop* o) { return ShowKortivaPage(o, "PowerKVPageframeUI", 1, 1); } },
        { "powerkvviewpageframeui.xml",
          [](Backdrop* o) { return ShowKortivaPage(o, "PowerKVViewPageframeUI", 0, 0); } },
        // A bar selected with the turning-point line and the 20-bar average,
        // the nine kinds over three pictures.
        { "analysekvinductionui-kinds-a.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  for (int32_t i : { 0, 3, 4, 5 })
                      screen.LineSwitch(i)->Checked = true;
                  screen.ApplyLineSwitches();
                  screen.upperKind = 0;
                  screen.OnKindButtonClick(screen.KindButton(1));
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 30.5f), 80);
              });
          } },
        { "analysekvinductionui-kinds-b.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  screen.upperKind = 2;
                  screen.OnKindButtonClick(screen.KindButton(3));
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 50.5f), 80);
              });
          } },
        { "analysekvinductionui-kinds-c.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  screen.upperKind = 5;
                  screen.OnKindButtonClick(screen.KindButton(6));
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 20.5f), 80);
              });
          } },
        { "analysekvinductionui-kinds-d.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  screen.upperKind = 7;
                  screen.OnKindButtonClick(screen.KindButton(8));
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 58.5f), 80);
              });
          } },
        { "analysekvinductionui-full.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  screen.LineSwitch(0)->Checked = true;
                  screen.ApplyLineSwitches();
                  screen.OnFullChartClick();
              });
          } },
        { "analysekvinductionui-filtered.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  screen.SelectHistoryFilter(FindControl(screen, "FilterButton1"));
              });
          } },
        // ---- end of kortiva2 rows ----
        // ---- plenchart2 rows ----
        { "analyseplenchartui.xml", [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 0, "AnalysePlenChartUI"); } },
        { "analyseplenchartui-ratio.xml",
          [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 1, "AnalysePlenChartUI"); } },
        // ---- end of plenchart2 rows ----
        // ---- bondind2 rows ----
        { "analysecbinductionui.xml",
          [](Backdrop* owner) { return ShowBondInduction(owner, false, true, nullptr); } },
        { "analysecbinductionui-full.xml",
          [](Backdrop* owner) {
              return ShowBondInduction(owner, false, false, [](AnalyseCBInductionUI& screen) {
                  screen.OnChartDoubleClick(int32_t(screen.barSpacing * 41.5f), 60);
              });
          } },
        { "analysecbinductionminiui.xml",
          [](Backdrop* owner) { return ShowBondInduction(owner, true, true, nullptr); } },
        // ---- end of bondind2 rows ----
        // ---- information2 rows ----
        { "informationui.xml", [](Backdrop* owner) { return ShowInformationPage(owner, false); } },
        { "informationui-video.xml", [](Backdrop* owner) { return ShowInformationPage(owner, true); } },
        { "informationfocusui.xml", ShowInformationFocus },
        { "informationdailyui.xml", ShowDailyInformation },
        { "analysedailyui.xml", ShowAnalyseDaily },
        // ---- end of information2 rows ----
        // ---- photo rows ----
        { "editphotoui-zoomed.xml", ShowZoomedPhotoEditor },
        // ---- end of photo rows ----
        // ---- voxaind2 rows ----
        { "analysevoxainductionui-signal.xml",
          [](Backdrop* owner) { return ShowVoxaInductionPainted(owner, false, false, 52.5f); } },
        { "analysevoxainductionui-full.xml",
          [](Backdrop* owner) { return ShowVoxaInductionPainted(owner, false, true, 30.5f); } },
        { "analysevoxainductionminiui-signal.xml",
          [](Backdrop* owner) { return ShowVoxaInductionPainted(owner, true, false, 27.5f); } },
        // ---- end of voxaind2 rows ----
        // ---- plenind2 rows ----
        // The crosshair's title and legends over the comparison bars (kind 3)
        // and the net dealers' bars with their hedging line (kind 12).
        { "analysepleninductionui-legends.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  screen.checkBoxes[1]->Checked = true;
                  screen.crosshairShown = true;
                  screen.cursorBarOffset = 50;
                  screen.SelectCursorBar();
                  screen.upperIndicatorKind = 3;
                  screen.funcSelectButton->Caption = screen.funcListBox->Items[3];
                  screen.SelectFuncButton(screen.funcButtons[12]);
              });
          } },
        // Breakout boxes (kind 14) over the bias line (kind 13), and the
        // three lower panels of daily bars with RSI, volume and KD.
        { "analysepleninductionui-boxes.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  screen.upperIndicatorKind = 14;
                  screen.funcSelectButton->Caption = screen.funcListBox->Items[14];
                  screen.SelectFuncButton(screen.funcButtons[13]);
                  screen.SelectViewMode(screen.filterButtons[1]);
                  // Daily bars in all three, as the member picks them: RSI, volume, KD.
                  const int32_t kinds[AnalysePlenInductionUI::kLowerPanels] = { 3, 1, 2 };
                  for (int32_t panel = 0; panel < AnalysePlenInductionUI::kLowerPanels; ++panel) {
                      screen.openMainList = screen.openSubList = panel;
                      screen.listBoxes[0]->RowIndex = AnalysePlenInductionUI::kDaily;
                      screen.OnPanelListPressed(screen.listBoxes[0]);
                      screen.listBoxes[1]->RowIndex = kinds[panel];
                      screen.OnPanelListPressed(screen.listBoxes[1]);
                  }
              });
          } },
        // ---- end of plenind2 rows ----
        // ---- mktind rows ----
        { "marketinductionui.xml", [](Backdrop* owner) { return ShowMarketInductionShot(owner, 0); } },
        { "markettxfinductionui.xml", [](Backdrop* owner) { return ShowMarketInductionShot(owner, 2); } },
        { "analyseinductionminiui.xml", [](Backdrop* owner) { return ShowInductionMiniPage(owner); } },
        // ---- end of mktind rows ----
        // ---- cbui rows ----
        { "analysecbui.xml", [](Backdrop* owner) { return ShowBondAnalysis(owner, false, false); } },
        { "analysecbui-cross.xml", [](Backdrop* owner) { return ShowBondAnalysisCrosshair(owner); } },
        { "analysecbui-kinds1-2.xml", [](Backdrop* owner) { return ShowBondAnalysisKinds(owner, 1, 2); } },
        { "analysecbui-kinds3-4.xml", [](Backdrop* owner) { return ShowBondAnalysisKinds(owner, 3, 4); } },
        { "analysecbui-kinds5-6.xml", [](Backdrop* owner) { return ShowBondAnalysisKinds(owner, 5, 6); } },
        { "analysecbui-kinds7-8.xml", [](Backdrop* owner) { return ShowBondAnalysisKinds(owner, 7, 8); } },
        { "analysecbui-kinds9-10.xml", [](Backdrop* owner) { return ShowBondAnalysisKinds(owner, 9, 10); } },
        { "analysecbui-kinds11-12.xml", [](Backdrop* owner) { return ShowBondAnalysisKinds(owner, 11, 12); } },
        { "analysecbui-kinds13-14.xml", [](Backdrop* owner) { return ShowBondAnalysisKinds(owner, 13, 14); } },
        { "analysecbui-lecturer.xml", [](Backdrop* owner) { return ShowBondAnalysis(owner, false, true); } },
        { "analysecbminiui.xml", [](Backdrop* owner) { return ShowBondAnalysis(owner, true, false); } },
        // ---- end of cbui rows ----
        // ---- cbchart rows ----
        // ---- end of cbchart rows ----
        // ---- bondind3 rows ----
        { "analysecbinductionui-kinds2-3.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 2, 3); } },
        { "analysecbinductionui-kinds4-5.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 4, 5); } },
        { "analysecbinductionui-kinds6-7.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 6, 7); } },
        { "analysecbinductionui-kinds8-9.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 8, 9); } },
        { "analysecbinductionui-kinds10-11.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 10, 11); } },
        { "analysecbinductionui-kinds12-13.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 12, 13); } },
        { "analysecbinductionui-kinds14-1.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 14, 1); } },
        // ---- end of bondind3 rows ----
    };
    return shots;
}

bool Wanted(const char* layout, int argc, char** argv)
{
    if (argc <= 2)
        return true;
    for (int i = 2; i < argc; ++i)
        if (std::string(argv[i]) == layout)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshots OUT_DIR [LAYOUT...]\n");
        return 2;
    }
    const std::string out = argv[1];
    GLTestContext* ctx = GLTestContext::Get(DesignSize::Width, DesignSize::Height);
    if (!ctx) {
        std::fprintf(stderr, "screenshots: no GL context: %s\n", GLTestContext::Error().c_str());
        return 1;
    }
    iosFileSystem::Init(out, VC_MEDIA_DIR, true);
    if (!LoadMediaStringTable())
        std::fprintf(stderr, "screenshots: string.txt did not load\n");
    ChooseLanguage("zh", "TW"); // as the program does: the language and the chart colours in it

    auto display = std::make_unique<glesDisplay>();
    if (!display->Init())
        return 1;
    display->SetSurfaceSize(ctx->Width(), ctx->Height());
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    display->AddFont(ShapeFontIOS::Create());
    CurrentDisplay = display.get();

    int failed = 0;
    for (const Shot& shot : Shots()) {
        if (!Wanted(shot.layout, argc, argv))
            continue;
        ClockSourceScope clock(GetClockSource()); // a shot's fixed clock ends with it
        CustomUIManager manager;
        UIManager::SetCurrent(&manager);
        manager.Resize(ctx->Width(), ctx->Height());
        auto* owner = new Backdrop();
        bool ok = owner->Create(true) && shot.show(owner);
        for (int frame = 0; ok && frame < 40; ++frame) {
            display->Clear(0xFF000000);
            display->BeginFrame();
            manager.Update(0.05f);
            manager.Draw();
            display->EndFrame();
        }
        std::string name = shot.layout;
        name = name.substr(0, name.rfind('.'));
        const std::string path = out + "/" + name + ".png";
        if (ok) {
            // The window is opaque: the picture keeps colour only.
            std::vector<uint8_t> rgba = ctx->ReadRect(0, 0, ctx->Width(), ctx->Height());
            std::vector<uint8_t> rgb;
            rgb.reserve(rgba.size() / 4 * 3);
            for (size_t i = 0; i + 3 < rgba.size(); i += 4)
                rgb.insert(rgb.end(), { rgba[i], rgba[i + 1], rgba[i + 2] });
            ok = SavePNGFile(path, ctx->Width(), ctx->Height(), 3, ctx->Width() * 3, rgb.data(), false);
        }
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
        failed += ok ? 0 : 1;
        UIManager::SetCurrent(nullptr);
    }
    CurrentDisplay = nullptr;
    return failed ? 1 : 0;
}
