// Pictures of the market overview, its lists and its pages.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObject.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/ContributionUI.h"
#include "screens/market/MarketCalendarUI.h"
#include "screens/market/MarketIndependentUI.h"
#include "screens/market/MarketListsSample.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/market/MarketQuomUI.h"
#include "screens/market/MarketSample.h"
#include "screens/market/RiseFallPageframeUI.h"
#include "screens/market/TopStockUI.h"
#include "screens/market/ViewExponentUI.h"
#include "screens/market/VolumePageframeUI.h"
#include "screens/marketkline/MarketBigKUI.h"
#include "screens/stocklist/ViewStockUI.h"
#include "support/MediaTables.h"
#include "ui/ControlBinding.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shots {

namespace {

// The first `count` listed four-digit codes of the shipped stock table.
std::vector<std::string> ListedSampleCodes(size_t count)
{
    // The result may be shorter than asked for when the table runs out, and a count of 0 gives an
    // empty list.
    std::vector<std::string> codes;
    // Next() is given no row, so the place in the walk is kept outside this loop. Starting another
    // walk of the table inside the body would disturb it.
    for (BasePreset* row = StockPreset::Table().First(nullptr); row && codes.size() < count;
         row = StockPreset::Table().Next()) {
        // Rows of another type are skipped, as are those whose IsListed is neither 1 nor 2.
        auto* stock = dynamic_cast<StockPreset*>(row);
        if (stock && (stock->IsListed == 1 || stock->IsListed == 2) && stock->StockNo.size() == 4)
            codes.push_back(stock->StockNo);
    }
    return codes;
}

// The market overview as the market page of the main frame, during the
// session (10:30) or after the close (14:00).
bool ShowMarketShot(Backdrop* owner, bool closed)
{
    // The callback gets the session state back as `late`, so the sample data matches the time the
    // page was opened for.
    return OpenMarketPageShot<MarketUI>(owner, 0, closed, [](MarketUI& view, GameCenter& center, bool late) {
        marketsample::Fill(view, center, late);
    });
}

// The overview's modal lists over the market page: the top stocks, or the
// contributions of the TSE (sorted by points) or the OTC market.
class ShotContributionUI : public ContributionUI {
public:
    // Stands in for a real subscription by setting the ids directly. They must equal the strings
    // ShowMarketListShot publishes and loads under. The ids are members of the base class, which
    // is why a derived class sets them.
    void Subscribed()
    {
        m_ids[MarketTse] = "sub-c1";
        m_ids[MarketOtc] = "sub-c2";
    }
};

// `which` chooses the list: 0 opens the top stocks, 1 the contributions with a sort button
// pressed, and any other value the contributions switched to the second market.
bool ShowMarketListShot(Backdrop* owner, int which)
{
    // The table is needed for the stocks in the lists, so a failed load ends the shot before a
    // window is opened.
    if (!LoadMediaStockTable())
        return false;
    // Static locals can be used by the makers below without a capture, and they remain valid when
    // a maker or the fill callback runs later.
    static TopStockUI* topStocks = nullptr;
    static ShotContributionUI* contributions = nullptr;
    // The maker keeps a pointer to the new screen as well as returning it, because the shot has to
    // reach the screen after the overview has opened it.
    MarketUI::SetTopStockMaker([]() -> CustomUI* { return topStocks = new TopStockUI(); },
                               [](CustomUI* child, const std::vector<std::string>& symbols) {
                                   if (auto* list = dynamic_cast<TopStockUI*>(child))
                                       list->SetSymbols(symbols);
                               });
    MarketUI::SetContributionMaker([]() -> CustomUI* { return contributions = new ShotContributionUI(); });
    return OpenMarketPageShot<MarketUI>(owner, 0, false, [which](MarketUI& view, GameCenter& center, bool) {
        marketsample::Fill(view, center, false);
        if (which == 0) {
            // The quotes go in before the list opens, so its rows have prices to show.
            listsample::FeedQuotes(listsample::Stocks().size());
            // The button's handler is called directly with no sender. It is expected to run the
            // maker, and the pointer test below covers the case where no screen was made.
            view.OnTop50Button(nullptr);
            if (topStocks) {
                // Every row is refreshed before the layout, so that the rows are arranged with
                // their final values.
                for (TopStockRow& row : topStocks->MutableRows())
                    topStocks->RefreshRow(row);
                topStocks->LayoutRows();
            }
            return;
        }
        view.OnViewContribButton(nullptr);
        if (!contributions)
            return;
        // The order is fixed: the screen gets its ids, the sample replies are published under the
        // same ids, and then each list is loaded by its id.
        contributions->Subscribed();
        listsample::PublishContributions("sub-c1", "sub-c2");
        contributions->LoadLists("sub-c1");
        contributions->LoadLists("sub-c2");
        if (which == 1) {
            // The button is put down before its handler runs, as a click would leave it. Without
            // the button the list simply stays unsorted.
            if (auto* sort = dynamic_cast<VCButton*>(FindControl(*contributions, "SortButton1"))) {
                sort->Down = true;
                contributions->OnUpListSortButton(sort);
            }
        } else {
            contributions->OnMarketButton(FindControl(*contributions, "FuncButton1"));
        }
    });
}

} // namespace

// Writes fixed texts straight into the header's labels, without a quote feed. It does nothing when
// there is no main frame or its header is of another class. Figures that belong together are kept
// consistent by hand: the after-hours 20198 is 53 below the day session's 20251, and 53 / 20251 is
// 0.26 percent.
void FeedHeaderQuotes(bool afterHours)
{
    MainFrameUI* frame = MainFrameUI::Instance();
    auto* header = frame ? dynamic_cast<ViewExponentUI*>(frame->GetIndexHeader()) : nullptr;
    if (!header)
        return;
    // A missing or differently typed control is skipped, so one absent label does not spoil the
    // rest. Rising values are red (225, 59, 59) and falling ones green (49, 169, 49), as is usual
    // in Taiwan.
    auto set = [&](const char* name, const char* caption, bool up) {
        VCObject* entry = header->Controls().FindByName(name);
        if (auto* label = entry ? dynamic_cast<VCLabel*>(entry->GetComponent()) : nullptr) {
            label->Caption = caption;
            label->Font.TextColor = up ? VCColor { 0.882353f, 0.231373f, 0.231373f, 1 }
                                       : VCColor { 0.192157f, 0.662745f, 0.192157f, 1 };
        }
    };
    // The session switch is handled before the TXF captions are written, so anything its handler
    // puts in those labels is replaced by the sample texts.
    if (VCObject* entry = header->Controls().FindByName("TXFTitleButton"))
        if (auto* toggle = dynamic_cast<VCButton*>(entry->GetComponent())) {
            toggle->Down = afterHours;
            header->OnTxfMarketButton();
        }
    set("TSELabel", "20236.52", true);
    set("TSEDecLabel", "▲+86.52(+0.43%)", true);
    // The caption is built from the hint and not from its own old text, so a second call gives the
    // same two lines instead of adding another.
    if (VCObject* entry = header->Controls().FindByName("TSEstimateLabel"))
        if (auto* label = dynamic_cast<VCLabel*>(entry->GetComponent()))
            label->Caption = label->Hint + "\n" + "5,248.32億";
    set("TWOLabel", "235.18", false);
    set("TWODecLabel", "▼-1.22(-0.52%)", false);
    set("TXFLabel", afterHours ? "20198.00" : "20251.00", !afterHours);
    set("TXFDecLabel", afterHours ? "▼-53.00(-0.26%)" : "▲+71.00(+0.35%)", !afterHours);
}

// Opens a new main frame on the given market page and returns its market page frame, or null when
// the frame cannot be created or has no such page. The result belongs to the main frame, so
// callers must not delete it.
MarketPageframeUI* OpenMarketFrame(Backdrop* owner, int32_t page, bool afterHours)
{
    // Both sets of screens are registered before the frame is created, so their classes are known
    // when its pages are built.
    RegisterMarketScreens();
    RegisterMarketKLineScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return nullptr;
    frame->SetTitle("台股分析");
    // The first market page frame found is used. Its inner page is selected before the frame
    // switches to it, and the header is fed last so that neither step can overwrite the sample
    // texts.
    for (const FramePageEntry& entry : frame->Pages())
        if (auto* market = dynamic_cast<MarketPageframeUI*>(entry.page)) {
            market->SelectPage(page);
            frame->SwitchToPage(entry.key, false);
            FeedHeaderQuotes(afterHours);
            return market;
        }
    return nullptr;
}

// Appends the market shots to the list without touching earlier entries. Most entries leave the
// work to the helpers above, and the longer ones prepare their data in place.
void RegisterMarketShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "marketui.xml",
          [](Backdrop* owner) { return ShowMarketShot(owner, false); } },
        { "marketui-closed.xml",
          [](Backdrop* owner) { return ShowMarketShot(owner, true); } },
        { "marketindependentui.xml",
          [](Backdrop* owner) {
              // The detached overview at 900 x 600.
              static GameCenter center(nullptr, nullptr);
              // The center is static because the screens go on using it after this function has
              // returned. A local one would leave them with a dangling pointer.
              center.isTradingDay = true;
              // The clock is fixed at 10:30 Taiwan time, so parts that depend on the time look the
              // same on every run.
              SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
              MainFrameUI::SetDataCenter(&center);
              owner->SetVisible(false);
              auto* view = new MarketIndependentUI();
              if (!view->Create(false))
                  return false;
              view->SetVisible(true);
              // The window gets its final size before it is filled, so the content is laid out for
              // 900 by 600 from the start.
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
                  // The days must be in the center before BuildSeries, and the series must exist
                  // before a click can pick one of them.
                  listsample::FillQuomCenter(center, 400);
                  view.BuildSeries();
                  // The extra half bar aims at the middle of slot 70, counted from 0. With bars 8
                  // wide the click lands at 564, between 560 and 568, so cutting off the fraction
                  // cannot move it to a neighbour.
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
              // A null here covers both a frame that failed to open and a first page of another
              // class. Either way the shot reports failure.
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
                      // The group name is set first because BuildGroups and the update after it
                      // work from the chosen band.
                      page.SetGroupName("down2");
                      page.BuildGroups();
                      page.Update(0.01f);
                      // The trading day runs 270 minutes from 09:00, and 10:05 is minute 65. A
                      // panel 540 wide is clicked at 540 * 65 / 270 = 130.
                      if (VisualComponent* trend = page.TrendPanel())
                          page.OnDoubleClickTrendPanel(trend, trend->Width * 65 / 270);
                  });
          } },
        { "volumepageframeui.xml",
          [](Backdrop* owner) {
              // The first callback is empty because this page needs nothing in the center
              // beforehand. Its figures arrive as a reply text once it is open.
              return ShowMarketListPage<VolumePageframeUI>(
                  owner, "VolumePageframeUI", [](GameCenter&) {},
                  [](VolumePageframeUI& page, GameCenter&) {
                      std::string body = "{\"stocks\":[";
                      // The value doubles as the mark of the first element. It falls by 3 per
                      // stock, from 98 to 29 over 24 stocks, so it equals 98 just once and the
                      // comma is left out only there.
                      int power = 98;
                      for (const std::string& code : ListedSampleCodes(24)) {
                          body += (power == 98 ? "" : ",") + std::string("{\"stockNo\":\"") + code +
                                  "\",\"power\":\"" + std::to_string(power) + "\"}";
                          power -= 3;
                      }
                      body += "]}";
                      // The text goes through the list's own loader, so the shot depends on the
                      // format that loader reads: a "stocks" array whose codes and powers are both
                      // strings.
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
                      // Rows from earlier use are removed first, since Add would otherwise append
                      // to them.
                      center.calendarByDate.Clear();
                      for (size_t i = 0; i < codes.size(); ++i) {
                          auto row = MakeRef<GameCenter::CalendarData>();
                          row->text1 = codes[i];
                          row->text2 = texts[i % 5];
                          // Texts repeat every 5 rows and days every 12, so a pair of both returns
                          // after 60 rows and the 40 rows here all differ. The days run from 2 to
                          // 13, and row 13 gets text 3 on day 3.
                          const int day = 2 + int(i % 12);
                          // The day is padded to two digits to keep the date eight characters
                          // long: day 2 gives "20240502".
                          row->text3 = PrintfText("202405%02d", day);
                          // The kind uses the same remainder as the text, so a given text has the
                          // same kind in every row.
                          row->kind = int32_t(i % 5);
                          center.calendarByDate.Add(row);
                      }
                  },
                  [](MarketCalendarUI& page, GameCenter&) { page.Update(0.01f); });
          } },
    });
}

} // namespace shots
