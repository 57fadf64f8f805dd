/*
 * Drives a three-page tab frame through a real CustomUIManager, checking which page is visible,
 * what the back history holds and how ShowPage messages are answered. The test frame builds its
 * pages while it is being created, pairing each with the tab button of the same index. The fixture
 * makes a new manager and frame for each test and reads history back as page indices, so
 * expectations can be written as plain numbers.
 */
#include "AppScreenFixture.h"

#include "graphics/controls/VCButton.h"
#include "ui/LayoutScaling.h"
#include "ui/PageFrameUI.h"

namespace {

// "pageframe.xml": a top bar with three tab buttons; each page is a screen
// on "basepanel.xml" with its own class name.
class TestFrame : public PageFrameUI {
public:
    TestFrame() : PageFrameUI("frame") { }
    std::string ClassName() const override { return "TestFrame"; }
    UI* New() const override { return new TestFrame(); }
    std::string LayoutFileName() const override { return Fixture("pageframe.xml"); }
    int32_t PageCount() const override { return 3; }
    void OnCreate(UICreateContext& context) override
    {
        // Must come first: the loop below indexes m_pageButtons, which this class doesn't fill
        // itself.
        PageFrameUI::OnCreate(context);
        for (int i = 0; i < 3; ++i) {
            auto* page = new AppScreen("basepanel.xml", "page" + std::to_string(i), false);
            // The message test finds a page by this spelling, "Page1", not by the lower-case
            // "page1" given to the constructor.
            page->className = "Page" + std::to_string(i);
            m_pages.push_back({ m_pageButtons[size_t(i)], page, false });
        }
    }
};

struct PageFrameTest : ::testing::Test {
    void SetUp() override
    {
        manager = std::make_unique<CustomUIManager>();
        // Set before the frame exists, since Create is not handed a manager.
        UIManager::SetCurrent(manager.get());
        manager->Resize(DesignSize::Width, DesignSize::Height);
        frame = new TestFrame();
        ASSERT_TRUE(frame->Create(false));
    }
    void TearDown() override { manager.reset(); }
    // Turns the history's buttons into page indices, keeping their order; a button missing from
    // PageButtons would be dropped silently.
    std::vector<int32_t> History()
    {
        std::vector<int32_t> out;
        for (VCButton* b : frame->History())
            for (size_t i = 0; i < frame->PageButtons().size(); ++i)
                if (frame->PageButtons()[i] == b)
                    out.push_back(int32_t(i));
        return out;
    }
    bool Shown(int i) { return frame->Pages()[size_t(i)].screen->IsVisible(); }

    std::unique_ptr<CustomUIManager> manager;
    TestFrame* frame { nullptr };
};

TEST_F(PageFrameTest, HistoryRemembersThePagesShownBefore)
{
    frame->SetVisible(true); // shows page 0
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(frame->PageButtons()[0]->Down);
    frame->ShowPageAt(2);
    frame->ShowPageAt(0);
    // Newest first: leaving 0 gives {0}, then leaving 2 gives {2, 0}. GoBack below takes the 2
    // from the front, so {0} remains.
    EXPECT_EQ(History(), (std::vector<int32_t> { 2, 0 }));
    frame->ShowPageAt(0); // already shown: nothing added
    EXPECT_EQ(History(), (std::vector<int32_t> { 2, 0 }));
    EXPECT_TRUE(frame->GoBack(true));
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(History(), (std::vector<int32_t> { 0 }));
    EXPECT_EQ(frame->CurrentIndex(), 2);

    // Pages sit directly below the frame.
    int32_t x = 0, y = 0;
    frame->Pages()[2].screen->GetPosition(x, y);
    int32_t fx = 0, fy = 0, fw = 0, fh = 0;
    frame->GetPosition(fx, fy);
    frame->GetClientSize(fw, fh);
    EXPECT_EQ(y, fy + fh);

    frame->SetVisible(false);
    // IsLoaded is tested first because page 1 was never shown in this test and may not be loaded.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(frame->Pages()[size_t(i)].screen->IsLoaded() && Shown(i)) << i;
    frame->SetVisible(true);
    // Showing the frame again returns to the page it had when hidden, not to page 0.
    EXPECT_TRUE(Shown(2));
}

TEST_F(PageFrameTest, MessageNineShowsAPageByNameOrIndex)
{
    frame->SetVisible(true);
    UIMessage byName = UIMessage::WithText(UIMessageId::ShowPage, "Page1", 0, frame);
    EXPECT_TRUE(manager->SendMessage(byName));
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(manager->SendMessage(UIMessageId::ShowPage, 0, 2, frame));
    EXPECT_TRUE(Shown(2));
    // The message counts as handled even though 7 is past the last index, 2.
    EXPECT_TRUE(manager->SendMessage(UIMessageId::ShowPage, 0, 7, frame)); // outside: every page hidden
    EXPECT_FALSE(Shown(2));
    EXPECT_FALSE(frame->ShowPageByName("Nothing"));
    // Only the frame is released, yet after one Update the manager must hold no pages either.
    frame->Release();
    manager->Update(0);
    EXPECT_EQ(manager->Count(), 0u);
}

} // namespace
