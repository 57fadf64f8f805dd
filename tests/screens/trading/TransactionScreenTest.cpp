#include "DialogFixture.h"
#include "TakeMessageBox.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "platform/linux/StateReport.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "screens/trading/TradingScreens.h"
#include "screens/trading/TransactionDialogs.h"
#include "screens/trading/TransactionUI.h"
#include "engine/tables/StringPreset.h"
#include "ui/GameContext.h"
#include "ui/MessageBoxUI.h"
#include "support/DrawnTexts.h"

namespace {

// Takes every request and answers none: what left is counted by its txid.
class HeldConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest* request) override
    {
        std::string txid;
        request->GetField(GameCenter::kTxidField, txid);
        started.push_back(txid);
        return true;
    }
    size_t Count(const std::string& txid) const { return size_t(std::count(started.begin(), started.end(), txid)); }
    std::vector<std::string> started;
};

constexpr const char* kPlaceOrder = "HVX_O_09";

struct TransactionScreenTest : DialogTest {
    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
        auto made = std::make_unique<GameCenter>(context.Get(), &connection);
        center = made.get();
        context->SetDataCenter(std::make_unique<GameCenterSlot>(std::move(made)));
        context->MakeCurrent();
        CurrentDisplay = display.get();
        UIManager::SetCurrent(manager.get());
        center->tradeStateToken = "held"; // no token request at the showing
        center->memberInfo.broker_account = "9800123";

        screen = new TransactionUI();
        screen->SetInitialOrder("2330", 0, 12.35f);
        ASSERT_TRUE(screen->Create(true));
        // The showing empties the inventory: the reply chain fills it again.
        RefPtr<GameCenter::InventoryData> stock = MakeRef<GameCenter::InventoryData>();
        stock->isPool = true;
        stock->stock_code = "2330";
        stock->stock_name = "台積電";
        stock->market_type = 1;
        center->inventory.Add(stock);
        screen->SelectStock("2330");
    }
    void TearDown() override
    {
        manager.reset();
        if (context) {
            context->Shutdown();
            context = nullptr;
        }
        DialogTest::TearDown();
    }
    trading::OrderRow WorkingOrder(const char* type, double price, int32_t units, int32_t filled)
    {
        trading::OrderRow row;
        row.oid = "o1";
        row.symbol = "2330";
        row.stockName = "台積電";
        row.orderType = type;
        row.exchange = "tse";
        row.timeInForce = "R";
        row.price = price;
        row.quantity = units;
        row.filled = filled;
        row.canCancel = filled == 0;
        row.limitUp = 11;
        row.limitDown = 9;
        row.reference = 10;
        return row;
    }

    std::string TakeBox() { return TakeMessageBox(*screen); }
    void Enter(const std::string& price, const std::string& units)
    {
        ControlAs<VCEdit>(screen, "PriceEdit")->SetText(price);
        ControlAs<VCEdit>(screen, "NumberEdit")->SetText(units);
    }

    HeldConnection connection;
    RefPtr<GameContext> context;
    GameCenter* center { nullptr };
    TransactionUI* screen { nullptr }; // the manager's
};

TEST_F(TransactionScreenTest, LayoutsHoldEveryControlTheHandlersUse)
{
    std::vector<std::string> names = { "BgPanel", "FpsLabel", "StockListBox", "TotalListBox", "StockPanel",
                                       "StockLabel", "RequestListBox", "RequestPanel", "RequestLabel", "DelButton",
                                       "EditButton", "RemoveButton", "LinePanel0", "LinePanel1", "ScrollBar0",
                                       "ScrollBar1", "StockEdit", "SearchListBox", "UnitLabel", "BullButton",
                                       "BearButton", "MarketButton", "RefButton", "PriceEdit", "NumberEdit",
                                       "TypeButton0", "TypeButton1", "SharesButton0", "SharesButton1", "GreenPanel",
                                       "RedPanel", "FivePricePanel", "BuyPanel", "SellPanel", "BuyRateLabel",
                                       "SellRateLabel", "BuyVTitleLabel", "BuyTitleLabel", "SellTitleLabel",
                                       "SellVTitleLabel", "BuyVLabel", "BuyLabel", "SellLabel", "SellVLabel",
                                       "ConfirmButton", "ClearButton" };
    for (int i = 0; i < 12; ++i)
        names.push_back("NumButton" + std::to_string(i));
    for (const std::string& name : names)
        EXPECT_NE(ControlOf(screen, name), nullptr) << name;
    EXPECT_EQ(ControlAs<VCEdit>(screen, "PriceEdit")->InputType, VCEdit::INPUT_DECIMAL);
    EXPECT_EQ(ControlAs<VCEdit>(screen, "NumberEdit")->InputType, VCEdit::INPUT_DIGITS);
    EXPECT_EQ(ControlAs<VCListBox>(screen, "StockListBox")->ColumnWidths.size(), 9u);
    EXPECT_EQ(ControlAs<VCListBox>(screen, "RequestListBox")->ColumnWidths.size(), 10u);
    EXPECT_EQ(ControlAs<VCListBox>(screen, "TotalListBox")->Items.size(), 9u);

    const char* common[] = { "BgPanel", "BoundaryPanel", "OkButton", "CancelButton", "ContentListBox", "BasePanel" };
    for (UI* dialog : std::initializer_list<UI*> { screen->GetOrderDialog(), screen->GetDeleteDialog(),
                                                   screen->GetEditDialog() }) {
        ASSERT_NE(dialog, nullptr);
        for (const char* name : common)
            EXPECT_NE(ControlOf(dialog, name), nullptr) << dialog->ClassName() << " " << name;
        EXPECT_EQ(ControlAs<VCListBox>(dialog, "ContentListBox")->Items.size(), 10u) << dialog->ClassName();
    }
    for (const char* name : { "TypeButton0", "TypeButton1" })
        EXPECT_NE(ControlOf(screen->GetOrderDialog(), name), nullptr) << name;
    EXPECT_NE(ControlOf(screen->GetDeleteDialog(), "NumberLabel"), nullptr);
    for (const char* name : { "StdPanel", "NumberPanel", "NumberLabel", "DeleteLabel", "PricePanel", "PriceLabel",
                              "PriceEdit", "NumEdit", "PriceDButton", "NumDButton", "PriceUButton", "NumUButton",
                              "BullButton", "BearButton", "RefButton", "MarketButton", "TypeButton0", "TypeButton1",
                              "TypeButton2" })
        EXPECT_NE(ControlOf(screen->GetEditDialog(), name), nullptr) << name;
}

// A holding's profit and its rate as the member reads them from a position
// of the inventory reply, in their sign's colour: a loss green, a gain red,
// an even holding "0" and "0.00" in neither colour, and so is a profit or a
// loss of less than the dollar the figure is drawn to ("-0" never); the
// totals row alike.
TEST_F(TransactionScreenTest, AHoldingsProfitAndItsRateTakeTheirSignsColour)
{
    using C = CellWant;
    // The reply's price, cost, unrealised profit and its rate, then what is
    // drawn; 2,000 shares each.
    const struct {
        const char* price;
        const char* cost;
        const char* urProfit;
        const char* urRate;
        const char* profit;
        const char* rate;
        int sign;
    } cases[] = {
        { "1000", "2,400,000", "-400,000", "-16.6667", "-400,000", "-16.67", C::kFall },
        { "1300", "2,400,000", "200,000", "8.3333", "200,000", "8.33", C::kRise },
        { "1200", "2,400,000", "0", "0", "0", "0.00", C::kFlat },
        { "1200", "2,399,999.6", "0.4", "0.0000167", "0", "0.00", C::kFlat },
        { "1200", "2,400,000.4", "-0.4", "-0.0000167", "0", "0.00", C::kFlat },
    };
    auto* holdings = ControlAs<VCListBox>(screen, "StockListBox");
    auto* totals = ControlAs<VCListBox>(screen, "TotalListBox");
    ASSERT_TRUE(holdings && totals && holdings->ColumnWidths.size() == 9u);
    std::vector<int32_t> edges { holdings->Left };
    for (int32_t w : holdings->ColumnWidths)
        edges.push_back(edges.back() + w);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " against " + c.cost);
        DataNode position;
        ASSERT_TRUE(ParseCappedJson(std::string("{\"stock_code\":\"2330\",\"stock_name\":\"台積電\",\"price\":\"") +
                                        c.price + "\",\"amt\":\"2,000\",\"amt_cost\":\"" + c.cost + "\",\"ur_profit\":\"" +
                                        c.urProfit + "\",\"ur_profit_rate\":\"" + c.urRate + "\"}",
                                    position, 64));
        RefPtr<GameCenter::InventoryData> stock = center->inventory.FindByName("2330");
        ASSERT_TRUE(stock);
        stock->ParsePosition(position);
        screen->RebuildHoldings();
        const DrawnFrame frame = DrawFrameTextColours(*display, *manager);
        size_t at = frame.Find("2330");
        while (at < frame.texts.size() && (frame.texts[at].x < edges.front() || frame.texts[at].y < holdings->Top))
            at = frame.Find("2330", at + 1);
        ASSERT_LT(at, frame.texts.size()) << frame.Joined();
        const std::vector<DrawnText> row = LineCellsLeftToRight(frame.texts, at, edges.front(), 6, edges.back());
        ASSERT_EQ(row.size(), 9u) << frame.Joined();
        EXPECT_TRUE(RowReads(row, 7, { { c.profit, c.sign }, { c.rate, c.sign } }));
        // The totals of the one holding, under 損益 and 報酬率%.
        size_t total = frame.Find(c.profit);
        while (total < frame.texts.size() &&
               (frame.texts[total].y < totals->Top - 2 || frame.texts[total].y >= totals->Top + totals->Height))
            total = frame.Find(c.profit, total + 1);
        ASSERT_LT(total, frame.texts.size()) << frame.Joined();
        const std::vector<DrawnText> sums = LineCellsLeftToRight(frame.texts, total, edges[7], 6, edges.back());
        EXPECT_TRUE(RowReads(sums, 0, { { c.profit, c.sign }, { c.rate, c.sign } }));
    }
}

TEST_F(TransactionScreenTest, ConfirmingTwiceSendsOneOrderUntilItsReply)
{
    EXPECT_EQ(screen->PriceType(), "L");
    EXPECT_EQ(ControlAs<VCEdit>(screen, "PriceEdit")->GetText(), "12.35");
    ControlAs<VCEdit>(screen, "NumberEdit")->SetText("3");
    Click(ControlOf(screen, "ConfirmButton"));
    TransactionOrderUI* dialog = screen->GetOrderDialog();
    ASSERT_TRUE(dialog->IsVisible());
    // The member sees the account, the shares and the exact amount.
    EXPECT_EQ(dialog->Value(1), "9800123");
    EXPECT_EQ(dialog->Value(5), "3000");
    EXPECT_EQ(dialog->Value(9), "37050");
    EXPECT_TRUE(ControlOf(dialog, "TypeButton0")->Visible);
    EXPECT_FALSE(ControlOf(dialog, "TypeButton1")->Visible);

    VisualComponent* ok = ControlOf(dialog, "OkButton");
    Click(ok);
    Click(ok); // the second press of a double click
    EXPECT_EQ(connection.Count(kPlaceOrder), 1u);
    EXPECT_TRUE(screen->OrderInFlight());
    // While it is on its way nothing else is offered or sent.
    Click(ControlOf(screen, "ConfirmButton"));
    EXPECT_FALSE(dialog->IsVisible());
    screen->OpenDeleteDialog(WorkingOrder("L", 10, 3, 0));
    EXPECT_FALSE(screen->GetDeleteDialog()->IsVisible());
    // Account messages wait for the reply.
    screen->QueueAccountMessage(R"({"fn":"RN","req":"x","oid":"o1"})");
    Frame(0.01f);
    EXPECT_EQ(screen->QueuedAccountMessages(), 1u);

    // A refused order shows its error and frees the entry again.
    manager->SendMessage(TransactionUI::kOrderMessage, GameCenter::ResultServiceFailed, 0);
    EXPECT_FALSE(screen->OrderInFlight());
    EXPECT_TRUE(center->orders.Count() == 0);
    Frame(0.01f);
    EXPECT_EQ(screen->QueuedAccountMessages(), 0u);
}

TEST_F(TransactionScreenTest, EntriesThatCannotBeAnOrderAreRefusedWithTheirReason)
{
    struct Case {
        const char* price;
        const char* units;
        int32_t text;
    };
    const Case cases[] = {
        { "12.35", "", 1092 },
        { "12.35", "0", 1092 },
        { "", "3", 1091 },
        { "0", "3", 1094 },
        { "-5", "3", 1094 },
        { "100000000000", "100000", 1094 }, // would overflow the amount
        { "12345678901234567890123456789012345678901", "1", 1094 }, // no longer a finite float
        { "12.35", "1234567890", 1096 },
        { "99999.99", "999999999", 1097 },
    };
    for (const Case& c : cases) {
        Enter(c.price, c.units);
        Click(ControlOf(screen, "ConfirmButton"));
        EXPECT_FALSE(screen->GetOrderDialog()->IsVisible()) << c.price << " x " << c.units;
        EXPECT_EQ(TakeBox(), GetText(c.text)) << c.price << " x " << c.units;
        screen->GetOrderDialog()->SetVisible(false);
    }
    EXPECT_EQ(connection.Count(kPlaceOrder), 0u);
    // The largest price that fits is offered, with its exact amount.
    Enter("99999.99", "2");
    Click(ControlOf(screen, "ConfirmButton"));
    ASSERT_TRUE(screen->GetOrderDialog()->IsVisible());
    EXPECT_EQ(screen->GetOrderDialog()->Value(9), "199999980");
}

TEST_F(TransactionScreenTest, TheOrderSentIsTheOneConfirmedOrNone)
{
    TransactionOrderUI* dialog = screen->GetOrderDialog();
    VisualComponent* ok = ControlOf(dialog, "OkButton");
    const std::string changed = GetText(1098);
    // The entry changed under the open dialog: Ok sends nothing and says why.
    Enter("12.35", "3");
    Click(ControlOf(screen, "ConfirmButton"));
    ASSERT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->Value(9), "37050");
    Enter("12.35", "1");
    Click(ok);
    EXPECT_EQ(connection.Count(kPlaceOrder), 0u);
    EXPECT_EQ(TakeBox(), changed);

    // An account-state reply (it resets the entry) or a change of stock
    // under the open dialog closes it unsent.
    for (int round = 0; round < 2; ++round) {
        Enter("12.35", "3");
        Click(ControlOf(screen, "ConfirmButton"));
        ASSERT_TRUE(dialog->IsVisible());
        if (round == 0)
            manager->SendMessage(TransactionUI::kAccountStateMessage, GameCenter::ResultOk, 0);
        else
            screen->SelectStock("2330");
        EXPECT_FALSE(dialog->IsVisible()) << round;
        Click(ok);
        EXPECT_EQ(connection.Count(kPlaceOrder), 0u) << round;
        EXPECT_EQ(TakeBox(), changed) << round;
    }

    // Unchanged, it goes out as shown, once for a double click; the state
    // report names what was sent and not the account.
    Enter("12.35", "3");
    Click(ControlOf(screen, "ConfirmButton"));
    ASSERT_TRUE(dialog->IsVisible());
    Click(ok);
    Click(ok);
    EXPECT_EQ(connection.Count(kPlaceOrder), 1u);
    EXPECT_EQ(TakeBox(), "");
    const std::string report = StateReportText(manager.get());
    EXPECT_NE(report.find("screen-state: TransactionUI order-fn=N order-side=B order-code=2330 order-kind=L "
                          "order-price=12.35 order-units=3\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("9800123"), std::string::npos) << report;
}

TEST_F(TransactionScreenTest, OrderDialogAmountsForLargeAndMarketOrders)
{
    TransactionOrderUI* dialog = screen->GetOrderDialog();
    dialog->SetOrder(1, "L", "2330 台積電", 2000, 1500);
    EXPECT_EQ(dialog->Value(5), "2000000");
    EXPECT_EQ(dialog->Value(9), "3000000000");
    EXPECT_FALSE(ControlOf(dialog, "TypeButton0")->Visible);
    EXPECT_TRUE(ControlOf(dialog, "TypeButton1")->Visible);
    dialog->SetOrder(0, "M", "2330 台積電", 1, 0);
    EXPECT_EQ(dialog->Value(9), "-");
    dialog->SetOrder(0, "X", "2330 台積電", 2, 0);
    EXPECT_EQ(dialog->Value(5), "2000");
    EXPECT_EQ(dialog->Value(9), "-"); // kept from before
}

TEST_F(TransactionScreenTest, ChangeDialogStepsPricesAndUnits)
{
    TransactionEditUI* dialog = screen->GetEditDialog();
    dialog->SetOrder(WorkingOrder("L", 10.0, 5, 0));
    dialog->ShowModal(true);
    EXPECT_EQ(dialog->GetSelectedType(), TransactionEditUI::kTakeOff);
    EXPECT_FALSE(dialog->OkEnabled());
    for (int i = 0; i < 6; ++i)
        dialog->OnStepUp();
    EXPECT_EQ(dialog->UnitsToTakeOff(), 4);
    EXPECT_EQ(ControlAs<VCEdit>(dialog, "NumEdit")->GetText(), "4000");
    EXPECT_TRUE(dialog->OkEnabled());
    for (int i = 0; i < 6; ++i)
        dialog->OnStepDown();
    EXPECT_EQ(dialog->UnitsToTakeOff(), 0);
    EXPECT_FALSE(dialog->OkEnabled());

    dialog->SelectType(ControlAs<VCButton>(dialog, "TypeButton1"));
    dialog->OnStepUp();
    EXPECT_EQ(ControlAs<VCEdit>(dialog, "PriceEdit")->GetText(), "10.05");
    EXPECT_TRUE(dialog->OkEnabled());
    dialog->SelectType(ControlAs<VCButton>(dialog, "TypeButton1"));
    dialog->OnStepDown();
    EXPECT_EQ(ControlAs<VCEdit>(dialog, "PriceEdit")->GetText(), "9.99");
    // The limit-up price equal to the order's own changes nothing.
    dialog->SetOrder(WorkingOrder("L", 11.0, 5, 0));
    dialog->SelectType(ControlAs<VCButton>(dialog, "TypeButton1"));
    Click(ControlOf(dialog, "BullButton"));
    EXPECT_FALSE(dialog->OkEnabled());

    // Cancelling the rest: the whole quantity at once, Ok ready.
    dialog->SetOrder(WorkingOrder("L", 12.35, 3, 0));
    dialog->SelectType(ControlAs<VCButton>(dialog, "TypeButton2"));
    EXPECT_EQ(dialog->UnitsToTakeOff(), 3);
    EXPECT_EQ(dialog->Value(9), "37050");
    EXPECT_TRUE(dialog->OkEnabled());
    Click(ControlOf(dialog, "OkButton"));
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(connection.Count(kPlaceOrder), 1u);
    EXPECT_TRUE(screen->OrderInFlight());
}

TEST_F(TransactionScreenTest, OrdersWithFillsOfferOnlyTheChange)
{
    // 3 units with 1 filled: no cancel in the change dialog, and the market
    // order without the price type.
    TransactionEditUI* dialog = screen->GetEditDialog();
    dialog->SetOrder(WorkingOrder("L", 10.5, 3, 1));
    EXPECT_FALSE(ControlOf(dialog, "TypeButton2")->Visible);
    EXPECT_TRUE(ControlOf(dialog, "TypeButton1")->Visible);
    dialog->SetOrder(WorkingOrder("M", 0, 3, 1));
    EXPECT_FALSE(ControlOf(dialog, "TypeButton1")->Visible);
    EXPECT_FALSE(ControlOf(dialog, "TypeButton2")->Visible);
    EXPECT_TRUE(ControlOf(dialog, "TypeButton0")->Visible);
    // Escape is Cancel: nothing sent.
    dialog->ShowModal(true);
    Back();
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(connection.Count(kPlaceOrder), 0u);
}

} // namespace

// The confirm boards drawn with the real faces (the test font draws CJK
// narrower than they are) at the design size and the window sizes a member
// meets: every line of the table shows whole in its cell, label and value
// apart, and the table fills the room the board gives it.
struct TransactionBoardTest : TransactionScreenTest {
    void SetUp() override
    {
        TransactionScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        center->memberInfo.broker_account = "9800-1234567"; // the demo service's
        // The stock's name, as the member's stock table gives it.
        ASSERT_TRUE(LoadMediaStockTable());
        screen->SelectStock("2330");
        display->AddFont(ShapeFontIOS::Create());
    }
    void TearDown() override
    {
        StockPreset::Table().Clear();
        display->SetTextScale(1, 1);
        TransactionScreenTest::TearDown();
    }
    int32_t Measure(const VCFontStyle& font, const std::string& text)
    {
        int32_t w = 0, h = 0;
        EXPECT_TRUE(display->SetFont(font.FontName, font.FontSize, font.DisplayStyle())) << font.FontName;
        EXPECT_TRUE(display->MeasureText(text, w, h)) << text;
        return w;
    }
    // Labels stand right against their column's edge, values left after
    // theirs, each padded as the list draws them.
    void ExpectEveryLineWhole(TransactionTableDialog* dialog)
    {
        auto* list = ControlAs<VCListBox>(dialog, "ContentListBox");
        ASSERT_NE(list, nullptr);
        list->Update();
        ASSERT_EQ(list->Items.size(), 10u);
        EXPECT_EQ(list->Columns(), 2);
        // The columns span the table (to a pixel of rounding each) and the
        // rows its height: no empty part.
        EXPECT_LE(list->ContentWidth(), list->Width);
        EXPECT_GE(list->ContentWidth(), list->Width - list->Columns());
        EXPECT_LE(list->ContentHeight(true), list->Height);
        EXPECT_GT(list->ContentHeight(true), list->Height - list->ItemHeight / 2);
        const int32_t pad = list->TextPadding;
        for (int32_t row = 0; row < 5; ++row) {
            DisplayRect name {}, value {};
            ASSERT_TRUE(list->CellRect(2 * row, name));
            ASSERT_TRUE(list->CellRect(2 * row + 1, value));
            const std::string& caption = list->Items[size_t(2 * row)];
            const std::string& text = list->Items[size_t(2 * row + 1)];
            SCOPED_TRACE(caption + " " + text);
            EXPECT_NE(text, "-");
            const int32_t nameLeft = name.right - pad - Measure(list->Font, caption);
            const int32_t valueRight = value.left + pad + Measure(list->Font, text);
            EXPECT_GE(nameLeft, std::max(name.left, 0));
            EXPECT_LE(name.right - pad, value.left + pad);
            EXPECT_LE(valueRight, std::min(value.right, list->Width));
            EXPECT_LE(name.bottom, list->Height);
        }
        // The table lies on the board, between its title and its buttons.
        const VisualComponent* board = ControlOf(dialog, "BgPanel");
        const VisualComponent* title = ControlOf(dialog, "TitleLabel");
        const VisualComponent* ok = ControlOf(dialog, "OkButton");
        EXPECT_GE(list->Left, board->Left);
        EXPECT_LE(list->Left + list->Width, board->Left + board->Width);
        EXPECT_GE(list->Top, title->Top + title->Height);
        EXPECT_LE(list->Top + list->Height, ok->Top);
    }
    // Runs `check` at the design size and the two window sizes members use,
    // with the text scaled as the program scales it.
    template <class Check> void AtEveryWindowSize(Check check)
    {
        const struct {
            int32_t width, height;
        } sizes[] = { { DesignSize::Width, DesignSize::Height }, { 1280, 683 }, { 1920, 1080 } };
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
            const double ratio = Letterbox::Of(size.width, size.height, false).ratioX;
            display->SetTextScale(float(ratio), float(ratio));
            display->ClearTextCache();
            manager->Resize(size.width, size.height);
            check();
        }
    }
};

TEST_F(TransactionBoardTest, EveryLineOfTheConfirmBoardsShowsWholeAtEveryWindowSize)
{
    AtEveryWindowSize([&] {
        // 2330, 3 lots at a four-digit price, as the member enters them.
        Enter("1175", "3");
        Click(ControlOf(screen, "ConfirmButton"));
        TransactionOrderUI* order = screen->GetOrderDialog();
        ASSERT_TRUE(order->IsVisible()) << TakeBox();
        EXPECT_EQ(order->Value(1), "9800-1234567");
        EXPECT_EQ(order->Value(3), "2330 台積電");
        EXPECT_EQ(order->Value(9), "3525000");
        ExpectEveryLineWhole(order);
        // The side mark beside the title shows whole.
        auto* side = ControlAs<VCButton>(order, "TypeButton0");
        ASSERT_TRUE(side && side->Visible);
        EXPECT_LE(Measure(side->Font, side->Caption), side->Width);
        order->Close(UI::ResultCancel);
        screen->Activate(true);

        screen->OpenDeleteDialog(WorkingOrder("L", 1175, 3, 0));
        ASSERT_TRUE(screen->GetDeleteDialog()->IsVisible());
        ExpectEveryLineWhole(screen->GetDeleteDialog());
        screen->GetDeleteDialog()->Close(UI::ResultCancel);
        screen->Activate(true);
    });
}

TEST_F(TransactionBoardTest, TheHoldingsAndOrdersColumnsSpanTheirListsAtEveryWindowSize)
{
    // The rows below each header are drawn from its columns: columns wider
    // than the list push the last ones out of sight.
    AtEveryWindowSize([&] {
        for (const char* name : { "StockListBox", "TotalListBox", "RequestListBox" }) {
            SCOPED_TRACE(name);
            auto* list = ControlAs<VCListBox>(screen, name);
            ASSERT_NE(list, nullptr);
            list->Update();
            EXPECT_LE(list->ContentWidth(), list->Width);
            EXPECT_GE(list->ContentWidth(), list->Width - list->ItemWidth / 8);
            for (int32_t c = 0; list->ShowHeader && c < list->Columns(); ++c) {
                ASSERT_LT(size_t(c), list->ColumnWidths.size());
                EXPECT_LE(Measure(list->HeaderFont, list->Headers[size_t(c)]), list->ColumnWidths[size_t(c)])
                    << list->Headers[size_t(c)];
            }
        }
    });
}
