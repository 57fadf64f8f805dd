// The way into the trading screen: the page frame's buy and sell buttons make
// the screen by its class name (the trading library registers it) for the
// page's stock, and a second press shows the same screen again with the new
// side.
#include "StockPageFixture.h"

#include "screens/trading/TradingScreens.h"
#include "screens/trading/TransactionDialogs.h"
#include "screens/trading/TransactionUI.h"

namespace {

struct TradingEntryTest : StockPageTest {
    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterTradingScreens();
    }
};

TEST_F(TradingEntryTest, BuyAndSellOpenOneTradingScreenForThePageStock)
{
    page->ShowStock("2317", "");
    page->OpenTrading(0);
    auto* screen = dynamic_cast<TransactionUI*>(manager->FindByName("TransactionUI"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_EQ(screen->CurrentCode(), "2317");
    EXPECT_EQ(screen->Side(), 0);
    // A market order until a price is typed: the price field holds the
    // market button's text once the stock is selected.
    screen->SelectStock("2317");
    EXPECT_EQ(screen->PriceType(), "M");

    page->ShowStock("2330", "");
    page->OpenTrading(1);
    EXPECT_EQ(manager->FindByName("TransactionUI"), screen);
    EXPECT_EQ(screen->CurrentCode(), "2330");
    EXPECT_EQ(screen->Side(), 1);
    EXPECT_TRUE(screen->IsVisible());
    screen->Release();
}

} // namespace
