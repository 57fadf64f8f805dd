/*
 * Builds a live technical chart view for each test and opens the view's inner members to it. The
 * template re-exports those members through using-declarations, so a test can read and set them
 * directly on the real view class. The fixture's setup loads the stock table, then publishes a
 * data center and a profile through static pointers before it creates the view. Teardown releases
 * the view first and withdraws those pointers afterwards. In between, tests fill the data center
 * by hand and show the view on a symbol.
 */
#pragma once

// The technical chart on its shipped layout, on a real GL display, with the
// stock table of media/ and a data center the tests fill by hand.
#include "DialogFixture.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/techchart/ViewIndependentTechUI.h"
#include "screens/techchart/ViewTechUI.h"
#include "support/MediaTables.h"
#include "support/QuoteFeed.h"

#include <memory>
#include <string>

// The chart with its inner state open to the tests.
template<typename Base>
class OpenTech : public Base {
public:
    using Base::m_addButton;
    using Base::m_chartPanel;
    using Base::m_dataFeed;
    using Base::m_delButtons;
    using Base::m_legendViewers;
    using Base::m_minuteTimers;
    using Base::m_nonePanel;
    using Base::m_paneKinds;
    using Base::m_priceViewer;
    using Base::m_restoreButton;
    using Base::m_scrollBar0;
    using Base::m_subscribedId;
    using Base::m_visibleCount;
    using Base::m_barWidth;
    using Base::m_volumeAtPrice;
    using Base::m_ticksPending;
    using Base::m_xPanel;
    using Base::m_checkPanel;
    using Base::m_seperatePanel;
    using Base::m_filterPanel;
    using Base::m_volumePanel;
    using Base::m_dotPanel;
    using Base::m_markLabel;
    using Base::m_numLabel;
    using Base::m_cursorOffset;
    using Base::m_seriesHigh;
    using Base::m_seriesLow;
    using Base::m_switchListBox;
    using Base::m_switchButtons;
    using Base::m_editingPane;
    using Base::m_holdPosition;
    using Base::m_guideScrollBar;
    using Base::m_scrollBar2;
    using Base::m_scrollBar3;
    using Base::m_trianglePanel;
    using Base::m_dateLabel;
    using Base::m_dialogButtons;
    using Base::m_bottomPanel;
    using Base::m_bottomStrip;
    using Base::m_typeButtons;
};
using TechView = OpenTech<ViewTechUI>;
using DetachedTechView = OpenTech<ViewIndependentTechUI>;

struct TechChartTest : DialogTest {
    // Owned here but reached elsewhere through a raw static pointer, as is the profile. Both
    // objects live until the fixture is destroyed, which is after TearDown has cleared those
    // pointers.
    std::unique_ptr<GameCenter> center;
    std::unique_ptr<Profile> profile;
    // Ended with Release in TearDown, not with delete. It stays null when SetUp stops before the
    // view is made.
    TechView* view { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be checked here to stop the rest.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaStockTable());
        GetRealtimeStockStore().Clear();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        profile = std::make_unique<Profile>(documents + "/");
        Profile::Current = profile.get();
        view = new TechView();
        ASSERT_TRUE(view->Create(false));
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the view and the
        // manager may both be missing.
        if (view)
            view->Release();
        // This update runs while the data center and the profile are still set.
        if (manager)
            manager->Update(0);
        MainFrameUI::SetDataCenter(nullptr);
        Profile::Current = nullptr;
        GetRealtimeStockStore().Clear();
        StockPreset::Table().Clear();
        DialogTest::TearDown();
    }

    // Shows the view on a symbol at a period.
    void Show(const std::string& code, int32_t period)
    {
        // The pane record is read from the profile, so a test that wants its own panes sets
        // DayRecord before calling Show: "000000000000000-bcde" gives four.
        view->SetStock(code, period);
        view->SetVisible(true);
    }
    // A daily K-line record as the data set gives it.
    static RefPtr<GameCenter::CandleChartData> Day(const std::string& date, float close, int32_t volume = 100)
    {
        auto r = MakeRef<GameCenter::CandleChartData>();
        r->date = date;
        // One price for all four fields makes a flat bar: its high equals its low.
        r->open = r->high = r->low = r->close = close;
        r->volume = volume;
        return r;
    }
    // Fills the daily K-line list oldest first, as the data center keeps it.
    void FillDays(const std::vector<std::string>& dates, float close = 100)
    {
        // Nothing is sorted here, so the caller must pass the dates oldest first. Detach gives up
        // the local reference to each record as it is added.
        for (const std::string& date : dates)
            center->dailyKLine.Add(Day(date, close).Detach());
    }
    static void FeedQuote(const std::string& code, const std::string& match) { FeedQuoteThroughStore(code, match); }
};
