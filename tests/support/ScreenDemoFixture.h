#pragma once

// Screens against the local demo service on a real GL context.
//
// ScreenDemo adds to DemoCenter what a screen needs to be made and drawn: the
// GL test context (256 x 256) with a glesDisplay and the test font as the
// current display, a documents folder of its own (iosFileSystem over it and
// media/), the stock table of media/ (and its display texts when asked), a
// profile, the chart palette, and the demo member signed in with the data
// token. A fixture says what it wants in its constructor:
//
//     class ChipsDemo : public FrameScreenDemo {
//     protected:
//         ChipsDemo() { demo.folder = "chips"; demo.palette = true; }
//         void SetUp() override
//         {
//             FrameScreenDemo::SetUp();
//             if (HasFatalFailure())
//                 return;
//             ASSERT_NO_FATAL_FAILURE(OpenPage(page));
//             ...
//         }
//         void TearDown() override
//         {
//             release the screens, then
//             FrameScreenDemo::TearDown();
//         }
//     };
//
// FrameScreenDemo is the same with the main frame's data center set to the
// test's and the quote store emptied before and after (screens of a page
// frame ask the data center of MainFrameUI).
//
// The recorder of DemoCenter takes every message first; Forward hands each
// one afterwards to the screen under test, as its window would deliver it.
#include "datacenter/demo/DemoCenter.h"

#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "graphics/display/glesDisplay.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "support/MediaTables.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"
#include "ui/ChartPalette.h"
#include "ui/CustomUI.h"
#include "ui/MessageBoxUI.h"
#include "ui/RequestChain.h"
#include "ui/UIMessage.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ScreenDemo : public DemoCenter {
public:
    // What SetUp brings in besides the GL display and the documents folder.
    struct Options {
        std::string folder { "screen" }; // the folder is /tmp/vc-<folder>-demo-XXXXXX
        bool stockTable { true };         // media/stock.txt
        bool stringTable { false };       // media/string.txt
        bool profile { true };            // Profile::Current over the documents folder
        bool palette { false };           // ChartPalette loaded, reset afterwards
        bool signIn { true };             // the demo member signed in
        bool dataToken { true };          // and the data token fetched (after signing in)
    };

protected:
    // A box shown is closed, as its 確定 closes it, and counted.
    static void CloseCounted(UI* box, int& shown)
    {
        if (box && box->IsVisible()) {
            ++shown;
            box->SetVisible(false);
        }
    }
    void SetUp() override
    {
        DemoCenter::SetUp();
        if (HasFatalFailure())
            return;
        ctx = GLTestContext::Get();
        ASSERT_NE(ctx, nullptr) << "no GL context (run under Xvfb): " << GLTestContext::Error();
        display = std::make_unique<glesDisplay>();
        ASSERT_TRUE(display->Init());
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();
        std::string pattern = "/tmp/vc-" + demo.folder + "-demo-XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        if (demo.stockTable) {
            ASSERT_TRUE(LoadMediaStockTable());
        }
        if (demo.stringTable) {
            ASSERT_TRUE(LoadMediaStringTable());
        }
        AttachCenter();
        if (demo.profile) {
            profile = std::make_unique<Profile>(documents + "/");
            Profile::Current = profile.get();
        }
        if (demo.palette)
            ChartPalette::Instance().Load();
        if (demo.signIn) {
            ASSERT_TRUE(SignIn());
            if (demo.dataToken) {
                ASSERT_TRUE(FetchDataToken());
            }
        }
    }
    // After the fixture released its screens: what they posted is delivered
    // (to the recorder), then everything is put back in the reverse order.
    void TearDown() override
    {
        Deliver();
        if (demo.palette)
            ChartPalette::Instance().Reset();
        DetachCenter();
        if (demo.profile)
            Profile::Current = nullptr;
        if (demo.stockTable)
            StockPreset::Table().Clear();
        if (demo.stringTable)
            StringPreset::Table().Clear();
        DemoCenter::TearDown();
        CurrentDisplay = nullptr;
        display.reset();
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
    }
    // Between the tables and the profile: what else the screens read the
    // data center through.
    virtual void AttachCenter() {}
    virtual void DetachCenter() {}

    // A page (a page frame of the test) made, shown and taken as restored,
    // so that no remembered selection replaces the stock it shows.
    template<typename Page>
    void OpenPage(Page*& page)
    {
        page = new Page();
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
        page->m_restored = true;
    }

    // Every message recorded since the last call goes to `screen`, with a
    // text that came beside p1 (a list reply's symbols); `texts`: a text p1
    // pointed at goes with it too.
    void Forward(UI* screen, bool texts = false) { Forward({ screen }, texts); }
    // The same to several screens (a page and the analysis screen it shows),
    // each message to each in turn; a null screen is skipped.
    void Forward(std::initializer_list<UI*> screens, bool texts = false)
    {
        const std::vector<Seen>& seen = Messages();
        if (m_forwarded > seen.size())
            m_forwarded = 0;
        for (; m_forwarded < seen.size(); ++m_forwarded) {
            // A copy: a handler may record more messages, which moves the list.
            const Seen s = seen[m_forwarded];
            for (UI* screen : screens) {
                if (!screen)
                    continue;
                UIMessage message { s.id, s.p1, s.p2, nullptr, nullptr };
                if (!s.text.empty() && s.textAtP1 && texts)
                    message = UIMessage::WithText(s.id, s.text, s.p2);
                else if (s.hasText && !s.textAtP1)
                    message.text = std::make_shared<const std::string>(s.text);
                bool handled = false;
                screen->OnMessage(message, handled);
            }
        }
    }
    // The next Forward hands over every message recorded from the first.
    void ForwardFromStart() { m_forwarded = 0; }
    // The messages recorded so far are not forwarded.
    void SkipRecorded() { m_forwarded = Messages().size(); }
    // Forgets the messages recorded (none is left to forward).
    void Clear()
    {
        ClearMessages();
        m_forwarded = 0;
    }
    // Transfers, forwarded messages and frames of `screen` until `done`;
    // `texts` as for Forward.
    bool RunUntil(UI* screen, const std::function<bool()>& done, bool texts = false)
    {
        return PumpUntil([&] {
            Forward(screen, texts);
            screen->Update(0.05f);
            return done();
        });
    }
    // Eight frames of `screen`, each with what was posted delivered.
    void Settle(UI* screen)
    {
        for (int i = 0; i < 8; ++i) {
            Deliver();
            Forward(screen);
            screen->Update(0.05f);
        }
    }
    // Frames of `screen` until nothing is in flight, then eight more: a
    // round of armed faults ends with all its replies in, before the next
    // faults are armed or the faults cleared (a reply still on its way would
    // take the next round's fault, or land its rows after the lists were
    // cleared).
    bool FinishRound(UI* screen)
    {
        if (!RunUntil(screen, [&] { return Idle(); }))
            return false;
        Settle(screen);
        return true;
    }
    // The frames of a screen whose replies fail for a while and then come:
    // `frames(count, done)` runs up to `count` frames of 50 ms (300: 15 s),
    // each delivering what was posted, running `frame` (the screen's
    // messages and its Update, in its own order), leaving the service 10 ms
    // and closing the box `screen` shows, counted in `told`. True as soon as
    // `done`; without it every frame runs.
    class BoxFrames {
    public:
        static constexpr float kSeconds = 0.05f;
        // 15 s of frames: a list failing all the while is asked again after
        // 2 s, 4 and 8.
        static constexpr int kFailingFrames = 300;
        // Long enough for the next ask, which may be 16 s away.
        static constexpr int kRecoveringFrames = 400;
        // The frames after the list is shown in which no further box may come.
        static constexpr int kSettleFrames = 8;

        BoxFrames(ScreenDemo& demo, UI* screen, int& told, std::function<void()> frame)
            : m_demo(demo), m_screen(screen), m_told(told), m_frame(std::move(frame))
        {
        }
        bool operator()(int count, const std::function<bool()>& done = nullptr) const
        {
            for (int i = 0; i < count; ++i) {
                m_demo.Deliver();
                m_frame();
                m_demo.connection->Wait(10);
                CloseCounted(m_screen->MessageBox(), m_told);
                if (done && done())
                    return true;
            }
            return false;
        }
        // The frames of a fault kept for 15 s: `ask` failed three times in a
        // row or more, the member was told once and `shown` does not hold;
        // then the fault is dropped and the frames bring `shown` with no
        // click and no further box.
        ::testing::AssertionResult ToldOnceThenShown(const RequestChain& ask, const std::function<bool()>& shown) const
        {
            m_told = 0;
            (*this)(kFailingFrames);
            if (ask.FailuresInRow() < 3)
                return ::testing::AssertionFailure() << ask.FailuresInRow() << " failures in a row in 15 s";
            if (m_told != 1)
                return ::testing::AssertionFailure() << "told " << m_told << " times while failing";
            if (shown())
                return ::testing::AssertionFailure() << "shown while failing";
            if (!m_demo.ClearFaults())
                return ::testing::AssertionFailure() << "the demo kept its fault";
            if (!(*this)(kRecoveringFrames, shown))
                return ::testing::AssertionFailure() << "never shown once the fault was gone";
            (*this)(kSettleFrames);
            if (m_told != 1)
                return ::testing::AssertionFailure() << "told " << m_told << " times";
            return ::testing::AssertionSuccess();
        }

    private:
        ScreenDemo& m_demo;
        UI* m_screen;
        int& m_told;
        std::function<void()> m_frame;
    };
    // After one reply armed to fail: the box that tells of it comes (its
    // text naming `code`), its 確定 is pressed, and `screen` runs on until
    // `filled` with no click, each further box closed and counted. Fails
    // with what was missing, or when the member was told more than once.
    // The box leaves its screen active, which then takes the replies before
    // the recorder: `filled` reads what the screen shows.
    ::testing::AssertionResult ToldOnceThenFilled(UI* screen, const std::function<bool()>& filled,
                                                  const std::string& code = "500")
    {
        MessageBoxUI* box = nullptr;
        if (!RunUntil(screen, [&] {
                box = screen->MessageBox();
                return box && box->IsVisible();
            }))
            return ::testing::AssertionFailure() << "no box told of the failure";
        if (box->Request().text.find(code) == std::string::npos)
            return ::testing::AssertionFailure() << "the box says " << box->Request().text;
        int boxes = 0;
        CloseCounted(box, boxes);
        if (!RunUntil(screen, [&] {
                CloseCounted(box, boxes);
                return filled();
            }))
            return ::testing::AssertionFailure() << "the screen never filled after the box";
        Settle(screen);
        CloseCounted(box, boxes);
        if (boxes != 1)
            return ::testing::AssertionFailure() << "told " << boxes << " times";
        return ::testing::AssertionSuccess();
    }
    // While `path` answers HTTP 500, `screen` asks again by itself and its
    // member is told once: `failures` failed replies (`reply` messages with
    // 500) come, each wait at least half as long again as the one before
    // (the backoff doubles); then the fault goes and `screen` runs on until
    // `filled` with no click.
    ::testing::AssertionResult ToldOnceWhileFailingThenFilled(UI* screen, const std::string& path, int32_t reply,
                                                              int failures, const std::function<bool()>& filled)
    {
        if (!KeepFault(path, "status500"))
            return ::testing::AssertionFailure() << "the demo took no fault for " << path;
        Clear();
        int boxes = 0;
        int seen = 0;
        int frames = 0;
        std::vector<int> failedAt;
        const auto closeBoxes = [&] {
            if (MessageBoxUI* box = screen->MessageBox())
                CloseCounted(box, boxes);
        };
        if (!RunUntil(screen, [&] {
                ++frames;
                closeBoxes();
                for (; size_t(seen) < Messages().size(); ++seen) {
                    const Seen& s = Messages()[size_t(seen)];
                    if (s.id == reply && s.p1 == 500)
                        failedAt.push_back(frames);
                }
                return int(failedAt.size()) >= failures;
            }))
            return ::testing::AssertionFailure() << failedAt.size() << " failed replies came";
        Settle(screen);
        closeBoxes();
        if (boxes != 1)
            return ::testing::AssertionFailure() << "told " << boxes << " times of " << failures << " failures";
        for (size_t i = 2; i < failedAt.size(); ++i)
            if (2 * (failedAt[i] - failedAt[i - 1]) < 3 * (failedAt[i - 1] - failedAt[i - 2]))
                return ::testing::AssertionFailure() << "asked again after " << failedAt[i] - failedAt[i - 1]
                                                     << " frames, as soon as before";
        if (!ClearFaults())
            return ::testing::AssertionFailure() << "the demo kept its fault";
        if (!RunUntil(screen, [&] {
                closeBoxes();
                return filled();
            }))
            return ::testing::AssertionFailure() << "the screen never filled once the fault was gone";
        Settle(screen);
        closeBoxes();
        if (boxes != 1)
            return ::testing::AssertionFailure() << "told " << boxes << " times";
        return ::testing::AssertionSuccess();
    }
    // The bars a chart built from replies of rows cut short ("shortrows": the
    // first row whole, the others cut to their first cell): some, fewer than
    // the `before` it had, each a whole row's, with its date and a price.
    template<typename Bar>
    static void ExpectOnlyWholeRowBars(const std::vector<Bar>& bars, size_t before)
    {
        ASSERT_FALSE(bars.empty());
        EXPECT_LT(bars.size(), before);
        for (const Bar& bar : bars)
            EXPECT_TRUE(!bar.dateKey.empty() && bar.close > 0) << bar.dateKey << " " << bar.close;
    }

    // The member's watch-list groups downloaded; the reply's result code.
    int64_t DownloadGroups()
    {
        return Ask([&] { return center->DownloadWatchlistGroups("t", false); }, GameCenter::kDownloadGroupsMessage);
    }
    // The reply of the upload a screen sent, handed to `screen`; its result
    // code, or -1 when no reply came.
    int64_t AnswerUpload(UI* screen)
    {
        if (!PumpUntilMessage(GameCenter::kUploadGroupsMessage))
            return -1;
        const int64_t result = Find(GameCenter::kUploadGroupsMessage)->p1;
        UIMessage reply { GameCenter::kUploadGroupsMessage, result, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(reply, handled);
        EXPECT_TRUE(handled);
        return result;
    }

    Options demo;
    GLTestContext* ctx { nullptr };
    std::unique_ptr<glesDisplay> display;
    std::string documents;
    std::unique_ptr<Profile> profile;

private:
    size_t m_forwarded { 0 };
};

// The same for screens that read the main frame's data center.
class FrameScreenDemo : public ScreenDemo {
protected:
    void AttachCenter() override
    {
        GetRealtimeStockStore().Clear();
        MainFrameUI::SetDataCenter(center.get());
    }
    void DetachCenter() override
    {
        MainFrameUI::SetDataCenter(nullptr);
        GetRealtimeStockStore().Clear();
    }
    // The bond table as the main frame fills it from the start-up list (the
    // table's columns registered first, as LoadMediaBondTable does); the
    // list's result code.
    int64_t FillBondTableFromTheStartUpList()
    {
        ConvertibleBondPreset::Table().Clear();
        const int64_t result = Ask([&] { return center->RequestStartupData10037b("t", false); },
                                   MainFrameUI::MsgConvertibleBonds);
        for (const RefPtr<ConvertibleBondPreset>& bond : BondPresetsOf(*center)) {
            auto* copy = new ConvertibleBondPreset();
            copy->CopyFrom(*bond);
            ConvertibleBondPreset::Table().Add(copy);
        }
        return result;
    }
};
