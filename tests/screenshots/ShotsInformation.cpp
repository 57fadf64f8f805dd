// Pictures of the information, news and calendar screens.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/display/VCBitmap.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/information/AnalyseCalendarUI.h"
#include "screens/information/InformationScreens.h"
#include "screens/information/InformationUI.h"
#include "screens/information/InformationWebUI.h"
#include "screens/information/NewsUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "support/MediaTables.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace shots {

namespace {

// "YYYY/MM/DD" of the day `days` before the sample's day, 2024-05-06: the
// lists run newest first, as the service sends them.
std::string DaysBefore(int days)
{
    tm day {};
    TaiwanTimeAt(time_t(TaiwanEpochSeconds(2024, 5, 6, 8, 0, 0) - int64_t(days) * 86400), day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return text;
}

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
        center.calendar.SetKey(page.CurrentCode());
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
            view->startTime = DaysBefore(i / 2) + (i % 2 ? " 07:00" : " 08:00");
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
            note->researchTime = DaysBefore(i);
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
            note->researchTime = DaysBefore(i);
            note->link = "https://127.0.0.1/research/" + note->id;
            note->page = 1;
            center.dailyResearch.Add(note);
        }
        center.dailyResearch.SetKey("2330"); // the stock the page searched for
        auto& daily = static_cast<AnalyseDailyUI&>(screen);
        daily.RebuildList();
        for (const auto& item : daily.Items())
            if (!item->moreRow)
                item->picture = InformationSamplePicture();
    });
}

} // namespace

void RegisterInformationShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analysecalendarui.xml", ShowCalendarPage },
        { "newsui.xml", ShowNewsPage },
    });
}

void RegisterInformationPageShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "informationui.xml", [](Backdrop* owner) { return ShowInformationPage(owner, false); } },
        { "informationui-video.xml", [](Backdrop* owner) { return ShowInformationPage(owner, true); } },
        { "informationfocusui.xml", ShowInformationFocus },
        { "informationdailyui.xml", ShowDailyInformation },
        { "analysedailyui.xml", ShowAnalyseDaily },
    });
}

} // namespace shots
