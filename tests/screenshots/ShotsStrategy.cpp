// Pictures of the strategy pages, the scout and robot pages and the filter editor.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/StockRecords.h"
#include "graphics/controls/VCButton.h"
#include "net/PlendorStomp.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketListsSample.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/strategy/AIPageframeUI.h"
#include "screens/strategy/FilterEditUI.h"
#include "screens/strategy/PowerPageframeUI.h"
#include "screens/strategy/ScoutPageframeUI.h"
#include "screens/strategy/StrategyScreens.h"
#include "support/MediaTables.h"
#include "ui/ControlBinding.h"

#include <cstdint>
#include <string>

namespace shots {

namespace {

// A strategy group page of edition 0 in the main frame with the group
// `group` of set `funcIndex` chosen and its stocks listed.
bool ShowStrategyPage(Backdrop* owner, const char* className, int32_t funcIndex, size_t group)
{
    // Function statics outlive the call, which the frame needs because it goes on using the center
    // once this function has returned. They also make the two strategy shots share one center, so
    // whatever a shot puts in must be reset on entry.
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
    // Takes the first page that is both shown and a PowerPageframeUI. The pool shot goes through
    // the same cast, so its page has to be of that type or derived from it; if none fits, the shot
    // ends with false.
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<PowerPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        // The click is sent only when the page stands on another set. With funcIndex 1 on a page
        // at set 0 it goes to "FuncButton1".
        if (funcIndex != page->FuncIndex())
            page->OnFuncClick(FindControl(*page, "FuncButton" + std::to_string(funcIndex)));
        // Tested after the set has been switched, since `group` counts within the chosen set. The
        // pool shot's index 3 needs at least four groups.
        if (group >= page->Groups().size())
            return false;
        const PageframeGroup& tab = *page->Groups()[group];
        // Press and release land on the same point, the middle of the tab: left 100 and width 60
        // give x = 130.
        page->OnGroupPanelPress(tab.left + tab.width / 2, 10);
        page->OnGroupPanelRelease(tab.left + tab.width / 2, 10);
        // The center is shared between calls, so without this the second shot would add its five
        // rows to the five already there.
        center.strategyStocks.Clear();
        // Columns are symbol, price, change and change in percent, which have to agree: 1085 with
        // +15 means 1070 before, and 15 / 1070 is 1.40 %. The rows cover rising, falling and
        // unchanged stocks.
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
            // Detach gives the reference up to the list; otherwise the local holder would release
            // the stock at the end of this pass.
            center.strategyStocks.Add(stock.Detach());
        }
        page->LoadGroupStocks();
        return true;
    }
    return false;
}

bool ShowPowerPage(Backdrop* owner) { return ShowStrategyPage(owner, "PowerPageframeUI", 0, 2); }

bool ShowPoolPage(Backdrop* owner) { return ShowStrategyPage(owner, "PoolPageframeUI", 1, 3); }

// Warnings of the sample stocks: 2330 twice long, 2454 long, 2303 long then
// short, 3711 short, 2308 three times long.
std::string Strat2Warning(const char* code, const char* time, const char* price, const char* spread,
                          const char* rate, const char* type)
{
    // The pieces are joined without escaping, so no argument may hold a quote or backslash. Price,
    // spread and rate go out as JSON strings rather than numbers, and the day is fixed: "09:20"
    // becomes "2024/05/06 09:20".
    return std::string(R"({"stockNo":")") + code + R"(","time":"2024/05/06 )" + time + R"(","price":")" + price +
           R"(","pxSpread":")" + spread + R"(","pxSpreadRate":")" + rate + R"(","type":")" + type + R"("})";
}

std::string Strat2Warnings()
{
    // Rows run in time order from 09:20 to 10:28, and a stock that comes more than once has a
    // different type each time, as 2308 with long15, long30 and long60.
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
        // Both topics are fed straight into a local client as if received, whichever picture is
        // wanted; `history` only decides what the page is then made to show.
        partner.OnMessage("sub-1", ScoutPageframeUI::kWarningTopic, Strat2Warnings());
        partner.OnMessage("sub-2", ScoutPageframeUI::kLongPoolTopic,
                          std::string(R"({"stocks":[)") +
                              Strat2Warning("2454", "13:05", "1390", "25", "1.83", "long60") + "," +
                              Strat2Warning("2330", "11:20", "1085", "15", "1.40", "long60") + "," +
                              Strat2Warning("3711", "10:40", "160.5", "1.5", "0.94", "long120") + "]}");
        // Feeding the client is one step and telling the page another: the page's handler is
        // called directly here instead of waiting for a message to be delivered.
        UIMessage warnings { MainFrameUI::MsgLongShortWarnings, 0, 0, nullptr, nullptr };
        bool handled = false;
        page.OnMessage(warnings, handled);
        if (history) {
            // The long pool as the page takes it from the feed.
            UIMessage pool { FeedMessage::kPartnerMessage, 2, 0, nullptr, nullptr };
            handled = false;
            // The page hands its pool out as const, hence the cast. The subscription must be
            // written before the message goes in: the rows were fed as "sub-2", the topic gets the
            // same id and the message carries 2.
            PoolTopic& topic = const_cast<PoolTopic&>(page.Pool(ScoutPageframeUI::LongPool));
            topic.subscription = "sub-2";
            page.OnMessage(pool, handled);
            auto* button = dynamic_cast<VCButton*>(FindControl(page, "HistoryButton"));
            if (!button)
                return false;
            // OnHistoryClick is called directly and takes no button, so the button's state has to
            // be set by hand first.
            button->Down = true;
            page.OnHistoryClick();
        } else {
            // Filtered: long stocks with one or two warnings, not yet applied
            // to the last click (OK shown).
            for (const char* name : { "FilterLongButton2", "FilterLongButton3", "FilterShortButton0",
                                      "FilterShortButton1", "FilterShortButton2", "FilterShortButton3" })
                if (auto* b = dynamic_cast<VCButton*>(FindControl(page, name)))
                    b->Down = false;
            // The six buttons were raised without any click, so one call without a particular
            // button makes the page take up the new states, and OK then applies them.
            page.OnFilterClick(nullptr);
            page.OnOkClick();
            // One more change after OK, with no second OK, leaves the ticked filter different from
            // the applied one. That difference is what the picture is about.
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
        // The groups overlap on purpose of the sample: 2330 is in three of them, 2454, 2303 and
        // 2308 in two each, and 3711 in one, five different stocks in all.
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
                    // Items are found by text id, so their order on the page doesn't matter. An id
                    // without an item presses nothing, and the shot still succeeds.
                    const RobotGroupItem& item = page.Items()[i];
                    page.OnGridPress(item.x + item.width / 2, item.y + item.height / 2);
                    page.OnGridRelease(item.x + item.width / 2, item.y + item.height / 2);
                }
        page.GetStockList()->Update(0.05f);
        return true;
    });
}

// The service's catalogue and the member's two tactics, as the demo
// serves them.
GameCenter& FilterShotCenter()
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    // A filled catalogue marks the center as built. Both editor shots come here, and without this
    // test the second would add the seven conditions and both tactics again.
    if (center.quomFilterConditions.Count() > 0)
        return center;
    // `dataLimit` is a comma-separated list of choices and `defaultLimit` one of them. A condition
    // without a value, such as c2, leaves the texts empty and has `showData` false.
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
        // A tactic's conditions are new objects holding just an id and, in `default_limit`, the
        // saved value. The ids must exist in the catalogue above, as c6 and c7 do.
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
    // The editor becomes a child of the backdrop, which therefore stays visible here, unlike in
    // the page shots that hide it.
    owner->Children().Add(e);
    e->ShowModal(true);
    // The sample categories start with four letters, A, B, C and F. Index 0 is the price group and
    // index 3 the fundamentals, so dropping a letter from the catalogue would break the indexes
    // below.
    if (e->Groups().size() < 4)
        return false;
    e->Groups()[0]->expanded = true;
    e->Groups()[3]->expanded = true;
    // `expanded` is a plain flag, so the groups must be laid out again after it changes; the click
    // further down relies on the item's position.
    e->LayoutGroups();
    FilterConditionItem* price = e->Groups()[0]->items[0].get();
    // This is the new condition beside the tactic's saved c6 and c7. Its value 100 is one of c1's
    // choices but not its default of 50, and the text is rebuilt once both are set.
    price->ticked = true;
    price->SetValue("100");
    e->BuildConditionText();
    if (valueList) {
        VisualComponent* list = FindControl(*e, "ItemListPanel");
        VisualComponent* box = FindControl(*e, "ConditionPanel");
        if (!list || !box)
            return false;
        // The handler wants coordinates within the list panel. With the box at 300 and the list at
        // 40, x is 280, 20 pixels inside the box; y is the middle of the price row.
        e->OnConditionRelease(box->Left - list->Left + 20, price->position + price->height / 2);
    }
    return true;
}

} // namespace

void RegisterStrategyShots(ShotList& shots)
{
    // Appending keeps the shots already in the list. Only names and functions are stored here; a
    // page is built when its function is called.
    shots.insert(shots.end(), {
        { "powerpageframeui.xml", ShowPowerPage },
        { "powerpageframeui-pool.xml", ShowPoolPage },
    });
}

void RegisterScoutShots(ShotList& shots)
{
    // The lambdas bind the second argument, giving functions that take only the backdrop like
    // ShowRobotPage, so one function serves two pictures.
    shots.insert(shots.end(), {
        { "scoutpageframeui.xml", [](Backdrop* owner) { return ShowScoutPage(owner, false); } },
        { "scoutpageframeui-history.xml", [](Backdrop* owner) { return ShowScoutPage(owner, true); } },
        { "aipageframeui.xml", ShowRobotPage },
        { "filtereditui.xml", [](Backdrop* owner) { return ShowFilterEditor(owner, false); } },
        { "filtereditui-values.xml", [](Backdrop* owner) { return ShowFilterEditor(owner, true); } },
    });
}

} // namespace shots
