// The stock calendar, the news page and the sign-in news screen: the link
// rules and date cells as tables, then the screens against the demo service.
#include "DialogFixture.h"
#include "InformationDemoFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/information/AnalyseCalendarUI.h"
#include "screens/information/InformationLinks.h"
#include "screens/information/InformationScreens.h"
#include "screens/information/NewsUI.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "support/PageFit.h"
#include "ui/ControlBinding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Records what reaches the browser hook while it lives.
class BrowserStub {
public:
    BrowserStub() : m_saved(GetFrameHooks().openInBrowser)
    {
        GetFrameHooks().openInBrowser = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    ~BrowserStub() { GetFrameHooks().openInBrowser = m_saved; }
    std::vector<std::string> opened;

private:
    std::function<bool(const std::string&)> m_saved;
};

TEST(InformationLinkRules, OnlyWebLinksReachTheBrowserUnchanged)
{
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        { "https://news.example/2330/1", true },
        { "http://news.example/a", true },
        { "https://files.example/Report.PDF", true },
        { "HTTPS://files.example/report.pdf", true },
        { "https://", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "vcapp://open?x=1", false },
        { " https://leading.blank", false },
        { "", false },
    };
    BrowserStub browser;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        browser.opened.clear();
        EXPECT_EQ(information_links::OpenWebLink(c.url), c.opens);
        if (c.opens) {
            ASSERT_EQ(browser.opened.size(), 1u);
            EXPECT_EQ(browser.opened[0], c.url);
        } else {
            EXPECT_TRUE(browser.opened.empty());
        }
    }
}

TEST(InformationLinkRules, NewsDateCells)
{
    const struct {
        const char* stamp;
        const char* cell;
    } cases[] = {
        { "20240506103000", "2024/05/06" },
        { "20240506", "2024/05/06" },
        { "", "0000/00/00" },
        { "news", "0000/00/00" },
        { "202405", "2024/05/00" },
        { "2024-05-06", "2024/00/00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(information_links::NewsDateCell(c.stamp), c.cell) << c.stamp;
}

TEST(InformationLinkRules, CalendarDatesAndTheNextEvent)
{
    const std::string today = "20240506";
    EXPECT_TRUE(AnalyseCalendarUI::IsPast("20240505", today));
    EXPECT_FALSE(AnalyseCalendarUI::IsPast("20240506", today)); // today is not past
    EXPECT_FALSE(AnalyseCalendarUI::IsPast("20240507", today));
    EXPECT_EQ(AnalyseCalendarUI::EventDate("2024-05-06"), "20240506");
    EXPECT_EQ(AnalyseCalendarUI::EventDate("2024/05/06"), "20240506");
    EXPECT_EQ(AnalyseCalendarUI::EventDate("2024-5-6"), "2024-5-6");
    EXPECT_EQ(AnalyseCalendarUI::EventDate("soon"), "soon");

    auto items = [](std::vector<std::pair<const char*, bool>> rows) {
        std::vector<std::unique_ptr<CalendarItem>> made;
        for (auto& [text, past] : rows) {
            auto item = std::make_unique<CalendarItem>();
            item->text = text;
            item->past = past;
            made.push_back(std::move(item));
        }
        return made;
    };
    const std::vector<std::string> keys = { "div", "meet", "talk" };
    // From the last item back: past items are skipped.
    EXPECT_EQ(AnalyseCalendarUI::FindLatest(items({ { "talk", false }, { "meet", false }, { "div", true } }), keys), 1);
    EXPECT_EQ(AnalyseCalendarUI::FindLatest(items({ { "div", true }, { "meet", true } }), keys), -1);
    EXPECT_EQ(AnalyseCalendarUI::FindLatest(items({ { "other", false } }), keys), -1);
    EXPECT_EQ(AnalyseCalendarUI::FindLatest(items({}), keys), -1);
    // An empty keyword is held by every text.
    EXPECT_EQ(AnalyseCalendarUI::FindLatest(items({ { "other", false } }), { "x", "" }), 0);
}

TEST(InformationLinkRules, ColumnWidthsFromTheHint)
{
    EXPECT_EQ(NewsUI::ColumnWidthsFromHint("0.2 0.6 0.2", 100), (std::vector<int32_t> { 20, 60, 20 }));
    EXPECT_EQ(NewsUI::ColumnWidthsFromHint("0.5 wide 0.2", 100), (std::vector<int32_t> { 50 }));
    EXPECT_EQ(NewsUI::ColumnWidthsFromHint("", 100), (std::vector<int32_t> {}));
    EXPECT_EQ(NewsUI::ColumnWidthsFromHint("0.333", 100), (std::vector<int32_t> { 33 }));
}

// The demo's clock: 2024-05-06 10:30 in Taiwan.
time_t DemoMorning() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); }

class NewsCalendarDemo : public InformationScreensDemo {
protected:
    NewsCalendarDemo() { demo.folder = "newscalendar"; demo.stringTable = true; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
    }

    ClockSourceScope clock { DemoMorning };
};

TEST_F(NewsCalendarDemo, TheMakersAreRegistered)
{
    RegisterInformationScreens();
    std::unique_ptr<CustomUI> calendar(MakeAnalysisScreen("AnalyseCalendarUI", page));
    EXPECT_NE(dynamic_cast<AnalyseCalendarUI*>(calendar.get()), nullptr);
    std::unique_ptr<UI> news(CreateUIByClassName("GlobalNewsUI"));
    EXPECT_NE(dynamic_cast<GlobalNewsUI*>(news.get()), nullptr);
}

// Every control the handlers use is in the layouts.
TEST_F(NewsCalendarDemo, TheLayoutsHoldEveryControl)
{
    const struct {
        CustomUI* screen;
        std::vector<const char*> names;
    } layouts[] = {
        { Make<AnalyseCalendarUI>(1440, 734, static_cast<ViewPageframeUI*>(page)),
          { "BgPanel", "NewsBasePanel", "CalendarBasePanel", "ItemListPanel", "DotPanel", "LinePanel", "LatestLabel",
            "TimeLabel", "EventLabel", "NoneLabel", "DownLabel0", "DownLabel1", "DownLabel2", "NewsListBox",
            "ScrollBar" } },
        { Make<NewsUI>(1920, 900), { "BgPanel", "ExpPanel", "NewsList" } },
        { Make<GlobalNewsUI>(1920, 1024), { "BgPanel", "ExpPanel", "NewsList", "StdLabel" } },
    };
    for (const auto& layout : layouts)
        for (const char* name : layout.names)
            EXPECT_NE(FindControl(*layout.screen, name), nullptr) << layout.screen->ClassName() << " " << name;
    EXPECT_NE(dynamic_cast<VCHTMLViewer*>(FindControl(*layouts[0].screen, "LatestLabel")), nullptr);
    EXPECT_EQ(dynamic_cast<VCListBox*>(FindControl(*layouts[1].screen, "NewsList"))->Columns(), NewsUI::kColumns);
    EXPECT_EQ(dynamic_cast<VCListBox*>(FindControl(*layouts[0].screen, "NewsListBox"))->Columns(),
              AnalyseCalendarUI::kNewsColumns);
}

// A stock's events and news from the service: the past colour up to
// yesterday, today's briefing as the next event, news rows that open their
// links; failed replies keep what the screen showed.
TEST_F(NewsCalendarDemo, TheCalendarShowsEventsAndNews)
{
    auto* screen = Make<AnalyseCalendarUI>(1440, 734, static_cast<ViewPageframeUI*>(page));
    page->ShowStock("2330", "");
    center->calendar.Clear();
    center->newsItems.clear();
    Show(screen);
    ASSERT_TRUE(RunUntil(screen, [&] { return !screen->Items().empty() && !screen->Links().empty(); }));
    const auto& items = screen->Items();
    int32_t past = 0;
    for (const auto& item : items) {
        EXPECT_EQ(item->date.size(), 8u) << item->date;
        EXPECT_EQ(item->past, item->date < "20240506") << item->date;
        past += item->past ? 1 : 0;
        EXPECT_EQ(item->height, items[0]->height);
    }
    EXPECT_GT(past, 0);
    EXPECT_LT(past, int32_t(items.size()));
    ASSERT_FALSE(screen->LatestLabel()->Document.empty());
    EXPECT_NE(screen->LatestLabel()->Document[0].find(GetText(173)), std::string::npos);
    EXPECT_NE(screen->LatestLabel()->Document[0].find("20240506"), std::string::npos);
    EXPECT_FALSE(screen->NoneLabel()->Visible);
    EXPECT_EQ(screen->NewsList()->Items.size(), 2 * screen->Links().size());
    EXPECT_EQ(screen->NewsList()->Items[0].size(), 10u); // YYYY/MM/DD
    // Each row reads its day, then its headline: the newest was published
    // on the demo's day, and a headline is words, not a time stamp.
    EXPECT_EQ(screen->NewsList()->Items[0], "2024/05/06");
    for (size_t i = 1; i < screen->NewsList()->Items.size(); i += 2) {
        const std::string& headline = screen->NewsList()->Items[i];
        EXPECT_TRUE(!headline.empty() && !std::isdigit(static_cast<unsigned char>(headline[0])) &&
                    headline.find(' ') != std::string::npos)
            << headline;
    }
    // Newest first, and no headline twice on one day.
    const std::vector<std::string>& cells = screen->NewsList()->Items;
    std::set<std::pair<std::string, std::string>> told;
    for (size_t i = 0; i + 1 < cells.size(); i += 2) {
        EXPECT_TRUE(told.insert({ cells[i], cells[i + 1] }).second) << cells[i] << " " << cells[i + 1];
        if (i >= 2) {
            EXPECT_GE(cells[i - 2], cells[i]);
        }
    }

    BrowserStub browser;
    screen->NewsList()->RowIndex = -1;
    screen->OnNewsListMouseUp(screen->NewsList(), 0, 0, 0);
    EXPECT_TRUE(browser.opened.empty());
    screen->NewsList()->RowIndex = 1;
    screen->OnNewsListMouseUp(screen->NewsList(), 0, 0, 0);
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], screen->Links()[1]);
    Draw();

    const size_t shown = items.size();
    const std::vector<std::string> news = screen->NewsList()->Items;
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10036a/2330", fault));
        ASSERT_TRUE(ArmFault("nydra2-api/api/v2/news/2330", fault));
        Clear();
        ASSERT_TRUE(center->RequestCalendar("2330", false, "t"));
        ASSERT_TRUE(center->RequestNews("2330", AnalyseCalendarUI::kNewsCount, false, "t"));
        ASSERT_TRUE(RunUntil(screen, [&] {
            return Find(GameCenter::kCalendarMessage) != nullptr && Find(GameCenter::kNewsMessage) != nullptr;
        }));
        Settle(screen);
        EXPECT_EQ(screen->Items().size(), shown);
        // Cut rows are still rows of a reply the service gave: the list
        // takes them; the other faults leave it as it was.
        if (std::string(fault) != "shortrows") {
            EXPECT_EQ(screen->NewsList()->Items, news);
        }
        Draw();
    }
}

// The news failing for a while: the member is told once, the page asks
// again after a longer wait each time (before, never until shown again),
// and lists the news once the service answers, with no click.
TEST_F(NewsCalendarDemo, FailingNewsAreToldOnceThenListed)
{
    auto* news = Make<NewsUI>(1920, 900);
    center->newsItems.clear();
    ASSERT_TRUE(KeepFault("nydra2-api/api/v2/news/all", "status500"));
    Show(news);
    int told = 0;
    const auto frames = [&](int count, const std::function<bool()>& done) {
        for (int frame = 0; frame < count; ++frame) {
            Deliver();
            Forward(news);
            news->Update(0.05f);
            connection->Wait(10);
            CloseCounted(news->MessageBox(), told);
            if (done())
                return true;
        }
        return false;
    };
    // 15 s of frames: asked again after 2 s, 4 and 8, told once.
    frames(300, [] { return false; });
    EXPECT_GE(news->NewsAsk().FailuresInRow(), 3);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(news->List()->Items.empty());
    ASSERT_TRUE(ClearFaults());
    // The next ask may be 16 s away.
    EXPECT_TRUE(frames(400, [&] { return !news->Links().empty(); }));
    EXPECT_EQ(told, 1);
    ASSERT_FALSE(news->List()->Items.empty());
    EXPECT_EQ(news->List()->Items[0], "2024/05/06");
}

// The news page lists date, title and source; a drag opens nothing, a tap
// opens the row's link. The sign-in screen sizes its columns from its label.
TEST_F(NewsCalendarDemo, TheNewsListsOpenTappedRows)
{
    auto* news = Make<NewsUI>(1920, 900);
    center->newsItems.clear();
    Show(news);
    ASSERT_TRUE(RunUntil(news, [&] { return !news->Links().empty(); }));
    EXPECT_EQ(news->List()->Items.size(), 3 * news->Links().size());
    EXPECT_EQ(news->List()->Items[0], "2024/05/06");
    EXPECT_EQ(news->List()->ColumnWidths.size(), 3u);

    BrowserStub browser;
    VCListBox* list = news->List();
    news->OnListPress(list, 0, 100, 100);
    list->RowIndex = 0;
    news->OnListDrag(list, 100, 180);
    news->OnListRelease(list, 0, 100, 180);
    EXPECT_TRUE(browser.opened.empty());
    news->OnListPress(list, 0, 100, 100);
    list->RowIndex = -1;
    news->OnListRelease(list, 0, 100, 100);
    EXPECT_TRUE(browser.opened.empty());
    news->OnListPress(list, 0, 100, 100);
    list->RowIndex = 0;
    news->OnListRelease(list, 0, 100, 100);
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], news->Links()[0]);
    Draw();

    // A failed reply keeps the rows.
    const size_t rows = news->Links().size();
    ASSERT_TRUE(ArmFault("nydra2-api/api/v2/news/all", "status500"));
    Clear();
    Show(news);
    ASSERT_TRUE(RunUntil(news, [&] { return Find(GameCenter::kNewsMessage) != nullptr; }));
    EXPECT_EQ(news->Links().size(), rows);

    auto* global = Make<GlobalNewsUI>(640, 400);
    EXPECT_FALSE(global->IsVisible());
    auto* std = dynamic_cast<VCLabel*>(FindControl(*global, "StdLabel"));
    ASSERT_NE(std, nullptr);
    EXPECT_FALSE(std->Visible);
    const int32_t side = std->Width;
    EXPECT_EQ(global->List()->ColumnWidths, (std::vector<int32_t> { side, 640 - 2 * side, side }));
    EXPECT_EQ(global->List()->Width, 640);
}

} // namespace

// The news page ends at the frame's content at every window size, not where
// its design height scales to (13 px below the window at 1280x683).
struct NewsPageInTheFrame : DialogTest {
};

TEST_F(NewsPageInTheFrame, ThePageEndsWithinTheWindowAtEverySize)
{
    RegisterInformationScreens();
    GameCenter center(nullptr, nullptr);
    MainFrameUI::SetDataCenter(&center);
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    EXPECT_EQ(PageOutsideTheFrame(*manager, *frame, "NewsUI", [this] { Frame(0.05f); }), std::vector<std::string> {});
    frame->Release();
    Frame(0);
    MainFrameUI::SetDataCenter(nullptr);
}
