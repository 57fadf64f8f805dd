// The pool page's timed groups against the demo service and its quote feed:
// the day's signals of a long group are listed by the strategy's change, the
// largest first; those of a short group by the volume the feed brings, the
// largest first. Read from the rows as drawn, once the feed's volumes are in
// the store and the list was loaded again with them (by change the two
// orders differ, so a group sorted on the other side's key shows).
#include "StockPageFixture.h"
#include "support/FeedDemo.h"
#include "support/FeedTicks.h"
#include "support/HostileNumbers.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/StockRecords.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCButton.h"
#include "net/LumenfallStockStomp.h"
#include "screens/strategy/PowerPageframeUI.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace {

const std::string kDemoSettings = std::string(VC_MEDIA_DIR) + "/../demo/client_settings.xml";

class FeedPoolPage : public PoolPageframeUI {
public:
    using PoolPageframeUI::m_historyPending;
    using PoolPageframeUI::m_stocksPending;
    bool Idle() const { return !m_historyPending && !m_stocksPending; }
};

class PoolPageFeedDemo : public FrameScreenDemo {
protected:
    PoolPageFeedDemo()
    {
        demo.folder = "poolfeed";
        demo.dataToken = false;
        demo.stringTable = true; // the groups are display texts
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(feeds.Start(documents));
        // The replies stay with the signed-in service; the quotes come from
        // the demo with feeds.
        WriteSettings(HttpPort(), kDemoSettings, feeds.Port());
        LumenfallStockStomp::PoolCreate();
        page = new FeedPoolPage();
        ASSERT_TRUE(page->Create(true));
        page->SetVisible(true);
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        context->Manager()->Update(0);
        LumenfallStockStomp::PoolClose(false);
        LumenfallStockStomp::PoolDestroy();
        feeds.Stop();
        WriteSettings(HttpPort(), kDemoSettings);
        FrameScreenDemo::TearDown();
    }
    // Frames with the quote pool polled until `done`.
    bool Run(const std::function<bool()>& done)
    {
        FeedTicks feedTicks;
        return PumpUntil([&] {
            LumenfallStockStomp::PoolTick(feedTicks.Next());
            context->Manager()->Update(0.05f);
            return done();
        });
    }
    bool Settle()
    {
        return Run([&] {
            return page->Idle() && connection->InFlightCount() == 0 && page->SelectedGroup() &&
                   !page->SelectedGroup()->marker.empty() &&
                   (page->RefreshCountdown() <= 0 || page->RefreshCountdown() > 1);
        });
    }
    std::vector<std::string> ShownCodes() const
    {
        std::vector<std::string> codes;
        for (const auto& row : page->GetStockList()->Rows())
            if (row->shown)
                codes.push_back(row->code);
        return codes;
    }
    static int32_t StoreVolume(const std::string& code)
    {
        double price = 0, value3 = 0, bid = 0, ask = 0;
        int32_t tick = 0, total = 0;
        std::string time;
        GetRealtimeStockStore().GetOrCreate(code)->ParseMatch(price, tick, total, value3, time, bid, ask);
        return total;
    }
    // The chosen group's list loaded again once each of its stocks has a
    // quote from the feed.
    void ReloadWithQuotes()
    {
        const std::vector<std::string> codes = ShownCodes();
        ASSERT_GE(codes.size(), 2u) << page->GetStockList()->Rows().size() << " rows";
        ASSERT_TRUE(Run([&] {
            for (const std::string& code : codes)
                if (StoreVolume(code) <= 0)
                    return false;
            return true;
        })) << "no quotes of the listed stocks came from the feed";
        page->OnHistoryClick();
        ASSERT_TRUE(Settle());
    }
    // The listed stocks in the order their names are drawn.
    std::vector<std::string> DrawnOrder(const std::vector<std::string>& codes)
    {
        const std::vector<std::string> drawn = DrawFrameTexts(*display, *context->Manager());
        std::vector<std::pair<size_t, std::string>> at;
        for (const std::string& code : codes) {
            auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
            EXPECT_NE(stock, nullptr) << code;
            if (!stock)
                continue;
            const auto found = std::find(drawn.begin(), drawn.end(), stock->Name);
            EXPECT_NE(found, drawn.end()) << code << " " << stock->Name << " is not drawn";
            at.emplace_back(size_t(found - drawn.begin()), code);
        }
        std::sort(at.begin(), at.end());
        std::vector<std::string> order;
        for (const auto& entry : at)
            order.push_back(entry.second);
        return order;
    }
    // The demo's change of each stock the strategy holds, asked straight.
    std::map<std::string, double> DemoChanges(const std::string& key)
    {
        center->strategyStocks.Clear();
        EXPECT_EQ(Ask([&] { return center->RequestLogicStrategy(key, false, "test"); },
                      PowerPageframeUI::kStocksReplyMessage),
                  0);
        std::map<std::string, double> changes;
        for (size_t i = 0; i < center->strategyStocks.Count(); ++i)
            changes[center->strategyStocks.At(i)->symbol] = center->strategyStocks.At(i)->change_range;
        return changes;
    }

    FeedDemo feeds;
    FeedPoolPage* page { nullptr };
};

TEST_F(PoolPageFeedDemo, LongSignalsGoByChangeAndShortSignalsByTheFeedsVolume)
{
    ASSERT_TRUE(Settle());
    ASSERT_EQ(page->SelectedKey(), "P101");
    ASSERT_TRUE(page->SelectedGroup()->timed);
    ASSERT_NO_FATAL_FAILURE(ReloadWithQuotes());
    std::vector<std::string> listed = ShownCodes();
    std::vector<std::string> byVolume = listed;
    std::stable_sort(byVolume.begin(), byVolume.end(),
                     [](const std::string& a, const std::string& b) { return StoreVolume(a) > StoreVolume(b); });
    std::map<std::string, double> changes = DemoChanges("P101");
    std::vector<std::string> byChange = listed;
    std::stable_sort(byChange.begin(), byChange.end(),
                     [&](const std::string& a, const std::string& b) { return changes[a] > changes[b]; });
    ASSERT_NE(byChange, byVolume) << "the demo's long signals rank alike by change and by volume";
    EXPECT_EQ(DrawnOrder(listed), byChange);

    page->OnFuncClick(FindControl(*page, "FuncButton1"));
    ASSERT_EQ(page->SelectedKey(), "S101");
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(ReloadWithQuotes());
    listed = ShownCodes();
    byVolume = listed;
    std::stable_sort(byVolume.begin(), byVolume.end(),
                     [](const std::string& a, const std::string& b) { return StoreVolume(a) > StoreVolume(b); });
    changes = DemoChanges("S101");
    byChange = listed;
    // The short side, by change, would list the smallest first.
    std::stable_sort(byChange.begin(), byChange.end(),
                     [&](const std::string& a, const std::string& b) { return changes[a] < changes[b]; });
    ASSERT_NE(byChange, byVolume) << "the demo's short signals rank alike by change and by volume";
    EXPECT_EQ(DrawnOrder(listed), byVolume);
}

} // namespace
