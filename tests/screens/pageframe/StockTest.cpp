// The page frame's current stock: the header escapes every name and code it
// writes into markup, the limit strip, showing a stock again, unknown codes,
// and the search box over the whole stock table.
#include "StockPageFixture.h"

#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLItem.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "globalfunc/TaiwanTime.h"

#include <algorithm>

namespace {

// A subclass page: its header title links to the stock.
class ListPage : public StockPage {
public:
    // The name is the one thing that sets this page apart from StockPage, so the linked title the
    // tests expect from it follows from ClassName alone.
    std::string ClassName() const override { return "ScoutPageframeUI"; }
};

using StockTest = StockPageTest;

// Joins the text of the parsed items, with entities already decoded, whereas HeaderText joins the
// raw markup. Nothing is put between two items, so a space found in the result comes from the
// document itself.
std::string LaidOutText(VCHTMLViewer* viewer)
{
    std::string text;
    for (HTMLItem* item : viewer->GetDocument()->GetItems())
        text += item->Text;
    return text;
}

TEST_F(StockTest, HeaderEscapesNamesClassificationsAndLinkCodes)
{
    MyStockInfo stock;
    // A quote inside the code would end the href attribute early if it were written unescaped.
    stock.code = "23\"30";
    stock.name = "A&B <i>&C";
    // Written raw, this would close the href and add an onclick attribute to the link.
    stock.classifyCode = "x\" onclick=\"y";
    stock.classification = "Semi \"conductor\" & <co>";
    page->BuildHeader(&stock);
    const std::string header = page->HeaderText();
    EXPECT_NE(header.find("A&amp;B &lt;i&gt;&amp;C"), std::string::npos) << header;
    EXPECT_NE(header.find("Semi &quot;conductor&quot; &amp; &lt;co&gt;"), std::string::npos) << header;
    // The whole classification code stays inside one attribute value: 2= marks the industry link
    // and both quotes arrive as &quot;.
    EXPECT_NE(header.find("href=\"2=x&quot; onclick=&quot;y\""), std::string::npos) << header;
    EXPECT_EQ(header.find("<i>"), std::string::npos);
    // Read back by the HTML view, the texts are the stock's own.
    const std::string shown = LaidOutText(page->m_descriptionViewer);
    EXPECT_NE(shown.find("A&B <i>&C"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Semi \"conductor\" & <co>"), std::string::npos) << shown;
    EXPECT_NE(shown.find("- -"), std::string::npos); // no price yet

    auto* other = new ListPage();
    ASSERT_TRUE(other->Create(false));
    other->BuildHeader(&stock);
    // On this page the title is a link too, marked 1= and followed by the stock code, whose quote
    // needs the same escaping.
    EXPECT_NE(other->HeaderText().find("<a href=\"1=23&quot;30\">"), std::string::npos) << other->HeaderText();
    other->Release();
}

// The code and the industry link read as two words on every page, linked
// title or not.
TEST_F(StockTest, TheHeaderKeepsAGapBetweenTheCodeAndTheIndustry)
{
    MyStockInfo stock;
    stock.code = "2330";
    stock.name = "台積電";
    stock.classifyCode = "24";
    stock.classification = "晶圓代工";
    auto* other = new ListPage();
    ASSERT_TRUE(other->Create(false));
    // The cast gives both entries the type StockPage*; a braced list of two different pointer
    // types would not compile here.
    for (StockPage* shown : { page, static_cast<StockPage*>(other) }) {
        shown->BuildHeader(&stock);
        EXPECT_NE(LaidOutText(shown->m_descriptionViewer).find("2330 晶圓代工"), std::string::npos)
            << shown->ClassName() << ": " << LaidOutText(shown->m_descriptionViewer);
    }
    other->Release();
}

TEST_F(StockTest, APriceAtTheLimitIsWhiteOnTheLimitStrip)
{
    // The quote enters the store before the stock is shown, and ShowStock picks it up without a
    // frame in between. The last text holds limit up, limit down and reference price, so a match
    // of 660 sits exactly at the upper limit.
    FeedQuote("2330", "660,1,100,0,20240506100000,659,660", "660,540,600");
    page->ShowStock("2330", "");
    ASSERT_NE(page->CurrentStock(), nullptr);
    EXPECT_DOUBLE_EQ(page->Quote().limitUp, 660);
    EXPECT_NE(page->HeaderText().find("#ffffff"), std::string::npos) << page->HeaderText();
    EXPECT_TRUE(page->m_limitPanel->Visible);
    auto* strip = dynamic_cast<VCPanel*>(page->m_limitPanel);
    // 0.882353 is 225/255 and 0.231373 is 59/255, the e1 and 3b of #e13b3b. That is the red the
    // header uses for a risen price, which could not be read on a strip of the same colour.
    EXPECT_NEAR(strip->Color.r, 0.882353f, 1e-5f);
    EXPECT_NEAR(strip->Color.g, 0.231373f, 1e-5f);

    // 150 is above the reference of 148 but below the limit of 165, so the price turns red and the
    // strip left visible by 2330 has to go away again.
    FeedQuote("2317", "150,1,100,0,20240506100000,149,150", "165,135,148");
    page->ShowStock("2317", "");
    EXPECT_FALSE(page->m_limitPanel->Visible);
    EXPECT_NE(page->HeaderText().find("#e13b3b"), std::string::npos) << page->HeaderText();
}

// The estimated volume is a count of lots like the traded volume, and the
// volume stands apart from the change before it.
TEST_F(StockTest, TheHeaderShowsTheEstimatedVolumeInLots)
{
    FeedQuote("2317", "150,1,1823,0,20240506100000,149,150", "165,135,148");
    page->ShowStock("2317", "");
    MyStockInfo* stock = page->CurrentStock();
    ASSERT_NE(stock, nullptr);
    ASSERT_FALSE(stock->volumeText.empty());
    auto* estimate = new GameCenter::StockEstimateVolume();
    estimate->symbol = "2317";
    estimate->volume = 53779;
    center->estimateVolumes.Add(estimate);
    // Holds the time at 10:00 in Taiwan on the quote's own day, so the result does not depend on
    // when the test runs.
    ClockSourceScope clock([] { return TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0); });
    // The estimate was put into the data center directly, with no message to announce it, so the
    // note is rebuilt by hand.
    page->BuildVolumeNote();
    const std::string header = page->HeaderText();
    EXPECT_NE(header.find("預估 53779張"), std::string::npos) << header;
    EXPECT_EQ(header.find("53779.00"), std::string::npos) << header;
    const std::string shown = LaidOutText(page->m_descriptionViewer);
    EXPECT_NE(shown.find(stock->changeText + " " + stock->volumeText), std::string::npos) << shown;
}

// An emerging stock's quote and estimate count shares: both read as lots.
TEST_F(StockTest, AnEmergingStocksEstimateReadsInLotsAsItsVolume)
{
    // The limits are empty, so FeedQuote leaves that field out. The total of 2711900 shares must
    // read as 2711.9 lots, a thousand shares to the lot.
    FeedQuote("7402", "43.1,7,2711900,0,20240506100000,43,43.5", "", LumenfallStock::kEmergingExchange);
    page->ShowStock("7402", "");
    MyStockInfo* stock = page->CurrentStock();
    ASSERT_NE(stock, nullptr);
    ASSERT_EQ(stock->exchange, LumenfallStock::kEmergingExchange);
    auto* estimate = new GameCenter::StockEstimateVolume();
    estimate->symbol = "7402";
    // 8054700 shares divided by 1000 give the 8054.7 lots expected below.
    estimate->volume = 8054700;
    center->estimateVolumes.Add(estimate);
    ClockSourceScope clock([] { return TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0); });
    page->BuildVolumeNote();
    const std::string header = page->HeaderText();
    EXPECT_NE(header.find("預估 8054.7張"), std::string::npos) << header;
    EXPECT_NE(header.find("2711.9"), std::string::npos) << header;
}

TEST_F(StockTest, ShowingTheCurrentStockAgainKeepsItAndSaysSo)
{
    page->GetStockList()->SetStocks({ "2330", "2317" });
    page->SelectStockInList("2330");
    ASSERT_NE(page->CurrentStock(), nullptr);
    EXPECT_EQ(page->CurrentCode(), "2330");
    EXPECT_EQ(page->m_inList, 1);
    MyStockInfo* kept = page->CurrentStock();
    // An arbitrary mark: setting the stock up afresh would overwrite it, and Frame(0) lets no time
    // pass that could count it down.
    page->m_seriesTimers[ViewPageframeUI::TimerQuoteRefresh] = 7;
    listener->counts.clear();
    page->ShowStock("2330", "");
    Frame(0);
    EXPECT_EQ(page->CurrentStock(), kept);
    EXPECT_FLOAT_EQ(page->m_seriesTimers[ViewPageframeUI::TimerQuoteRefresh], 7);
    EXPECT_EQ(listener->counts[ViewPageframeUI::MsgStockShownAgain], 1);
    EXPECT_EQ(listener->counts[ViewPageframeUI::MsgStockShown], 0);
}

TEST_F(StockTest, CodesTheTableLacksOrDoesNotListLeaveNoStock)
{
    page->ShowStock("2330", "");
    ASSERT_NE(page->CurrentStock(), nullptr);
    EXPECT_TRUE(page->m_plusButton->Visible);
    // Changes the shared table, which TearDown clears, so the next test loads 2317 as listed
    // again.
    dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey("2317"))->IsListed = 0;
    // One code is in the table but unlisted, one is missing from it and one is empty. After the
    // first there is no current stock left, so the other two go from no stock to no stock.
    for (const char* code : { "2317", "9999", "" }) {
        SCOPED_TRACE(code);
        listener->counts.clear();
        page->ShowStock(code, "");
        Frame(0);
        EXPECT_EQ(page->CurrentStock(), nullptr);
        EXPECT_TRUE(page->CurrentCode().empty());
        EXPECT_FALSE(page->m_plusButton->Visible);
        EXPECT_TRUE(page->HeaderText().empty());
        // The message comes even when no stock results, so whoever handles it must expect
        // CurrentStock() to be null.
        EXPECT_EQ(listener->counts[ViewPageframeUI::MsgStockShown], 1);
    }
}

TEST_F(StockTest, SearchByCodePrefixAndByName)
{
    std::vector<std::string> items;
    page->FindStocks("23", items);
    size_t expected = 0;
    PresetDB& table = StockPreset::Table();
    // Counts straight from the table without looking at IsListed, so the sizes agree only while
    // each code in media/ starting with 23 is listed.
    for (BasePreset* r = table.First(nullptr); r; r = table.Next())
        expected += dynamic_cast<StockPreset*>(r)->StockNo.rfind("23", 0) == 0 ? 1 : 0;
    ASSERT_GT(expected, 1u);
    EXPECT_EQ(items.size(), expected);
    for (const std::string& item : items)
        EXPECT_EQ(item.rfind("23", 0), 0u) << item;
    EXPECT_NE(std::find(items.begin(), items.end(), "2330 台積電"), items.end());
    // The list still holds the previous matches, so finding it empty also shows that FindStocks
    // clears it first.
    page->FindStocks("23 ", items);
    EXPECT_TRUE(items.empty());
    page->FindStocks("積", items);
    EXPECT_NE(std::find(items.begin(), items.end(), "2330 台積電"), items.end());
    for (const std::string& item : items)
        EXPECT_NE(item.find("積"), std::string::npos) << item;
    // A name search never matches codes, a code search never names.
    page->FindStocks("2330台", items);
    EXPECT_TRUE(items.empty());
    dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey("2330"))->IsListed = 0;
    page->FindStocks("2330", items);
    EXPECT_TRUE(items.empty());
}

TEST_F(StockTest, ASearchWithOneResultShowsItAtOnce)
{
    VCEdit* edit = page->m_addEdit;
    // Part of a name that only one listed stock has; a second match in media/ would open the list
    // instead.
    edit->SetText("台積");
    page->OnSearchTextChanged();
    EXPECT_EQ(page->CurrentCode(), "2330");
    EXPECT_TRUE(edit->Text.empty());
    EXPECT_FALSE(page->m_searchListBox->Visible);

    edit->SetText("99999");
    page->OnSearchTextChanged();
    EXPECT_TRUE(page->m_searchListBox->Visible); // shown, also when empty
    EXPECT_TRUE(page->m_searchListBox->Items.empty());
    EXPECT_EQ(page->CurrentCode(), "2330");
    edit->SetText("");
    page->OnSearchTextChanged();
    EXPECT_FALSE(page->m_searchListBox->Visible);
}

TEST_F(StockTest, SearchKeysWrapAroundAndReturnShowsTheChoice)
{
    VCEdit* edit = page->m_addEdit;
    VCListBox* list = page->m_searchListBox;
    edit->SetText("23");
    page->OnSearchTextChanged();
    const int32_t count = int32_t(list->Items.size());
    ASSERT_GT(count, 1);
    // -1 means no row is chosen; from there Up goes straight to the last row.
    EXPECT_EQ(list->RowIndex, -1);
    page->OnSearchEditKey(VKey::Up);
    EXPECT_EQ(list->RowIndex, count - 1);
    EXPECT_EQ(edit->Text, list->Items.back());
    // Rows are 20 high and the list 300, so 15 fit. With 40 matches the last row ends at 800 and
    // ScrollY must reach at least 500.
    EXPECT_GE(list->ScrollY + list->Height, count * list->ItemHeight); // the row is in view
    page->OnSearchEditKey(VKey::Down);
    EXPECT_EQ(list->RowIndex, 0);
    EXPECT_EQ(list->ScrollY, 0);
    page->OnSearchEditKey(VKey::Down);
    EXPECT_EQ(list->RowIndex, 1);
    // The first Up goes from row 1 to row 0, the second wraps round to the last row.
    page->OnSearchEditKey(VKey::Up);
    page->OnSearchEditKey(VKey::Up);
    EXPECT_EQ(list->RowIndex, count - 1);
    page->OnSearchEditKey(VKey::Left); // other keys do nothing
    EXPECT_EQ(list->RowIndex, count - 1);
    page->OnSearchEditKey(VKey::Return);
    // Items read as code, space, name, like "2330 台積電", so four characters give the code as long
    // as the match has a four-digit one. The items can still be read here because choosing hides
    // the list without emptying it.
    EXPECT_EQ(page->CurrentCode(), list->Items.back().substr(0, 4));
    EXPECT_TRUE(edit->Text.empty());
    EXPECT_FALSE(list->Visible);

    // Return without a choice takes the first item.
    edit->SetText("23");
    page->OnSearchTextChanged();
    page->OnSearchEditKey(VKey::Return);
    EXPECT_EQ(page->CurrentCode(), list->Items.front().substr(0, 4));
}

} // namespace
