/*
 * Builds a stock detail page whose inner state tests can read and set directly, together with the
 * process-wide tables and stores it works on. A derived page class only widens access, while the
 * fixture installs the data center and creates the page. Tests then put hand-made day or minute
 * records into the center's lists and show a stock on the page. The quote store, the stock table
 * and the main frame's data center pointer outlive a test, so teardown resets them.
 */
#pragma once

// The stock detail page on its shipped layout, on a real GL display, with
// the stock table of media/ and a data center the tests fill by hand.
#include "DialogFixture.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/RealtimeStockStore.h"
#include "screens/detail/ViewDetailUI.h"
#include "screens/frame/MainFrameUI.h"
#include "support/MediaTables.h"
#include "support/QuoteFeed.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The page with its inner state open to the tests.
class OpenDetail : public ViewDetailUI {
public:
    using ViewDetailUI::m_barWidth;
    using ViewDetailUI::m_bgPanel;
    using ViewDetailUI::m_bottomPanel;
    using ViewDetailUI::m_chartHigh;
    using ViewDetailUI::m_chartLow;
    using ViewDetailUI::m_chartPanel;
    using ViewDetailUI::m_checkPanel;
    using ViewDetailUI::m_crosshairBar;
    using ViewDetailUI::m_crosshairOn;
    using ViewDetailUI::m_dataFeed;
    using ViewDetailUI::m_descriptionViewer;
    using ViewDetailUI::m_dialogButtons;
    using ViewDetailUI::m_guideScrollBar;
    using ViewDetailUI::m_highBarIndex;
    using ViewDetailUI::m_lowBarIndex;
    using ViewDetailUI::m_priceGridLines;
    using ViewDetailUI::m_legendViewers;
    using ViewDetailUI::m_mousePanel;
    using ViewDetailUI::m_ranges;
    using ViewDetailUI::m_scrollBar3;
    using ViewDetailUI::m_volumePanel;
    using ViewDetailUI::m_minuteTimers;
    using ViewDetailUI::m_netFlowPanel;
    using ViewDetailUI::m_periodButtons;
    using ViewDetailUI::m_priceViewer;
    using ViewDetailUI::m_restoreButton;
    using ViewDetailUI::m_scrollBar0;
    using ViewDetailUI::m_scrollBar2;
    using ViewDetailUI::m_subscriptionId;
    using ViewDetailUI::m_ticksArrived;
    using ViewDetailUI::m_typeButtons;
    using ViewDetailUI::m_visibleCount;
    using ViewDetailUI::ShowDateRange;
    // Replaces the whole map instead of merging into it, so volumes from an earlier call are gone.
    void SetTickVolumes(std::map<int32_t, int32_t> volumes) { m_tickPriceVolume = std::move(volumes); }
};

struct DetailTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    OpenDetail* view { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before anything is built on it.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaStockTable());
        GetRealtimeStockStore().Clear();
        // Neither argument is given, the second being the connection, so records come from the
        // test itself.
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        // Installed before the page is created, so the center is already in place during Create.
        MainFrameUI::SetDataCenter(center.get());
        view = new OpenDetail();
        ASSERT_TRUE(view->Create(false));
    }
    void TearDown() override
    {
        // SetUp may have stopped early, so both view and manager can still be null here.
        if (view)
            view->Release();
        if (manager)
            manager->Update(0);
        // The main frame holds a plain pointer, and the center is destroyed with the fixture after
        // this function. The pointer is therefore taken back first.
        MainFrameUI::SetDataCenter(nullptr);
        GetRealtimeStockStore().Clear();
        StockPreset::Table().Clear();
        DialogTest::TearDown();
    }

    void Show(const std::string& code, int32_t period)
    {
        view->SetStock(code, period);
        view->SetVisible(true);
    }
    static RefPtr<GameCenter::CandleChartData> Day(const std::string& date, float close, int32_t volume = 100)
    {
        // A flat bar: all four prices equal the close, so only date, close and volume tell two
        // days apart.
        auto r = MakeRef<GameCenter::CandleChartData>();
        r->date = date;
        r->open = r->high = r->low = r->close = close;
        r->volume = volume;
        return r;
    }
    // Fills a K-line list for `code`, oldest first as the data center keeps it.
    static void FillDays(RecordList<GameCenter::CandleChartData>& list, const std::string& code,
                         const std::vector<std::string>& dates, float close = 100)
    {
        // Detach gives up the local reference and leaves it to the list. Nothing is cleared
        // beforehand, so a second call adds to what is there.
        for (const std::string& date : dates)
            list.Add(Day(date, close).Detach());
        list.SetKey(code);
    }
    // `count` weekdays from 2024-01-02 on, as keys.
    static std::vector<std::string> Weekdays(int count)
    {
        std::vector<std::string> dates;
        for (int month = 1; int(dates.size()) < count; ++month)
            for (int day = 1; day <= 28 && int(dates.size()) < count; ++day)
                if (day % 7 != 6 && day % 7 != 0) {
                    char key[32];
                    // Month 13 becomes 202501: 12 / 12 adds a year and 12 % 12 + 1 gives January.
                    // Zero padding keeps the keys in date order when compared as text.
                    std::snprintf(key, sizeof key, "%04d%02d%02d", 2024 + (month - 1) / 12, (month - 1) % 12 + 1, day);
                    dates.push_back(key);
                }
        return dates;
    }
    static RefPtr<GameCenter::MinK> Minute(const std::string& key, int32_t volume)
    {
        // The price is fixed at 50, so minutes differ only by key and volume.
        auto r = MakeRef<GameCenter::MinK>();
        r->date = key;
        r->open = r->high = r->low = r->close = 50;
        r->volume = volume;
        return r;
    }
};
