// The information page, its single-article window, the daily information
// page and a stock's daily commentaries: the article rules as tables, then
// each screen against the demo service.
#include "support/DrawnTexts.h"
#include "InformationDemoFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InformationRecords.h"
#include "engine/settings/ServiceConstants.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/html/HTMLDocument.h"
#include "support/DrawnTexts.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/HTTPRequest.h"
#include "platform/linux/WebViewDialogImp.h"
#include "platform/linux/WebViewHelper.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/frame/WebImageCache.h"
#include "screens/information/InformationScreens.h"
#include "screens/information/InformationUI.h"
#include "screens/information/InformationWebUI.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Records what reaches the browser and the detached-window hooks while it lives.
class ShellStub {
public:
    ShellStub() : m_browser(GetFrameHooks().openInBrowser), m_window(GetFrameHooks().openDetachedWindow)
    {
        GetFrameHooks().openInBrowser = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        GetFrameHooks().openDetachedWindow = [this](int32_t type, const std::string& code, const std::string& extra) {
            windows.push_back(std::to_string(type) + ":" + code + (extra.empty() ? "" : "|" + extra));
        };
    }
    ~ShellStub()
    {
        GetFrameHooks().openInBrowser = m_browser;
        GetFrameHooks().openDetachedWindow = m_window;
    }
    std::vector<std::string> opened;
    std::vector<std::string> windows;

private:
    std::function<bool(const std::string&)> m_browser;
    std::function<void(int32_t, const std::string&, const std::string&)> m_window;
};

TEST(InformationArticleRules, MarkupKeepsWhatTheViewDraws)
{
    const struct {
        const char* content;
        const char* shown;
    } cases[] = {
        { "a\r\nb\r\n", "a<br>b<br>" },
        { "<p>x <b>y</b></p>", "<p>x <b>y</b></p>" },
        { "<a href=\"file:///etc\">t</a>", "t" },
        { "<img src=\"https://p.example/a.png\" width=\"40\" onload=x>", "<img src=\"https://p.example/a.png\" width=\"40\">" },
        { "<img src=\"/etc/passwd\">x", "x" },
        { "<img src=\"file:///tmp/a.png\">", "" },
        { "<body background=\"/tmp/x.png\">t", "t" },
        { "<input name=a value=b><textarea>z</textarea>", "z" },
        { "1 < 2", "1 &lt; 2" },
        { "<IMG SRC=\"http://p.example/\"q\".png\">", "<img src=\"http://p.example/\">" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(information_article::CleanMarkup(c.content), c.shown) << c.content;
}

TEST(InformationArticleRules, VideoPagesAndPictureSizes)
{
    EXPECT_EQ(information_article::VideoPageAddress("https://v.example/", "https://s.example/a.m3u8?x=1&y=2"),
              "https://v.example/PavaroApi/resources/hlsplay.html?https%3A%2F%2Fs.example%2Fa.m3u8%3Fx%3D1%26y%3D2");
    EXPECT_EQ(information_article::VideoPageAddress("https://v.example/", "https://s.example/a.mp4"),
              "https://v.example/PavaroApi/resources/videoplay.html?https%3A%2F%2Fs.example%2Fa.mp4");
    const struct {
        int32_t bw, bh;
        float scale;
        int32_t room, w, h;
    } sizes[] = {
        { 100, 50, 1.0f, 400, 100, 50 },   // fits
        { 800, 300, 1.0f, 400, 400, 150 }, // halved
        { 300, 101, 2.0f, 400, 400, 135 }, // 600 x 202 scaled down, height rounded
        { 0, 0, 1.0f, 400, 0, 0 },
    };
    for (const auto& s : sizes) {
        int32_t w = -1, h = -1;
        information_article::DisplaySize(s.bw, s.bh, s.scale, s.room, w, h);
        EXPECT_EQ(w, s.w) << s.bw << "x" << s.bh;
        EXPECT_EQ(h, s.h) << s.bw << "x" << s.bh;
    }
}

TEST(InformationArticleRules, ThePendingCodePicksItsArticle)
{
    auto rows = [](std::vector<const char*> stocks, bool more) {
        std::vector<std::unique_ptr<InformationItem>> made;
        for (const char* s : stocks) {
            RefPtr<GameCenter::InformationView> view = MakeRef<GameCenter::InformationView>();
            view->stocks = s;
            made.push_back(std::make_unique<InformationItem>(view.Get()));
        }
        if (more)
            made.push_back(std::make_unique<InformationItem>(nullptr, 1));
        return made;
    };
    EXPECT_EQ(InformationUI::PickForStock(rows({ "2317", "1101,2330", "2330" }, false), "2330"), 1);
    EXPECT_EQ(InformationUI::PickForStock(rows({ "2317", "1101" }, true), "2330"), 0);
    EXPECT_EQ(InformationUI::PickForStock(rows({ "2317" }, false), ""), 0);
    EXPECT_EQ(InformationUI::PickForStock(rows({}, true), "2330"), 0); // only the "more" row
    EXPECT_EQ(InformationUI::PickForStock(rows({}, false), "2330"), -1);
}

// The demo member signed in; the screens made on the test's own manager.
class InformationDemo : public InformationScreensDemo {
protected:
    InformationDemo() { demo.folder = "information"; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        InitWebImageCache(nullptr, documents + "/");
    }
    void TearDown() override
    {
        ReleaseScreens();
        InitWebImageCache(nullptr, std::string());
        InformationScreensDemo::TearDown();
    }
    // A bitmap cache of the test's own, without the other tests' copies of
    // the same pictures; the screens go before it.
    class OwnBitmaps {
    public:
        explicit OwnBitmaps(InformationDemo& test)
            : m_test(test)
        {
            VCBitmapManager::SetCurrent(&m_bitmaps);
        }
        ~OwnBitmaps()
        {
            m_test.ReleaseScreens();
            VCBitmapManager::SetCurrent(m_shared);
        }

    private:
        InformationDemo& m_test;
        VCBitmapManager* m_shared { VCBitmapManager::GetCurrent() };
        VCBitmapManager m_bitmaps;
    };
    void ArmAll(const char* txid, const char* fault)
    {
        ASSERT_TRUE(ArmFault(std::string("TorvaneApi/dataTrans.do/") + txid, fault)) << fault;
    }
    // The commentary page of the member's course group, shown for 2330
    // with no notes held.
    void ShowCommentaries(AnalyseDailyUI*& screen)
    {
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        ASSERT_TRUE(center->RequestGroupCourses("t", false));
        ASSERT_TRUE(PumpUntil([&] { return !center->groupCourseId.empty(); }));
        screen = Make<AnalyseDailyUI>(1440, 734, static_cast<ViewPageframeUI*>(page));
        page->ShowStock("2330", "");
        center->dailyResearch.Clear();
        Show(screen);
    }
};

TEST_F(InformationDemo, TheMakersAndLayoutsAreThere)
{
    RegisterInformationScreens();
    std::unique_ptr<CustomUI> info(MakeRegisteredPage("InformationUI"));
    EXPECT_NE(dynamic_cast<InformationUI*>(info.get()), nullptr);
    std::unique_ptr<CustomUI> daily(MakeRegisteredPage("DailyInformationUI"));
    EXPECT_NE(dynamic_cast<DailyInformationUI*>(daily.get()), nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenPage(page));
    std::unique_ptr<CustomUI> commentary(MakeAnalysisScreen("AnalyseDailyUI", page));
    EXPECT_NE(dynamic_cast<AnalyseDailyUI*>(commentary.get()), nullptr);

    const std::vector<const char*> reader = { "BgPanel", "GridPanel", "ScrollBar2", "TitleLabel", "ContentViewer",
                                              "StockLinkButton", "YoutubePanel", "YoutubePlayPanel", "ReopenButton" };
    std::vector<const char*> pageNames = reader;
    for (const char* name : { "GroupPanel", "GroupButton", "ScrollBar3", "SearchButton", "SearchEdit", "TitleListBox",
                              "ItemListPanel", "LinePanel", "ContentLabel", "UpdateButton", "NoneLabel", "ScrollBar",
                              "FlowOpenButton", "FlowCloseButton", "FlowHomeButton", "FlowPanel", "FlowButton0",
                              "FlowButton5", "OpenButton" })
        pageNames.push_back(name);
    const std::vector<const char*> list = { "BgPanel", "ItemListPanel", "LinePanel", "UpdateButton", "NoneLabel",
                                            "ScrollBar", "TitleLabel", "GridPanel", "ReopenButton" };
    std::vector<const char*> dailyNames = list;
    dailyNames.push_back("TitleListBox");
    dailyNames.push_back("ContentLabel");
    std::vector<const char*> commentaryNames = list;
    for (const char* name : { "ImagePanel", "ContentViewer", "PickPanel0", "PickPanel1", "PickPanel2" })
        commentaryNames.push_back(name);
    const struct {
        CustomUI* screen;
        std::vector<const char*> names;
    } layouts[] = {
        { Make<InformationUI>(1920, 884), pageNames },
        { Make<InformationFocusUI>(1000, 800), reader },
        { Make<DailyInformationUI>(1920, 884), dailyNames },
        { Make<AnalyseDailyUI>(1440, 734, static_cast<ViewPageframeUI*>(page)), commentaryNames },
    };
    for (const auto& layout : layouts)
        for (const char* name : layout.names)
            EXPECT_NE(FindControl(*layout.screen, name), nullptr) << layout.screen->ClassName() << " " << name;
}

// Categories, the paged list with its "more" row, the reader with stock
// links and a picture that arrives later, a video page, the detached
// window, the search, and failed replies that keep what was shown.
TEST_F(InformationDemo, TheInformationPageWalksItsCategories)
{
    ShellStub shell;
    auto* screen = Make<InformationUI>(1920, 884);
    Show(screen);
    ASSERT_TRUE(RunUntil(screen, [&] { return screen->Items().size() == 21u; }));
    ASSERT_EQ(screen->Groups().size(), 4u);
    EXPECT_TRUE(screen->Groups()[0].selected);
    EXPECT_TRUE(screen->Items().back()->IsMoreRow());
    InformationItem* first = screen->OpenedItem();
    ASSERT_EQ(first, screen->Items()[0].get());
    EXPECT_TRUE(first->built);
    ASSERT_EQ(first->stockLinks.size(), 1u);
    EXPECT_EQ(first->stockLinks[0].code, "2330");
    EXPECT_GT(first->bandHeight, 0);
    EXPECT_GT(first->textHeight, 0);
    EXPECT_EQ(dynamic_cast<VCLabel*>(FindControl(*screen, "TitleLabel"))->Caption, first->title);
    // Newest first, as the service lists them (the last row is "more").
    for (size_t i = 1; i + 1 < screen->Items().size(); ++i)
        EXPECT_GE(screen->Items()[i - 1]->date, screen->Items()[i]->date) << i;
    EXPECT_GT(screen->Items()[0]->date, screen->Items()[screen->Items().size() - 2]->date);
    Draw();

    // The article's picture arrives from the demo service over HTTP (the
    // downloads were held back until now): the article is measured again.
    const int32_t before = first->ContentHeight(0);
    EXPECT_EQ(first->pictures[0], nullptr);
    InitWebImageCache(connection.get(), documents + "/");
    screen->OpenItem(first);
    ASSERT_TRUE(RunUntil(screen, [&] { return first->pictures[0] != nullptr; }));
    EXPECT_GT(first->ContentHeight(0), before);
    // It fills a good part of the reader, no wider than the text.
    VisualComponent* reader = FindControl(*screen, "GridPanel");
    ASSERT_NE(reader, nullptr);
    EXPECT_GE(first->pictureWidths[0], reader->Width / 3);
    EXPECT_LE(first->pictureWidths[0], reader->Width);
    Draw();

    // A stock link opens its stock's window; the open button the article's.
    screen->OnReaderRelease(first->stockLinks[0].x + 4, first->stockLinks[0].y + 4);
    screen->OnOpenButton();
    // The article's window is named by its title.
    EXPECT_EQ(shell.windows, (std::vector<std::string> { "0:2330", "9:" + first->id + "|" + first->title }));

    // The "more" row asks for page 2, whose reply lists both pages.
    screen->OpenItem(screen->Items().back().get());
    EXPECT_TRUE(screen->LoadMoreRequested());
    ASSERT_TRUE(RunUntil(screen, [&] { return screen->Items().size() == 41u; }));
    EXPECT_EQ(screen->Page(), 2);

    // The video category: videos are web pages, here (no web view) in the
    // browser, with the title and a reopen button in the reader.
    InformationGroup* videos = const_cast<InformationGroup*>(&screen->Groups()[3]);
    screen->SelectGroup(videos);
    ASSERT_TRUE(RunUntil(screen, [&] { return screen->SelectedCategory() == "14" && !screen->Items().empty() &&
                                              screen->Items()[0]->id == "14000"; }));
    ASSERT_FALSE(shell.opened.empty());
    EXPECT_EQ(shell.opened.back(), std::string(GetVideoPageBase()) + "PavaroApi/resources/hlsplay.html?" +
                                       UrlEncode(Origin() + "/TorvaneApi/media/14000.m3u8", true));
    {
        // The page opened is the player of that video, not the server's
        // answer to an address it does not know.
        auto page = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(shell.opened.back(), true, false));
        ASSERT_TRUE(connection->Start(page.Get()));
        PumpUntil([&] { return page->status >= HTTPRequest::Done; });
        ASSERT_EQ(page->status, HTTPRequest::Done);
        EXPECT_EQ(page->code, 200);
        const std::string html(page->ReplyText());
        EXPECT_NE(html.find("<video id=\"player\" src=\"" + Origin() + "/TorvaneApi/media/14000.m3u8\""),
                  std::string::npos)
            << html;
    }
    EXPECT_TRUE(screen->ShowsWebFallback());
    EXPECT_TRUE(FindControl(*screen, "ReopenButton")->Visible);
    Draw();

    // A failed page keeps the list.
    const size_t shown = screen->Items().size();
    for (const char* fault : { "status500", "truncated", "empty" }) {
        SCOPED_TRACE(fault);
        ArmAll("KXM_O_12", fault);
        Clear();
        screen->OpenItem(screen->Items().back().get());
        ASSERT_TRUE(RunUntil(screen, [&] { return Find(GameCenter::kMediaListMessage) != nullptr; }));
        Settle(screen);
        EXPECT_EQ(screen->Items().size(), shown);
    }

    // A search clears the pages and asks again; the same keyword twice sends once.
    Clear();
    screen->Search();
    EXPECT_EQ(Find(GameCenter::kMediaListMessage), nullptr);
    Draw();
}

// An article's picture that is a bomb (32768 x 2048 zeros: 260 KB that
// decode to 256 MiB, far wider than the reader) shows as missing: the
// article is measured and drawn as without it.
TEST_F(InformationDemo, APictureBombShowsAsMissing)
{
    OwnBitmaps bitmaps(*this);
    auto* screen = Make<InformationUI>(1920, 884);
    Show(screen);
    ASSERT_TRUE(RunUntil(screen, [&] { return screen->Items().size() == 21u; }));
    InformationItem* first = screen->OpenedItem();
    ASSERT_NE(first, nullptr);
    // Every article picture, whichever row asks for it.
    ASSERT_TRUE(KeepFault("TorvaneApi/img", "picturebomb"));
    const int32_t before = first->ContentHeight(0);

    InitWebImageCache(connection.get(), documents + "/");
    screen->OpenItem(first);
    ASSERT_TRUE(RunUntil(screen, [&] {
        return first->pictureRequests[0] && first->pictureRequests[0]->status >= HTTPRequest::Done;
    })) << (first->pictureRequests[0] ? first->pictureRequests[0]->status : -1);
    EXPECT_EQ(first->pictureRequests[0]->status, HTTPRequest::Done);
    Draw();
    Draw();
    EXPECT_EQ(first->pictures[0], nullptr);
    EXPECT_EQ(first->ContentHeight(0), before);
    EXPECT_EQ(dynamic_cast<VCLabel*>(FindControl(*screen, "TitleLabel"))->Caption, first->title);
}

// A commentary row's picture is stretched into the page's image panel: a bomb
// there shows as missing too.
TEST_F(InformationDemo, ACommentaryPictureBombShowsAsMissing)
{
    OwnBitmaps bitmaps(*this);
    ShellStub shell;
    ASSERT_NO_FATAL_FAILURE(OpenPage(page));
    ASSERT_TRUE(center->RequestGroupCourses("t", false));
    ASSERT_TRUE(PumpUntil([&] { return !center->groupCourseId.empty(); }));
    ASSERT_TRUE(KeepFault("TorvaneApi/img", "picturebomb"));
    InitWebImageCache(connection.get(), documents + "/");
    auto* screen = Make<AnalyseDailyUI>(1440, 734, static_cast<ViewPageframeUI*>(page));
    page->ShowStock("2330", "");
    center->dailyResearch.Clear();
    Show(screen);
    // The list is made again when the stock's reply comes: its first row is
    // looked up afresh each time.
    const auto row = [&]() -> WebArticleItem* {
        return screen->Items().size() == 21u ? screen->Items()[0].get() : nullptr;
    };
    ASSERT_TRUE(RunUntil(screen, [&] { return row() && row()->request && row()->request->status >= HTTPRequest::Done; }));
    EXPECT_EQ(row()->request->status, HTTPRequest::Done);
    Draw();
    Draw();
    ASSERT_NE(row(), nullptr);
    EXPECT_EQ(row()->picture, nullptr);
}

// The single-article window shows an article by id from what the main
// window loaded, nothing for an unknown id, and drops it when hidden.
// Both pages as the member reads them: the information page's categories
// with the chosen one highlighted and its articles' titles top to bottom
// newest first; the daily page's notes in the reply's order.
TEST_F(InformationDemo, BothPagesDrawTheirArticlesNewestFirst)
{
    ShellStub shell;
    auto* screen = Make<InformationUI>(1920, 884);
    Show(screen);
    ASSERT_TRUE(RunUntil(screen, [&] { return screen->Items().size() == 21u; }));
    std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    ASSERT_GE(screen->Groups().size(), 2u);
    const size_t chosen = DrawnAt(drawn, screen->Groups()[0].name), other = DrawnAt(drawn, screen->Groups()[1].name);
    ASSERT_NE(chosen, std::string::npos) << screen->Groups()[0].name;
    ASSERT_NE(other, std::string::npos) << screen->Groups()[1].name;
    EXPECT_FALSE(IsGreyish(drawn[chosen].colour)) << std::hex << drawn[chosen].colour << " the chosen category";
    EXPECT_TRUE(IsGreyish(drawn[other].colour)) << std::hex << drawn[other].colour << " a category not chosen";
    std::vector<std::string> titles;
    for (size_t i = 0; i + 1 < screen->Items().size(); ++i) {
        if (i > 0) {
            EXPECT_GE(screen->Items()[i - 1]->date, screen->Items()[i]->date) << i;
        }
        titles.push_back(screen->Items()[i]->title);
    }
    const std::vector<std::string> order = DrawnOrder(drawn, titles);
    ASSERT_GE(order.size(), 2u) << "the list draws no titles";
    EXPECT_EQ(order, std::vector<std::string>(titles.begin(), titles.begin() + order.size()));
    screen->SetVisible(false);

    auto* daily = Make<DailyInformationUI>(1920, 884);
    Show(daily);
    ASSERT_TRUE(RunUntil(daily, [&] { return daily->Items().size() == 5u; }));
    drawn = DrawColouredFrame(*display, *context->Manager());
    titles.clear();
    for (const auto& item : daily->Items())
        titles.push_back(item->title);
    const std::vector<std::string> notes = DrawnOrder(drawn, titles);
    ASSERT_GE(notes.size(), 2u) << "the daily list draws no titles";
    EXPECT_EQ(notes, std::vector<std::string>(titles.begin(), titles.begin() + notes.size()));
}

// The categories or the article list failing for a while: the member is
// told once, the page asks again after a longer wait each time (before,
// only at the member's next choice), and draws its articles once the
// service answers, with no click.
TEST_F(InformationDemo, AFailingListIsToldOnceThenTheArticlesFill)
{
    ShellStub shell;
    struct Case {
        const char* txid;
        const RequestChain& (InformationUI::*ask)() const;
    } const cases[] = {
        { "KXM_O_16", &InformationUI::CategoriesAsk },
        { "KXM_O_12", &InformationUI::ListAsk },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.txid);
        center->mediaCategories.Clear();
        auto* screen = Make<InformationUI>(1920, 884);
        ASSERT_TRUE(KeepFault(std::string("TorvaneApi/dataTrans.do/") + c.txid, "status500"));
        Show(screen);
        int told = 0;
        const auto frames = [&](int count, const std::function<bool()>& done) {
            for (int frame = 0; frame < count; ++frame) {
                Deliver();
                Forward(screen);
                screen->Update(0.05f);
                connection->Wait(10);
                CloseCounted(screen->MessageBox(), told);
                if (done())
                    return true;
            }
            return false;
        };
        // 15 s of frames: asked again after 2 s, 4 and 8, told once.
        frames(300, [] { return false; });
        EXPECT_GE((screen->*c.ask)().FailuresInRow(), 3);
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(screen->Items().empty());
        ASSERT_TRUE(ClearFaults());
        // The next ask may be 16 s away.
        EXPECT_TRUE(frames(400, [&] { return screen->Items().size() == 21u; }));
        EXPECT_EQ(told, 1);
        std::vector<std::string> titles;
        for (size_t i = 0; i + 1 < screen->Items().size(); ++i)
            titles.push_back(screen->Items()[i]->title);
        const std::vector<std::string> order = DrawnOrder(DrawColouredFrame(*display, *context->Manager()), titles);
        ASSERT_GE(order.size(), 2u) << "the list draws no titles";
        EXPECT_EQ(order, std::vector<std::string>(titles.begin(), titles.begin() + order.size()));
        screen->SetVisible(false);
    }
}

// The daily page's notes and a stock's commentaries failing for a while:
// the member is told once, the screen asks again after a longer wait each
// time (before, the list stayed empty until the screen was shown again or
// another stock was chosen) and lists the notes once the service answers,
// with no click.
TEST_F(InformationDemo, FailingNotesAreToldOnceThenTheListFills)
{
    ShellStub shell;
    for (const char* txid : { "KXM_O_75", "KXM_O_77" }) {
        SCOPED_TRACE(txid);
        const bool daily = std::string(txid) == "KXM_O_75";
        ASSERT_TRUE(KeepFault(std::string("TorvaneApi/dataTrans.do/") + txid, "status500"));
        InformationWebUI* screen = nullptr;
        const RequestChain* ask = nullptr;
        if (daily) {
            auto* notes = Make<DailyInformationUI>(1920, 884);
            Show(notes);
            screen = notes;
            ask = &notes->NotesAsk();
        } else {
            AnalyseDailyUI* commentaries = nullptr;
            ASSERT_NO_FATAL_FAILURE(ShowCommentaries(commentaries));
            screen = commentaries;
            ask = &commentaries->PageAsk();
        }
        int told = 0;
        const BoxFrames frames(*this, screen, told, [&] {
            Forward(screen);
            screen->Update(BoxFrames::kSeconds);
        });
        const size_t rows = daily ? 5u : 21u;
        ASSERT_TRUE(frames.ToldOnceThenShown(*ask, [&] { return screen->Items().size() == rows; }));
        // A commentary's title is drawn a word a line: its last word.
        std::vector<std::string> titles;
        for (const auto& item : screen->Items())
            if (!item->moreRow)
                titles.push_back(daily ? item->title : item->title.substr(item->title.rfind(' ') + 1));
        const std::vector<std::string> order = DrawnOrder(DrawColouredFrame(*display, *context->Manager()), titles);
        ASSERT_GE(order.size(), 2u) << "the list draws no titles";
        EXPECT_EQ(order, std::vector<std::string>(titles.begin(), titles.begin() + order.size()));
        screen->SetVisible(false);
    }
}

// A note without a link of its own, whose address fails for a while: the
// member is told once, the page asks the address again after a longer wait
// each time (before, only at the member's next tap on the note) and opens
// the note once the service answers, with no click.
TEST_F(InformationDemo, AFailingNoteAddressIsToldOnceThenTheNoteOpens)
{
    ShellStub shell;
    auto* daily = Make<DailyInformationUI>(1920, 884);
    Show(daily);
    ASSERT_TRUE(RunUntil(daily, [&] { return daily->Items().size() == 5u; }));
    Settle(daily);
    WebArticleItem* note = daily->Items()[1].get();
    note->link.clear();
    ASSERT_TRUE(KeepFault("TorvaneApi/dataTrans.do/KXM_O_66", "status500"));
    const size_t opened = shell.opened.size();
    daily->OpenItem(note);
    int told = 0;
    const BoxFrames frames(*this, daily, told, [&] {
        Forward(daily);
        daily->Update(BoxFrames::kSeconds);
    });
    ASSERT_TRUE(frames.ToldOnceThenShown(daily->UrlAsk(), [&] { return shell.opened.size() > opened; }));
    ASSERT_GT(shell.opened.size(), opened);
    const std::string address = "/research/" + note->id;
    EXPECT_EQ(shell.opened.back(), center->researchUrl);
    EXPECT_EQ(shell.opened.back().rfind(address), shell.opened.back().size() - address.size()) << shell.opened.back();
    EXPECT_EQ(daily->OpenedItem(), note);
}

TEST_F(InformationDemo, TheArticleWindowShowsAnArticleById)
{
    ASSERT_EQ(Ask([&] { return center->RequestMediaCategories("t", false); }, GameCenter::kMediaCategoriesMessage), 0);
    Clear();
    ASSERT_EQ(Ask([&] { return center->RequestMediaList("12", 1, 20, "", "t", false); },
                  GameCenter::kMediaListMessage), 0);
    auto* window = Make<InformationFocusUI>(1000, 800);
    Show(window);
    window->SetTopic("12003");
    window->Update(0.05f);
    ASSERT_NE(window->OpenedItem(), nullptr);
    EXPECT_EQ(window->OpenedItem()->id, "12003");
    EXPECT_TRUE(window->Topic().empty());
    window->Resize(500, 800);
    ASSERT_NE(window->OpenedItem(), nullptr);
    EXPECT_TRUE(window->OpenedItem()->built);
    {
        // Built again at the new width: as tall as in a window opened at
        // that size (the layout scales with the window, so a narrower one
        // need not wrap into more lines).
        auto* narrow = Make<InformationFocusUI>(500, 800);
        Show(narrow);
        narrow->SetTopic("12003");
        narrow->Update(0.05f);
        ASSERT_NE(narrow->OpenedItem(), nullptr);
        EXPECT_EQ(window->OpenedItem()->textHeight, narrow->OpenedItem()->textHeight);
        narrow->SetVisible(false);
    }
    {
        // As drawn: the article's own title.
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        const std::string& title = window->OpenedItem()->title;
        ASSERT_FALSE(title.empty());
        bool found = false;
        for (const DrawnText& text : drawn)
            found = found || text.text.find(title) != std::string::npos;
        EXPECT_TRUE(found) << title << " is not drawn";
    }

    window->SetTopic("99999");
    window->Update(0.05f);
    EXPECT_EQ(window->OpenedItem()->id, "12003"); // an unknown id changes nothing
    window->SetVisible(false);
    EXPECT_EQ(window->OpenedItem(), nullptr);
    window->SetVisible(true);
    window->Update(0.05f);
    EXPECT_EQ(window->OpenedItem(), nullptr);
}

// The daily page lists the fixed course group's notes and opens the first;
// PDF links go to the browser unchanged, other schemes nowhere; a failed
// reply keeps the rows.
TEST_F(InformationDemo, TheDailyPageOpensItsNotes)
{
    ShellStub shell;
    auto* daily = Make<DailyInformationUI>(1920, 884);
    Show(daily);
    ASSERT_TRUE(RunUntil(daily, [&] { return daily->Items().size() == 5u; }));
    ASSERT_NE(daily->OpenedItem(), nullptr);
    EXPECT_EQ(daily->OpenedItem(), daily->Items()[0].get());
    ASSERT_FALSE(shell.opened.empty());
    EXPECT_EQ(shell.opened.back(), daily->Items()[0]->link);
    Draw();

    for (const char* url : { "https://files.example/Note.PDF", "https://files.example/a.pdf?x=1" }) {
        bool allow = true;
        Clear();
        PdfLinkHook(url, &allow);
        EXPECT_FALSE(allow) << url;
        Deliver();
        Forward(daily, true);
        EXPECT_EQ(shell.opened.back(), url);
    }
    bool allow = false;
    PdfLinkHook("https://files.example/page.html", &allow);
    EXPECT_TRUE(allow);
    const size_t count = shell.opened.size();
    UIMessage outside = UIMessage::WithText(InformationWebUI::MsgOpenOutside, "file:///etc/passwd.pdf", 0);
    bool handled = false;
    daily->OnMessage(outside, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(shell.opened.size(), count);

    for (const char* fault : { "status500", "truncated", "empty" }) {
        SCOPED_TRACE(fault);
        ArmAll("KXM_O_75", fault);
        Clear();
        Show(daily);
        ASSERT_TRUE(RunUntil(daily, [&] { return Find(GameCenter::kDailyResearchMessage) != nullptr; }));
        Settle(daily);
        Draw();
    }
    Clear();
    Show(daily);
    ASSERT_TRUE(RunUntil(daily, [&] { return daily->Items().size() == 5u; }));
}

// A web view whose helper dies after the page opened: the page and the
// daily page fall back to the title and the reopen button, and keep their
// lists. The helper here is a program that only waits.
TEST_F(InformationDemo, AWebViewThatDiesLeavesTheTitleAndTheReopenButton)
{
    ShellStub shell;
    const std::string helper = documents + "/waiting-helper";
    {
        std::ofstream script(helper);
        script << "#!/bin/sh\nexec sleep 600\n";
    }
    ASSERT_EQ(chmod(helper.c_str(), 0700), 0);
    auto view = RefPtr<WebViewDialogImp>::Adopt(WebViewDialogImp::New());
    struct Installed {
        Installed(const std::string& program, WebViewDialog* view) : hook(GetFrameHooks().webView)
        {
            WebViewHelper::SetProgramPath(program);
            GetFrameHooks().webView = [view] { return view; };
        }
        ~Installed()
        {
            GetFrameHooks().webView = hook;
            WebViewHelper::SetProgramPath(std::string());
        }
        std::function<WebViewDialog*()> hook;
    } installed(helper, view.Get());

    auto dies = [&](CustomUI* screen, const std::function<bool()>& shown, const std::function<size_t()>& rows) {
        ASSERT_TRUE(RunUntil(screen, [&] { return shown() && view->HelperPid() > 0; }));
        EXPECT_FALSE(FindControl(*screen, "ReopenButton")->Visible);
        const size_t listed = rows();
        ASSERT_EQ(kill(view->HelperPid(), SIGKILL), 0);
        ASSERT_TRUE(RunUntil(screen, [&] {
            WebViewHelper::PumpAll();
            return view->PageFailed() && FindControl(*screen, "ReopenButton")->Visible;
        }));
        EXPECT_EQ(rows(), listed);
        Draw();
    };
    auto* daily = Make<DailyInformationUI>(1920, 884);
    Show(daily);
    dies(daily, [&] { return daily->Items().size() == 5u && !daily->WebAddress().empty(); },
         [&] { return daily->Items().size(); });
    EXPECT_TRUE(daily->ShowsWebFallback());
    daily->SetVisible(false);

    auto* screen = Make<InformationUI>(1920, 884);
    Show(screen);
    ASSERT_TRUE(RunUntil(screen, [&] { return screen->Groups().size() == 4u; }));
    screen->SelectGroup(const_cast<InformationGroup*>(&screen->Groups()[3]));
    dies(screen, [&] { return !screen->Items().empty() && screen->Items()[0]->id == "14000" &&
                              !screen->WebAddress().empty(); },
         [&] { return screen->Items().size(); });
    EXPECT_TRUE(screen->ShowsWebFallback());
    EXPECT_TRUE(shell.opened.empty()) << "the pages were in the web view";

    // Trying again with the helper gone: the web view says it failed, so the
    // page goes to the browser once and the panel keeps its fallback.
    WebViewHelper::SetProgramPath(documents + "/no-such-helper");
    auto* reopen = dynamic_cast<VCButton*>(FindControl(*screen, "ReopenButton"));
    ASSERT_NE(reopen, nullptr);
    ASSERT_TRUE(reopen->ClickHandler);
    reopen->ClickHandler(reopen);
    EXPECT_TRUE(screen->ShowsWebFallback());
    EXPECT_TRUE(reopen->Visible);
    EXPECT_EQ(shell.opened, (std::vector<std::string> { screen->WebAddress() }));

    view->Hide();
}

// A stock's 45 commentaries: 20 rows and a "more" row, the next page on
// each click, no "more" row after the last; another stock starts again.
TEST_F(InformationDemo, TheCommentaryPagesThroughAStock)
{
    ShellStub shell;
    AnalyseDailyUI* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowCommentaries(screen));
    ASSERT_TRUE(RunUntil(screen, [&] { return screen->Items().size() == 21u; }));
    EXPECT_TRUE(screen->Items().back()->moreRow);
    ASSERT_NE(screen->OpenedItem(), nullptr);
    EXPECT_FALSE(screen->Items()[0]->document->Lines.empty());
    Draw();
    // In a smaller window each row's text is still stamped with no scroll
    // bar across it and the next row.
    screen->Resize(960, 489);
    auto* viewer = dynamic_cast<VCHTMLViewer*>(FindControl(*screen, "ContentViewer"));
    ASSERT_NE(viewer, nullptr);
    viewer->Update();
    EXPECT_FALSE(viewer->HScrollBar->Visible);
    EXPECT_FALSE(viewer->VScrollBar->Visible);
    screen->Resize(1440, 734);

    screen->OpenItem(screen->Items().back().get());
    ASSERT_TRUE(RunUntil(screen, [&] { return screen->Items().size() == 41u; }));
    EXPECT_EQ(screen->Page(), 2);
    screen->OpenItem(screen->Items().back().get());
    ASSERT_TRUE(RunUntil(screen, [&] { return screen->Items().size() == 45u; }));
    EXPECT_FALSE(screen->Items().back()->moreRow); // the last page
    EXPECT_EQ(screen->Page(), 3);

    ArmAll("KXM_O_77", "status500");
    Clear();
    UIMessage shown;
    shown.id = ViewPageframeUI::MsgStockShown;
    bool handled = false;
    screen->OnMessage(shown, handled);
    EXPECT_TRUE(screen->Items().empty());
    ASSERT_TRUE(RunUntil(screen, [&] { return Find(GameCenter::kDailyResearchMessage) != nullptr; }));
    Settle(screen);
    Draw();
}

// The commentaries of the stock shown only: back on the page after it moved
// from 2330 to 2603 while hidden, and after a late reply for 2330, the list
// holds 2603's commentaries and none of 2330's.
TEST_F(InformationDemo, TheCommentaryListHoldsOnlyTheStockShown)
{
    ShellStub shell;
    AnalyseDailyUI* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowCommentaries(screen));
    ASSERT_TRUE(RunUntil(screen, [&] { return screen->Items().size() == 21u; }));
    auto only = [&](const char* code) {
        for (const auto& item : screen->Items())
            if (!item->moreRow && item->title.find(std::string("(") + code + ")") == std::string::npos)
                return false;
        return !screen->Items().empty();
    };
    ASSERT_TRUE(only("2330"));
    screen->SetVisible(false);
    page->ShowStock("2603", "");
    Show(screen);
    for (const auto& item : screen->Items())
        EXPECT_EQ(item->title.find("(2330)"), std::string::npos) << item->title;
    ASSERT_TRUE(RunUntil(screen, [&] { return only("2603"); }));
    // 2330's first page answers late.
    Clear();
    ASSERT_TRUE(center->RequestDailyResearchPage(1, AnalyseDailyUI::kPageSize, "2330", "AnalyseDailyUI", false));
    ASSERT_TRUE(RunUntil(screen, [&] { return Find(GameCenter::kDailyResearchMessage) != nullptr; }));
    for (const auto& item : screen->Items())
        EXPECT_EQ(item->title.find("(2330)"), std::string::npos) << item->title;
    EXPECT_TRUE(RunUntil(screen, [&] { return only("2603"); }));
    Settle(screen);
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    EXPECT_EQ(frame.FindPiece("(2330)"), frame.texts.size()) << frame.Joined();
}

// What a member reads on a stock's commentary page: the newest commentary
// opened under its title, and the list newest first, each row's title over
// its date.
TEST_F(InformationDemo, TheCommentaryListReadsTheReplyNewestFirst)
{
    ShellStub shell;
    AnalyseDailyUI* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowCommentaries(screen));
    ASSERT_TRUE(RunUntil(screen, [&] { return screen->Items().size() == 21u; }));
    Settle(screen);
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    EXPECT_TRUE(frame.Has("台積電(2330) 每日講評 第1篇")) << frame.Joined();
    const size_t rows[3] = { frame.Find("第1篇"), frame.Find("第2篇"), frame.Find("第3篇") };
    ASSERT_LT(rows[2] + 1, frame.texts.size()) << frame.Joined();
    EXPECT_LT(rows[0], rows[1]);
    EXPECT_LT(rows[1], rows[2]);
    EXPECT_EQ(frame.texts[rows[0] + 1].text, "2024/05/06");
    EXPECT_EQ(frame.texts[rows[1] + 1].text, "2024/05/03");
    EXPECT_EQ(frame.texts[rows[2] + 1].text, "2024/05/02");
}

} // namespace

// In the windows members use, each article's title drawn in the list ends
// within the list, left of its scroll bar: a long title shrinks to its room
// (at 1366 "元大台灣50(0050) 第10篇" ran under the bar).
TEST_F(InformationDemo, EachTitleIsDrawnWithinTheListAtEveryWindowSize)
{
    ShellStub shell;
    display->AddFont(ShapeFontIOS::Create()); // the program's faces: their widths cut a title
    auto* screen = Make<InformationUI>(1920, 884);
    Show(screen);
    ASSERT_TRUE(RunUntil(screen, [&] { return screen->Items().size() == 21u; }));
    const VisualComponent* panel = FindControl(*screen, "ItemListPanel");
    auto* label = dynamic_cast<VCLabel*>(FindControl(*screen, "ContentLabel"));
    ASSERT_TRUE(panel && label);
    for (const auto& [w, h] : { std::pair<int32_t, int32_t> { 1366, 768 }, { 1280, 683 }, { 1920, 1080 } }) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const float scale = float(w) / 1920.0f;
        display->SetTextScale(scale, scale);
        display->ClearTextCache();
        screen->Resize(w, h);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager(), w, h);
        int titles = 0;
        for (const auto& item : screen->Items()) {
            const size_t at = frame.Find(item->title);
            if (at == frame.texts.size())
                continue; // below the list's foot
            const DrawnText& title = frame.texts[at];
            int32_t tw = 0, th = 0;
            display->SetFont(label->Font.FontName, int32_t(std::lround(title.pixels / scale)),
                             label->Font.DisplayStyle());
            display->MeasureText(title.text, tw, th);
            EXPECT_LE(title.x + tw, panel->Left + panel->Width) << title.text;
            ++titles;
        }
        EXPECT_GT(titles, 5);
    }
    display->SetTextScale(1, 1);
    display->ClearTextCache();
}

// The product with stock shortcuts: the reader of an open article ends above
// the shortcut strip while it shows and above its open button once closed,
// at every window size (the strip was drawn over the article's pictures).
TEST_F(InformationDemo, TheReaderEndsAboveTheStockShortcuts)
{
    ShellStub shell;
    center->edition = InformationUI::kFlowEdition;
    auto* screen = Make<InformationUI>(1920, 884);
    Show(screen);
    ASSERT_TRUE(RunUntil(screen, [&] { return screen->Items().size() == 21u && screen->OpenedItem(); }));
    const VisualComponent* reader = FindControl(*screen, "GridPanel");
    const VisualComponent* strip = FindControl(*screen, "FlowPanel");
    auto* close = dynamic_cast<VCButton*>(FindControl(*screen, "FlowCloseButton"));
    auto* open = dynamic_cast<VCButton*>(FindControl(*screen, "FlowOpenButton"));
    ASSERT_TRUE(reader && strip && close && open);
    for (const auto& [w, h] : { std::pair<int32_t, int32_t> { 1366, 768 }, { 1280, 683 }, { 1920, 1080 } }) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        screen->Resize(w, h);
        screen->FitToFrame();
        if (!strip->Visible)
            open->ClickHandler(open);
        ASSERT_TRUE(strip->Visible);
        EXPECT_LE(reader->Top + reader->Height, strip->Top) << "the strip lies over the reader";
        close->ClickHandler(close);
        ASSERT_FALSE(strip->Visible);
        ASSERT_TRUE(open->Visible);
        EXPECT_LE(reader->Top + reader->Height, open->Top) << "the open button lies over the reader";
        EXPECT_GT(reader->Height, strip->Height * 4);
    }
}
