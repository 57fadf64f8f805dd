#include "ScreenFixture.h"

#include "engine/tables/StringPreset.h"
#include "support/TempDir.h"
#include "ui/ChartPalette.h"

#include <atomic>
#include <thread>

namespace {

using BroadcastTest = ScreenTest;

// A second window: its own manager with one screen. Screens take the current
// manager, so it is current while the screen loads.
struct Window {
    explicit Window(EventLog* log, const std::string& name)
    {
        UIManager* previous = UIManager::Current();
        UIManager::SetCurrent(&manager);
        screen = new TestScreen(name, log);
        EXPECT_TRUE(screen->LoadLayout(Fixture("main.xml")));
        UIManager::SetCurrent(previous);
    }
    CustomUIManager manager;
    TestScreen* screen { nullptr };
};

TEST_F(BroadcastTest, ReachesEveryWindowOrOneByIdAndNothingForAClosedOne)
{
    Make("first");
    Window second(&log, "second");
    EXPECT_EQ(second.manager.Id(), manager->Id() + 1); // ids follow construction order
    EXPECT_GE(manager->Id(), 1);
    int32_t closedId = 0;
    {
        Window closed(&log, "closed");
        closedId = closed.manager.Id();
    }

    CustomUIManager::Broadcast(358, 0, 0, -1);
    CustomUIManager::Broadcast(200, 7, 0, second.manager.Id());
    CustomUIManager::Broadcast(201, 0, 0, closedId);
    EXPECT_EQ(manager->PendingMessages(), 1u);
    EXPECT_EQ(second.manager.PendingMessages(), 2u);
    manager->Update(0);
    second.manager.Update(0);
    EXPECT_EQ(log.lines, (std::vector<std::string> { "first:msg358", "second:msg358", "second:msg200" }));
}

TEST_F(BroadcastTest, ATextTravelsAsTheMessagesOwnCopy)
{
    TestScreen* screen = Make("quotes");
    std::vector<std::string> seen;
    screen->onMessage = [&](UIMessage& message) {
        seen.push_back(reinterpret_cast<const char*>(intptr_t(message.p1)));
        EXPECT_EQ(message.p2, 3);
    };
    {
        std::string name = "sub-2330";
        CustomUIManager::BroadcastText(45, name, 3, -1);
        name.assign(64, 'x'); // the sender's buffer changes and goes
    }
    manager->PostText(46, "sub-2317", 3);
    manager->Update(0);
    EXPECT_EQ(seen, (std::vector<std::string> { "sub-2330", "sub-2317" }));
}

// Feed workers and HTTP completions post while the frame thread updates, and
// windows open and close meanwhile: every message arrives once, each
// sender's in its order.
TEST_F(BroadcastTest, PostsFromSeveralThreadsArriveOnceInOrder)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 1500;
    TestScreen* screen = Make("frame");
    std::vector<std::vector<int64_t>> received(kThreads);
    size_t textsChecked = 0;
    screen->onMessage = [&](UIMessage& message) {
        const int sender = message.id - 1000;
        ASSERT_GE(sender, 0);
        ASSERT_LT(sender, kThreads);
        int64_t sequence = message.p2;
        if (message.text) {
            EXPECT_EQ(message.Text(), std::to_string(sequence));
            ++textsChecked;
        }
        received[size_t(sender)].push_back(sequence);
    };
    const int32_t id = manager->Id();
    std::atomic<int> running { kThreads };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                if (t == 0)
                    manager->PostMessage(1000 + t, 0, i);
                else if (t == 1)
                    CustomUIManager::BroadcastText(1000 + t, std::to_string(i), i, id);
                else
                    CustomUIManager::Broadcast(1000 + t, 0, i, t == 2 ? -1 : id);
            }
            --running;
        });
    }
    int frames = 0;
    while (running.load() > 0 || manager->PendingMessages() > 0) {
        {
            CustomUIManager other; // a window opening and closing
            other.Update(0);
        }
        manager->Update(1.0f / 60);
        ++frames;
    }
    for (std::thread& thread : threads)
        thread.join();
    manager->Update(0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(received[size_t(t)].size(), size_t(kEach)) << "sender " << t;
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(received[size_t(t)][size_t(i)], i) << "sender " << t;
    }
    EXPECT_EQ(textsChecked, size_t(kEach));
    EXPECT_GT(frames, 0);
}

TEST(ChartPaletteTest, StartsOpaqueBlackAndIgnoresIndexesOutside)
{
    ChartPalette& palette = ChartPalette::Instance();
    palette.Reset();
    for (size_t i = 0; i < ChartPalette::kSize; ++i)
        EXPECT_EQ(palette.Get(i), (VCColor { 0, 0, 0, 1 }));
    palette.Set(32, VCColor { 1, 0, 0, 1 });
    palette.Set(33, VCColor { 0, 1, 0, 1 });
    EXPECT_EQ(palette.Get(32), (VCColor { 1, 0, 0, 1 }));
    EXPECT_EQ(palette.Get(33), (VCColor { 0, 0, 0, 1 }));
    palette.Reset();
}

// A colour text that is no colour leaves its entry as it was.
TEST(ChartPaletteTest, LoadsColourTextsAndKeepsEntriesWhoseTextIsNoColour)
{
    TempDir dir;
    StringPreset::Table().Clear();
    StringPreset::Table().RegisterPrototype(new StringPreset);
    ASSERT_TRUE(StringPreset::Table().Load(dir.Write("string.txt", "id\ttype\tText\tTextTC\tTextSC\n"
                                                                    "7001\t104\t#ff0000\t#ff0000\t#ff0000\n"
                                                                    "7002\t104\tred\tred\tred\n"
                                                                    "7003\t104\t#12345\t#12345\t#12345\n"
                                                                    "7004\t104\t#8000ff00\t#8000ff00\t#8000ff00\n"
                                                                    "7005\t104\t#gg0000\t#gg0000\t#gg0000\n"),
                                           true));
    SetTextLanguage(1);
    ChartPalette& palette = ChartPalette::Instance();
    palette.Reset();
    const VCColor kept { 0.5f, 0.5f, 0.5f, 1 };
    for (size_t i : { 1u, 2u, 4u })
        palette.Set(i, kept);
    palette.Load();
    EXPECT_EQ(palette.Get(0), (VCColor { 1, 0, 0, 1 }));
    EXPECT_EQ(palette.Get(1), kept);
    EXPECT_EQ(palette.Get(2), kept);
    EXPECT_EQ(palette.Get(3).g, 1.0f);
    EXPECT_NEAR(palette.Get(3).a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(palette.Get(4), kept);
    palette.Reset();
    StringPreset::Table().Clear();
}

// The standard error box, with a small text table.
TEST_F(BroadcastTest, ErrorCodesShowTheirTextOnceAndNoticesNothing)
{
    TempDir dir;
    StringPreset::Table().Clear();
    StringPreset::Table().RegisterPrototype(new StringPreset);
    ASSERT_TRUE(StringPreset::Table().Load(dir.Write("string.txt", "id\ttype\tText\tTextTC\tTextSC\n"
                                                                    "16\t104\t%d\t%d\t%d\n"
                                                                    "9039\t104\toffline\tOFFLINE\toff\n"),
                                           true));
    SetTextLanguage(1);
    EXPECT_EQ(CustomUI::ErrorCodeText(9039), "OFFLINE(9039)");
    EXPECT_EQ(CustomUI::ErrorCodeText(1911), "1911"); // no text of its own

    TestScreen* screen = Make("page");
    for (int32_t code : { 401, 912, 943, 0, -5 }) {
        screen->ShowErrorCode(code);
        EXPECT_EQ(screen->MessageBox(), nullptr) << code;
    }
    screen->ShowErrorCode(9039);
    ASSERT_NE(screen->MessageBox(), nullptr);
    EXPECT_TRUE(screen->MessageBox()->IsVisible());
    EXPECT_EQ(screen->MessageBox()->Request().title, "error");
    EXPECT_EQ(screen->MessageBox()->Request().text, "OFFLINE(9039)");
    screen->ShowErrorCode(9039); // the same error again is dropped
    EXPECT_EQ(screen->QueuedMessageBoxes(), 0u);
    StringPreset::Table().Clear();
}

} // namespace
