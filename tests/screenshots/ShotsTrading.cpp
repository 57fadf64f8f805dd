// Pictures of the trading dialogs.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/OrderRecords.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/trading/TradingScreens.h"
#include "screens/trading/TransactionDialogs.h"
#include "screens/trading/TransactionUI.h"
#include "ui/GameContext.h"

#include <cstdint>
#include <string>

namespace shots {

namespace {

// The trading screen for 2330 with three holdings (one at a loss) and four
// orders: working, partly filled, changed and cancelled; `dialog` 1 to 3
// opens the order, cancel or change dialog over it.
bool ShowTrading(Backdrop* owner, int32_t dialog)
{
    // The center and its connection are static because SetDataCenter takes the center's address
    // and the screen made here outlives the call. The four pictures share them.
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    MainFrameUI::SetDataCenter(&center);
    // Records go into whichever center the current context returns, with the local one as the
    // fallback when it returns null.
    GameCenter* current = GetGameCenter(GameContext::Current());
    GameCenter& data = current ? *current : center;
    data.memberInfo.broker_account = "9800-1234567";
    data.tradeStateToken = "shown";
    // The center lasts from one picture to the next, so without this the four orders would be
    // added again each time.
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
    // `cost` is for the whole holding, not per share: 1650000 for 3000 shares is 550 each. `rate`
    // is typed in, so a new price or cost needs a new rate too: 96000 / 1650000 gives the 5.82 of
    // 2330.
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
        // For 2317 this is 104.5 * 5000 - 560000 = -37500, the holding at a loss.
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
        // An order with nothing filled gets no fill record; A002 gets one fill of 2 out of 5,
        // which leaves 3 open.
        if (p.filled > 0) {
            RefPtr<GameCenter::OrderFills> fill = MakeRef<GameCenter::OrderFills>();
            fill->qty = p.filled;
            fill->px = p.px;
            fill->seq = "1";
            order->orderFills.Add(fill);
        }
        // The std::string makes this compare the text; two char pointers would compare addresses.
        // The cancel is added behind the original request, so A004 ends with two requests.
        if (std::string(p.oid) == "A004") {
            RefPtr<GameCenter::Requests> cancel = MakeRef<GameCenter::Requests>();
            cancel->fn = "C";
            cancel->sym = p.sym;
            order->requests.Add(cancel);
        }
        data.orders.Add(order);
    }
    // The lists are rebuilt once the records are in place, because dialogs 2 and 3 take their
    // order from Orders().
    screen->RebuildOrders();
    screen->RebuildHoldings();
    screen->SelectStock("2330");
    SetEditText(screen, "StockEdit", "2330 台積電");
    SetEditText(screen, "NumberEdit", "3");
    // The size checks keep the indexes inside the list; with too few orders the function still
    // returns true, without a dialog.
    if (dialog == 1)
        screen->OnConfirmButton();
    else if (dialog == 2 && !screen->Orders().empty())
        screen->OpenDeleteDialog(*screen->Orders()[0]);
    else if (dialog == 3 && screen->Orders().size() > 1)
        screen->OpenEditDialog(*screen->Orders()[1]);
    return true;
}

} // namespace

void RegisterTradingShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "TransactionUI.xml", [](Backdrop* o) { return ShowTrading(o, 0); } },
        { "transactionorderui.xml", [](Backdrop* o) { return ShowTrading(o, 1); } },
        { "transactiondeleteui.xml", [](Backdrop* o) { return ShowTrading(o, 2); } },
        { "transactioneditui.xml", [](Backdrop* o) { return ShowTrading(o, 3); } },
    });
}

} // namespace shots
