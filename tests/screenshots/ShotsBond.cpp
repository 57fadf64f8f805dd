// Pictures of the convertible-bond screens.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/BondRecords.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/records/TreasuryRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "net/RealtimeStockStore.h"
#include "screens/bondinduction/AnalyseCBInductionUI.h"
#include "screens/bondinduction/BondInductionScreens.h"
#include "screens/convertiblebond/AnalyseCBUI.h"
#include "screens/convertiblebond/ConvertibleBondBeforeUI.h"
#include "screens/convertiblebond/ConvertibleBondScreens.h"
#include "screens/convertiblebond/ConvertibleBondUI.h"
#include "screens/convertiblebond/PowerCBPageframeUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/lecturerbond/ConvertibleBondZWStgUI.h"
#include "screens/lecturerbond/ConvertibleBondZWUI.h"
#include "screens/lecturerbond/LecturerBondScreens.h"
#include "screens/market/MarketListsSample.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "screens/stocklist/ViewBrowseUI.h"
#include "screens/stocklist/ViewStockUI.h"
#include "support/MediaTables.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <string>

namespace shots {

namespace {

// The convertible-bond page at 10:30 of a trading day over the demo's four
// bonds: the stocks' quotes in the store, the bonds' prices in the match
// list. `mode`: 0 the table in its first order, 1 sorted by parity, 2 the
// stock-list tab, 3 the search list open, 4 an empty bond table.
// The demo's four bonds at 10:30 of a trading day: the bond table, the
// stocks' quotes in the store, the bonds' prices in the match list and, for
// the bond-strategy lists, one strategy record per bond.
bool SeedBondSamples(GameCenter& center, int mode)
{
    // The clock is pinned one second after the time stamped in the stock quotes (20240506102959),
    // so whatever reads this clock source gets the same moment on every run and the quotes look
    // fresh.
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    center.edition = 3;
    // ServiceToken returns a reference, so this assignment stores the token in the shared centre,
    // where it stays for later shots too.
    center.ServiceToken(GameCenter::BondStrategyService) = "sample";
    // Both tables are loaded again on each call. If either fails the function stops here, with the
    // clock, edition and token already set but the lists below untouched.
    if (!LoadMediaStockTable() || !LoadMediaBondTable())
        return false;
    // The bonds just loaded are dropped so that the table holds the four below and nothing else;
    // in mode 4 it simply stays empty.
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
        // A price of 0 stands for a bond without a trade; it also becomes that bond's lastClose.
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
    // Mode 4 skips the bond table and the stock quotes only. The match list and the strategy
    // records further down are filled in every mode.
    if (mode != 4)
        for (const Sample& b : samples) {
            // The object is created with plain new and handed to the table by Add below; nothing
            // here deletes it.
            auto* bond = new ConvertibleBondPreset();
            bond->cbId = b.code;
            bond->stockId = b.stock;
            bond->name = b.name;
            // A dynamic_cast of a null pointer gives null, so a stock that is not in the table
            // just leaves stockName at its default. The stock table must therefore be loaded
            // before this loop.
            if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(b.stock)))
                bond->stockName = stock->Name;
            // One date serves the approval, receipt, effective, bidding and listing fields, so
            // these samples cannot show an order among those events.
            bond->approvalDate = bond->receiveDate = bond->effectiveDate = b.issued;
            bond->inquiryBidDateBegin = bond->inquiryBidDateEnd = b.issued;
            bond->listingDate = b.issued;
            bond->expiryDate = b.matures;
            bond->dismantlingDate = b.matures;
            bond->conversionPrice = b.conversion;
            bond->issuePrice = b.issuePrice;
            // An issue price of 100 gives 102, and 118.38 gives about 102.37.
            bond->premiumRate = 100.0f + b.issuePrice / 50;
            bond->sellBack = 100;
            // 1825 days, matching the five years between each sample's issue and maturity with
            // leap days left out.
            bond->existance = 5 * 365;
            bond->lastClose = float(b.bond);
            ConvertibleBondPreset::Table().Add(bond);
            // The stock's quote into the store, as the feed leaves it.
            DataNode node;
            size_t at = 0;
            // Builds a small XML quote from the sample's three strings. For 2603 the match part
            // reads price 176.5, volume 12, total 61200, open 179, time, bid 176, ask 176.5.
            const std::string quote = std::string("<q><tradingSession>0</tradingSession><match>") + b.match +
                                      "</match><bullBearRefPx>" + b.limits + "</bullBearRefPx><dayHighLow>" +
                                      b.range + "</dayHighLow></q>";
            // The store entry is touched only when the text parses. It is keyed by the stock's
            // code, not the bond's, as bond prices travel through the match list instead.
            if (node.ParseXml(quote, at))
                GetRealtimeStockStore().GetOrCreate(b.stock)->ParseDetails(node, false);
        }
    // The bonds' prices as the match list keeps them (the last bond not yet traded).
    center.matches2.Clear();
    // The centre outlives a single shot, so the list was cleared first; otherwise each seeding
    // would add the same four symbols again.
    for (const Sample& b : samples) {
        auto match = MakeRef<GameCenter::Match>();
        match->symbol = b.code;
        char text[256];
        // Bid, limits and reference are derived from the one bond price. For 302.5 the text holds
        // 302.45 as bid, 302.50 as ask, 332.75 and 272.25 as limits (ten percent either way) and
        // 301.30 as reference. The result is far shorter than the 256-byte buffer, and snprintf
        // would cut it rather than overrun.
        std::snprintf(text, sizeof text, "<q><match>%.2f,3,120,%.2f,20240506102959,%.2f,%.2f</match>"
                      "<bullBearRefPx>%.2f,%.2f,%.2f</bullBearRefPx></q>", b.bond, b.bond, b.bond - 0.05, b.bond,
                      b.bond * 1.1, b.bond * 0.9, b.bond - 1.2);
        match->content = text;
        center.matches2.Add(match);
    }
    center.bondStrategies.Clear();
    // Counted by index because the figures and flags below are computed from the row number, which
    // gives every row different values without more columns in the sample table.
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
        // This field carries a time of day after the date, unlike the other date fields of the
        // record.
        record->text10010 = std::string(b.issued) + " 09:00:00";
        record->float10013 = b.conversion;
        // Runs -2, 1.5, 5, 8.5 over the four rows, so the column shows both signs. float10015,
        // float10020 and float10022 likewise cross zero.
        record->float10012 = 3.5f * float(i) - 2;
        record->float10015 = float(i) - 1.5f;
        record->float10016 = float(b.bond);
        record->float10017 = 120.0f * float(i + 1);
        record->float10018 = 98.5f + float(i);
        record->float10019 = 260.35f + float(i);
        record->float10020 = 2.5f - float(i);
        record->int10021 = 1500 * int32_t(i + 1);
        record->float10022 = 0.12f * float(i) - 0.1f;
        // True for rows 0 and 2. With the two lines below, row 0 has all the flags set here, row 1
        // has none, row 2 has this group and flag10030, and row 3 has the next group and
        // flag10030. Changing a formula changes which bonds a flag-based filter can keep.
        record->flag10023 = record->flag10025 = record->flag10027 = i % 2 == 0;
        // True for rows 0 and 3.
        record->flag10024 = record->flag10026 = record->flag10028 = i % 3 == 0;
        record->flag10030 = i != 1;
        center.bondStrategies.Add(record);
    }
    return true;
}

GameCenter& BondSampleCenter()
{
    // Declared before the centre because the centre is given its address. Function statics are
    // destroyed in reverse order of construction, so the connection outlives the centre that
    // points to it. The same pair serves every caller, which is why the seeding functions clear
    // each list before filling it.
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    return center;
}

// A page of the main frame opened over the samples (`mode` as for
// SeedBondSamples); null when it could not be made.
MainFrameUI* OpenBondFrame(Backdrop* owner, const char* page, int mode)
{
    // The data is seeded before the frame exists, so the page finds filled tables and lists from
    // its first moment. Seeding again also wipes what an earlier shot left in those lists.
    GameCenter& center = BondSampleCenter();
    if (!SeedBondSamples(center, mode))
        return nullptr;
    // Set on the class, not on an object, and before the frame is constructed, so the frame can
    // reach the centre while it is being created.
    MainFrameUI::SetDataCenter(&center);
    // The page is opened by its class name as a string, so the screens are registered before
    // OpenPageByClass runs. Screens of other groups, such as the lecturer's, must be registered by
    // the caller.
    RegisterPageframeScreens();
    RegisterConvertibleBondScreens();
    // The frame is created without this owner, so the owner is hidden to keep it out of the
    // picture.
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return nullptr;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass(page, false, std::string());
    return frame;
}

// Opens the bond page, plays the match reply into it and then makes the one extra step `mode` asks
// for. Modes 0 and 4 need none, since they differ only in the seeded data. Returns false when the
// frame could not be made or no shown page has the expected type.
bool ShowBondPage(Backdrop* owner, int mode)
{
    MainFrameUI* frame = OpenBondFrame(owner, "ConvertibleBondUI", mode);
    if (!frame)
        return false;
    for (const FramePageEntry& entry : frame->Pages()) {
        // The shown flag is tested first, so the cast is tried on shown pages only; a page of
        // another type gives null and the loop moves on.
        auto* page = entry.shown ? dynamic_cast<ConvertibleBondUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        // The message itself carries only its kind, with zeros and null pointers. The prices are
        // already in the centre's match list, so seeding must come before this call.
        UIMessage reply { ConvertibleBondUI::kMsgMatchReply, 0, 0, nullptr, nullptr };
        bool handled = false;
        page->OnMessage(reply, handled);
        // One update step comes after the reply and before the sort, tab or search step, so that
        // step acts on a page that has handled its prices.
        page->Update(0.05f);
        if (mode == 1) {
            // Column 8 is the parity column of this table; a change in the column order has to be
            // followed here.
            page->SortByColumn(8);
        } else if (mode == 2) {
            page->SelectTab(page->Control("TypeButton1"));
            // The list is reached only after the tab was selected, and the pointer is checked
            // because it can be null. 2603 is the stock of the first sample bond.
            if (ViewStockUI* list = page->MadeStockList())
                list->SelectStock("2603");
        } else if (mode == 3) {
            // The text has to be in the box before the key is sent. Two of the sample names, 長榮四
            // and 長榮航四, begin with it, so the search has more than one row to offer.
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
    // Mode 0 fills the bond table, the match list and the strategy records alike. `page` may be
    // any class whose object casts to ConvertibleBondBeforeUI; another type ends in false.
    MainFrameUI* frame = OpenBondFrame(owner, page, 0);
    if (!frame)
        return false;
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* list = entry.shown ? dynamic_cast<ConvertibleBondBeforeUI*>(entry.page) : nullptr;
        if (!list)
            continue;
        // The tab is chosen first, so the update and the match reply work on that tab's rows; the
        // view is switched only after the rows have had their prices.
        list->SelectStrategyTab(list->TabButton(tab));
        list->Update(0.05f);
        UIMessage reply { ConvertibleBondBeforeUI::kMsgMatchReply, 0, 0, nullptr, nullptr };
        bool handled = false;
        list->OnMessage(reply, handled);
        list->SelectView(list->ViewButton(view));
        // Only the stock-list view has a row to select; in view 0 this step is left out.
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
        // The page gets one update before the button press, so the press lands on a page that has
        // already run.
        page->Update(0.05f);
        // Buttons count from zero, so index 1 is the second strategy. The handler is called
        // directly instead of through a mouse click.
        page->OnStrategyButton(page->FuncButton(1));
        // The press emptied the quote store: the quotes as the feed brings them.
        GameCenter& center = BondSampleCenter();
        // Seeding puts back everything, not only the quotes: clock, edition, tables, match list
        // and strategy records return to the same state that OpenBondFrame set up.
        SeedBondSamples(center, 0);
        // The reply below has no payload, so the strategy's result is placed in the centre
        // beforehand. The first four codes are the samples' stocks; 2330 has no quote among the
        // samples, so the list also holds a stock that was not given one here.
        center.stockListSymbols = "2603,2618,2610,1560,2330";
        UIMessage reply { PowerCBPageframeUI::kMsgStrategyReply, 0, 0, nullptr, nullptr };
        bool handled = false;
        page->OnMessage(reply, handled);
        // Selecting a stock comes last, once the reply has been handled, because the list's
        // symbols come with that reply.
        if (ViewStockUI* stocks = page->MadeStockList())
            stocks->SelectStock("2603");
        return true;
    }
    return false;
}

// The lecturer service's lists over the bond samples: the overall list with
// figures chosen so each strategy tab keeps a row, the quotes of stocks and
// bonds in the slot-0 match list, best five prices, one treasury-share
// buy-back and four of today's signals (two matched).
void SeedLecturerSamples(GameCenter& center)
{
    center.ServiceToken(GameCenter::LecturerService) = "sample";
    // Replaces the edition 3 set by SeedBondSamples, so this function has to run after that one.
    // The order matters again for the bond averages below, which are written into bonds already in
    // the table.
    center.edition = 5;
    center.isTradingDay = true;
    // Changes the entry in the shared stock table itself, not a copy. SeedBondSamples loads that
    // table anew, so the code is written each time this function runs.
    if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey("2603")))
        stock->CommodityCode = "CZF";
    // `flags` holds two letters, the first for flag10066 and the second for flag10067, with 'Y'
    // meaning true. `bid` and `ask` are price and volume pairs, best first: "302,3,301.5,2" is 3
    // at 302, then 2 at 301.5. `years` goes unchanged into int10040.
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
    // The three `falling` figures rise for 26034, fall for 26184 and 15601, and go up and down in
    // turn to end highest for 26107, so a comparison between them does not treat all rows alike.
    const Sample samples[] = {
        { "26034", "2603", "長榮四", "2021-06-18", 140.0f, 240, "YY", { 5, 6, 7 }, "302,3,301.5,2", "302.5,4,303,1" },
        { "26184", "2618", "長榮航四", "2020-10-15", 35.0f, 360, "YN", { 9, 8, 7 }, "107.5,8,107,3", "108,2,108.5,6" },
        { "26107", "2610", "華航七", "2021-02-13", 14.6f, 25, "YY", { 4, 6, 8 }, "149.5,5,149,1", "150,3,150.5,2" },
        { "15601", "1560", "中砂一", "2024-04-24", 265.0f, 120, "NN", { 3, 2, 1 }, "99.5,4,99,2", "99.8,6,100,3" },
    };
    // Cleared on every call, since ShowLecturerList runs this function twice for one picture and
    // the rows would otherwise double.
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
        // The status text alternates by row, so both wordings appear in one picture.
        record->text10054 = i % 2 ? "轉換中" : "已掛牌";
        record->float10055 = b.conversion;
        record->text10010 = b.listed;
        record->text10053 = "20210401";
        record->int10040 = b.years;
        record->float10041 = 92.5f - float(i);
        record->float10045 = 120.0f * float(i + 1);
        record->int10046 = int32_t(i);
        // Gives 12000, 9500, 7000 and 4500, falling by row while int10048 rises from 800 to 1250,
        // so sorting by one is the reverse of sorting by the other.
        record->int10047 = 12000 - 2500 * int32_t(i);
        record->int10048 = 800 + 150 * int32_t(i);
        record->flag10066 = b.flags[0] == 'Y';
        record->flag10067 = b.flags[1] == 'Y';
        record->float10068 = b.falling[0];
        record->float10069 = b.falling[1];
        record->float10070 = b.falling[2];
        center.zwBondOverall.Add(record);
        // Writes 150, 235.5, 321 and 406.5 into the bond table's own entries. A bond missing from
        // the table is skipped, so the table must have been seeded first.
        if (auto* bond = dynamic_cast<ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey(b.code)))
            bond->volume5Davg = 150.0f + 85.5f * float(i);
        // The depth entry is keyed by the bond's code. Its best bid and ask agree with the bid and
        // ask in the quotes below, for example 107.5 and 108 for 26184.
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
    // Bond prices here are independent of those in SeedBondSamples; 26184 is 107.8 here and 194.8
    // there. Taking parity as stock price over conversion price times 100, 26107 has 22.45 / 14.6,
    // about 153.8, above its price of 150, while 15601 has 241 / 265, about 90.9, below its 99.6.
    // The set thus holds bonds on both sides of parity.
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
    // Only the symbol is filled in. 2610 is the stock of the third bond, so exactly one of the
    // four samples has a buy-back against it.
    auto* buyBack = new GameCenter::TreasurySharesData;
    buyBack->symbol = "2610";
    center.treasuryShares.Add(buyBack);
    center.strategyHistory.Clear();
    // Each row is time to the minute, bond code and whether the signal is matched. The times rise
    // and all lie before the pinned 10:30.
    const char* signals[][3] = { { "202405060912", "26034", "Y" }, { "202405060931", "26184", "N" },
                                 { "202405061005", "26107", "Y" }, { "202405061020", "15601", "N" } };
    for (const auto& s : signals) {
        auto* signal = new GameCenter::StrategyHistory;
        // Time and code joined, as in "20240506091226034", which keeps the keys distinct even if
        // two bonds signal in the same minute.
        signal->key = std::string(s[0]) + s[1];
        signal->cbSymbol = s[1];
        // The stock code is taken from the overall record, so zwBondOverall has to be filled
        // before the signals. For 26034 this gives 2603; without a record the symbol stays at its
        // default.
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
    // Done here because OpenBondFrame registers only the page-frame and convertible-bond screens,
    // and the page is looked up by name there.
    RegisterLecturerBondScreens();
    RegisterBondInductionScreens();
    GameCenter& center = BondSampleCenter();
    // Must come before SeedLecturerSamples, which edits stocks and bonds that this call loads and
    // adds.
    if (!SeedBondSamples(center, 0))
        return false;
    // Lets the frame open with the lecturer token and lists in place. OpenBondFrame leaves those
    // alone, though it seeds the bond samples again.
    SeedLecturerSamples(center);
    MainFrameUI* frame = OpenBondFrame(owner, name, 0);
    if (!frame)
        return false;
    // Opening the frame ran SeedBondSamples once more, which set the edition back to 3 and rebuilt
    // the bond table without the five-day averages. This second call restores edition 5, the
    // averages and the commodity code before the page builds its rows.
    SeedLecturerSamples(center);
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<ConvertibleBondZWPage*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        bool handled = false;
        // These messages carry no data either; quotes and depth are read from the centre. The
        // quote message is sent again after the depth one, so its handling also runs once with the
        // best-five reply already taken in.
        UIMessage quotes { ConvertibleBondZWPage::kMsgSlot0Match, 0, 0, nullptr, nullptr };
        page->OnMessage(quotes, handled);
        UIMessage depth { ConvertibleBondZWPage::kMsgBest5, 0, 0, nullptr, nullptr };
        page->OnMessage(depth, handled);
        page->OnMessage(quotes, handled);
        // Splits the two kinds of page: `tab` and `allSignals` count only for the strategy page,
        // `sortColumn` only for the others.
        if (auto* strategy = dynamic_cast<ConvertibleBondZWStgUI*>(page)) {
            strategy->SelectFuncTab(strategy->FuncButton(tab));
            if (allSignals && strategy->HistoryButton()) {
                // The handler is called directly, so no click has changed the button. Its state is
                // set first, for the handler to find it down.
                strategy->HistoryButton()->Down = true;
                strategy->OnHistoryButton();
            }
            // A much longer step than the 0.05 above, run after the tab and history choice so that
            // the picture shows the page after this time has passed.
            page->Update(1.5f);
        } else if (sortColumn >= 0) {
            // With -1 no column is pressed and the rows keep their first order.
            page->SortByColumn(sortColumn);
        }
        return true;
    }
    return false;
}

// The bond K-line induction screen of 1560 over the induction data's 999
// days, with two unexpired bonds of the stock in the bond table, the first
// bond's own prices since its listing and its strategy record. `card`: the
// page row names the first bond (the card layout), else none (the full
// layout); `setUp` picks the view.
bool ShowBondInduction(Backdrop* owner, bool compact, bool card,
                       const std::function<void(AnalyseCBInductionUI&)>& setUp)
{
    RegisterBondInductionScreens();
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    // Unlike in SeedBondSamples the loaded table is kept, since the screen works with 15601 from
    // it; the extra bonds are added beside it.
    if (!LoadMediaBondTable())
        return false;
    // 15602 runs to 2030 and counts as live, while 15600 expired on 2023/01/10, before the pinned
    // clock of May 2024, so the stock also has a bond that is past its end.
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
    // The callback captures `setUp` by value, so its copy remains valid whenever the callback
    // runs. The screen is of type CustomUI there and is cast to the real type; the reference form
    // of dynamic_cast throws std::bad_cast if the name led to another class.
    return ShowSideScreenInPage(owner, name, "1560", [setUp, card](ViewPageframeUI& page, CustomUI& shown,
                                                                  GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseCBInductionUI&>(shown);
        const std::string code = page.CurrentCode();
        // Has to run before the loop below, which derives each bond day from the stock's daily
        // bars.
        PrepareInductionData(center, code);
        center.dailyKLine.SetKey(code);
        center.corporateData.SetKey(code);
        // The bond's days: its close follows the stock's above par.
        center.bondKLine.Clear();
        const uint64_t days = center.dailyKLine.Count();
        // Stops at 500 bars even though the stock has more, so part of the chart has stock bars
        // without a bond bar. With fewer stock days the count is the limit.
        for (uint64_t i = 0; i < days && i < 500; ++i) {
            RefPtr<GameCenter::CandleChartData> stock = center.dailyKLine.At(i);
            auto bond = MakeRef<GameCenter::CandleChartData>();
            bond->date = stock->date;
            const float scale = 0.1f;
            // A tenth of the stock's distance from 430 is added to par: a stock price of 450 gives
            // 102 and 410 gives 98. The same formula on all four prices keeps open and close
            // within high and low.
            bond->open = 100 + (stock->open - 430) * scale;
            bond->close = 100 + (stock->close - 430) * scale;
            bond->high = 100 + (stock->high - 430) * scale;
            bond->low = 100 + (stock->low - 430) * scale;
            // Spreads the volumes between 40 and 199 without random numbers: 40, 77, 114, 151,
            // 188, then 65 as the remainder wraps at 160. Every run draws the same bars.
            bond->volume = int32_t(40 + (i * 37) % 160);
            center.bondKLine.Add(bond.Detach());
        }
        // The bond list is keyed by the bond's code, while the daily and corporate data above are
        // keyed by the stock's.
        center.bondKLine.SetKey("15601");
        // Leaves a single strategy record, so the lookup by bond further down cannot meet records
        // from an earlier shot.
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
        // Conversion stops a month before the table's maturity (2029/06/24).
        strategy->text10011 = "2029-05-25";
        center.bondStrategies.Add(strategy.Detach());
        // Set before ApplyChartLayout, as the layout depends on whether the row names a bond.
        // Without a current row the step is skipped.
        if (MyStockInfo* row = page.CurrentStock())
            row->bondCodes = card ? "15601" : "";
        screen.ApplyChartLayout();
        // Presses 4 pixels inside the first bond group, as a user would, to choose a bond in the
        // full layout. With no groups the press goes to 0, so front() is not called on an empty
        // list.
        if (!card)
            screen.OnBondGroupPress(screen.bondGroups.empty() ? 0 : screen.bondGroups.front().x + 4);
        // The order matters: the chart is rebuilt, the bond's bars are merged into it, and the
        // strategy record is looked up by the bond selected above before the cards are built from
        // it.
        screen.RebuildChart();
        screen.MergeBondCandles();
        screen.bondStrategy = center.bondStrategies.FindByName(screen.selectedBondId);
        screen.BuildDescriptionCards();
        // A null argument becomes an empty std::function, which tests false here and must not be
        // called. The hook runs before the last update, so its changes go through that update.
        if (setUp)
            setUp(screen);
        screen.Update(0.01f);
    });
}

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
    // The lookup yields a const entry, and the const_cast lets the shared table's own bond be
    // edited. Should 15601 be absent, the block is skipped and the cards have only the loaded
    // data.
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
        // The stop-conversion period begins after the pinned day of 2024-05-06, so on the picture
        // it still lies ahead; the dates above are all past.
        first->startStopingConversion = "2024-06-20";
        first->endStopingConversion = "2024-07-15";
    }
    // A second bond of the same stock, with only code, name, stock and conversion price filled in,
    // and the other fields left at their defaults.
    auto* second = new ConvertibleBondPreset();
    second->cbId = "15602";
    second->name = "中砂二";
    second->stockId = "1560";
    second->conversionPrice = 520;
    ConvertibleBondPreset::Table().Add(second);
    const char* name = compact ? "AnalyseCBMiniUI" : "AnalyseCBUI";
    // Both values are captured by copy, so the callback does not depend on this function's
    // parameters still existing.
    return ShowSideScreenInPage(owner, name, "1560", [lecturer, after](ViewPageframeUI& page, CustomUI& shown,
                                                                       GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseCBUI&>(shown);
        const std::string code = page.CurrentCode();
        PrepareInductionData(center, code);
        center.dailyKLine.SetKey(code);
        center.corporateData.SetKey(code);
        center.bondKLine.Clear();
        // The bond's prices on the stock's newest 40 days (the list keeps its
        // newest day first).
        const uint64_t days = std::min<uint64_t>(center.dailyKLine.Count(), 40);
        for (uint64_t i = 0; i < days; ++i) {
            RefPtr<GameCenter::CandleChartData> stock = center.dailyKLine.At(i);
            auto bond = MakeRef<GameCenter::CandleChartData>();
            bond->date = stock->date;
            const float scale = 0.1f;
            // Par plus a tenth of the stock's distance from 430; a price of 452 gives 102.2.
            bond->open = 100 + (stock->open - 430) * scale;
            bond->close = 100 + (stock->close - 430) * scale;
            bond->high = 100 + (stock->high - 430) * scale;
            bond->low = 100 + (stock->low - 430) * scale;
            bond->volume = int32_t(40 + (i * 37) % 160);
            center.bondKLine.Add(bond.Detach());
        }
        center.bondKLine.SetKey("15601");
        // Cleared in both cases: a record left by an earlier shot would otherwise bring up card
        // variant A where variant B is wanted.
        center.zwBondOverall.Clear();
        if (lecturer) {
            auto record = MakeRef<GameCenter::ConvertibleBond_ZW>();
            record->text10001 = "15601";
            // The lecturer's record has its own figures, so the cards of the two variants can be
            // told apart in the pictures.
            record->float10055 = 480;
            record->float10041 = 12.5f;
            record->text10010 = "2023-11-30";
            record->text10072 = "2029-03-12";
            record->int10040 = 3;
            center.zwBondOverall.Add(record.Detach());
        }
        // The row names the bond and gives the price, here 4 above the reference of 448, or about
        // 0.9 percent. It is filled before LoadBondTabs so the tabs find the bond's code.
        if (MyStockInfo* row = page.CurrentStock()) {
            row->bondCodes = "15601";
            row->price = 452;
            row->refPrice = 448;
        }
        // Tabs come first, then cards and chart, and the bond's bars are merged only into the
        // rebuilt chart. The legend is filled after the update, from the last bar.
        screen.LoadBondTabs();
        screen.BuildDescriptionCards();
        screen.RebuildChart();
        screen.MergeBondCandles();
        screen.Update(0.01f);
        screen.ShowLastBarLegend();
        // Runs after everything else, so the hook can change kinds or pointer on a finished
        // screen; it has to refresh whatever depends on its change, as no update follows.
        if (after)
            after(screen);
    });
}

// The bond analysis screen with upper kind `upper` chosen from the kind
// list and lower kind `lower` from the strip.
bool ShowBondAnalysisKinds(Backdrop* owner, int32_t upper, int32_t lower)
{
    return ShowBondAnalysis(owner, false, false, [upper, lower](AnalyseCBUI& screen) {
        // The list box is checked because a layout may lack it; the upper kind then stays as it
        // was. Setting RowIndex alone does not run the choice, so the handler is called after it.
        if (screen.funcListBox) {
            screen.funcListBox->RowIndex = upper;
            screen.OnKindListChoose();
        }
        for (VCButton* button : screen.kindButtons)
            if (button && std::atoi(button->Hint.c_str()) == lower)
                screen.OnKindButtonClick(button);
        // The legend was filled for the former kinds before this hook ran, so it is filled again
        // for the new ones.
        screen.ShowLastBarLegend();
    });
}

// The crosshair on a past bar, a day the bond traded.
bool ShowBondAnalysisCrosshair(Backdrop* owner)
{
    return ShowBondAnalysis(owner, false, false, [](AnalyseCBUI& screen) {
        // 44.5 bar widths is the middle of the bar at index 44, away from both edges, so rounding
        // down to a whole pixel still hits the same bar. At a width of 8 this is pixel 356.
        screen.pointerX = int32_t(screen.barWidth * 44.5f);
        screen.pointerY = 60;
        // The selection reads the pointer position from the two fields, so they are set before the
        // call; no mouse event is involved.
        screen.SelectBarAtPointer();
    });
}

// The bond induction screen's full layout with `upper` and `lower` in the
// indicator panel's halves.
bool ShowBondInductionKinds(Backdrop* owner, int32_t upper, int32_t lower)
{
    return ShowBondInduction(owner, false, false, [upper, lower](AnalyseCBInductionUI& screen) {
        // Here the kinds are plain fields of the screen, so no list or button handler is needed.
        // The legend is refreshed after both are set, and ShowBondInduction still runs its closing
        // update afterwards.
        screen.upperKind = upper;
        screen.lowerKind = lower;
        screen.ShowLastBarLegend();
    });
}

} // namespace

void RegisterBondShots(ShotList& shots)
{
    // Entries are added behind those already in the list. Each pairs a picture's file name with a
    // function that does its seeding only when called, so shots sharing the one centre do not
    // disturb each other at registration.
    shots.insert(shots.end(), {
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
    });
}

void RegisterBondLecturerShots(ShotList& shots)
{
    // The last three arguments are tab, sort column and all-signals. The overall list has no use
    // for the tab and the strategy list none for the sort column. Tab 2 appears twice, with the
    // history button up and down.
    shots.insert(shots.end(), {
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
    });
}

void RegisterBondInductionShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analysecbinductionui.xml",
          [](Backdrop* owner) { return ShowBondInduction(owner, false, true, nullptr); } },
        { "analysecbinductionui-full.xml",
          [](Backdrop* owner) {
              return ShowBondInduction(owner, false, false, [](AnalyseCBInductionUI& screen) {
                  // Double-clicks the middle of the bar at index 41, by the same half-bar offset
                  // that keeps rounding from reaching a neighbour.
                  screen.OnChartDoubleClick(int32_t(screen.barSpacing * 41.5f), 60);
              });
          } },
        { "analysecbinductionminiui.xml",
          [](Backdrop* owner) { return ShowBondInduction(owner, true, true, nullptr); } },
    });
}

void RegisterBondAnalysisShots(ShotList& shots)
{
    // In the analysis shots the upper half takes the odd kinds and the lower the even ones; in the
    // induction shots it is the other way round, with the last pair wrapping from 14 to 1. So each
    // screen shows all kinds from 1 to 14 once across its pairs, and a new kind needs a further
    // pair in both series.
    shots.insert(shots.end(), {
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
        { "analysecbinductionui-kinds2-3.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 2, 3); } },
        { "analysecbinductionui-kinds4-5.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 4, 5); } },
        { "analysecbinductionui-kinds6-7.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 6, 7); } },
        { "analysecbinductionui-kinds8-9.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 8, 9); } },
        { "analysecbinductionui-kinds10-11.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 10, 11); } },
        { "analysecbinductionui-kinds12-13.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 12, 13); } },
        { "analysecbinductionui-kinds14-1.xml", [](Backdrop* owner) { return ShowBondInductionKinds(owner, 14, 1); } },
    });
}

} // namespace shots
