#include "engine/files/iosFileSystem.h"
#include "engine/settings/ServiceSettings.h"
#include "engine/tables/StringPreset.h"
#include "net/FBFriendFetcher.h"
#include "net/HTTPConnection.h"
#include "net/PeerProcess.h"
#include "platform/linux/FBSignInView.h"
#include "platform/linux/VideoPlayDialogImp.h"
#include "platform/linux/WebViewDialogImp.h"
#include "platform/linux/WebViewHelper.h"
#include "platform/linux/WebViewProtocol.h"
#include "support/MediaTables.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Pumps the helpers as the frame loop does until `done` or the deadline.
bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = 30s)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        WebViewHelper::PumpAll();
        if (done())
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

void PumpFor(std::chrono::milliseconds span)
{
    auto end = std::chrono::steady_clock::now() + span;
    PumpUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

std::vector<std::string> g_hookSeen;
// Refuses second.html and mail links (an allowed mail link would replace the
// page with the engine's error page).
void RefuseSecond(const char* url, bool* allow)
{
    g_hookSeen.push_back(url);
    std::string text = url;
    if (text.find("second") != std::string::npos || text.rfind("mailto:", 0) == 0)
        *allow = false;
}

struct Recorder : WebViewHelper::Listener {
    void OnScriptText(const std::string& text) override { texts.push_back(text); }
    void OnScriptJson(const std::string& json) override { jsons.push_back(json); }
    void OnClosed(bool failed) override { closed = failed ? 2 : 1; }
    std::vector<std::string> texts, jsons;
    int closed { 0 };
};

class NoNetwork : public HTTPConnection {};

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under Xvfb (scripts/test, or xvfb-run -a)";
        ASSERT_TRUE(peer.Ready());
        origin = "http://127.0.0.1:" + std::to_string(peer.Port("http"));
        WriteSettings("15");
        iosFileSystem::Init(dir.Path(), dir.Path() + "/media/", false);
        WebViewHelper::SetProgramPath(VC_WEBVIEW_HELPER);
        // Xvfb has no GPU: WebKitGTK draws in software.
        WebViewHelper::SetExtraEnvironment({ "LIBGL_ALWAYS_SOFTWARE=1", "WEBKIT_DISABLE_COMPOSITING_MODE=1" });
        WebViewDialogImp::SetBrowserLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        g_hookSeen.clear();
    }
    void TearDown() override
    {
        FBFriendFetcher::Destroy();
        FBFriendFetcher::SetConnection(nullptr);
        WebViewDialogImp::SetBrowserLauncher(nullptr);
        EXPECT_TRUE(PumpUntil([] { return WebViewHelper::PendingProcesses() == 0; }, 10s)) << "helpers left behind";
    }
    void WriteSettings(const std::string& timeoutSeconds)
    {
        ServiceSettings::Load(dir.Write("settings.xml", "<Settings><SignInPageBase>" + origin +
                                                            "/upload/test/</SignInPageBase><WebViewTimeoutSeconds>" +
                                                            timeoutSeconds + "</WebViewTimeoutSeconds></Settings>"));
    }
    std::unique_ptr<WebViewHelper> StartSignInHelper(Recorder& recorder)
    {
        WebViewHelper::Options options;
        options.signIn = true;
        options.allowedOrigins = { origin };
        return WebViewHelper::Start(options, &recorder);
    }

    static PeerProcess peer;
    TempDir dir;
    std::string origin;
    std::vector<std::vector<std::string>> launched;
};

PeerProcess WebViewTest::peer(VC_PAGE_PEER, 10000);

TEST_F(WebViewTest, DialogReportsNavigationsAndTheUrlHookDecides)
{
    auto dialog = RefPtr<WebViewDialogImp>::Adopt(WebViewDialogImp::New());
    dialog->SetUrlHook(RefuseSecond);
    ASSERT_TRUE(dialog->OpenURL(origin + "/jump.html", true));
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Committed().empty() && dialog->Committed().back().find("third") != std::string::npos; }))
        << "the page never reached third.html";

    // The mail link was refused without asking; the hook saw full addresses
    // (query included) and its refusal kept the page from second.html.
    std::vector<std::string> expected { origin + "/jump.html", origin + "/second.html?q=1", origin + "/third.html" };
    EXPECT_EQ(g_hookSeen, expected);
    EXPECT_EQ(dialog->Committed(), (std::vector<std::string> { origin + "/jump.html", origin + "/third.html" }));
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(dialog->Hide());
    EXPECT_FALSE(dialog->Hide());
}

TEST_F(WebViewTest, HtmlTextHasAnOpaqueOriginAndOffersEveryAddressToTheHook)
{
    auto dialog = RefPtr<WebViewDialogImp>::Adopt(WebViewDialogImp::New());
    dialog->SetUrlHook(RefuseSecond);
    // The page reports its own origin through a navigation the hook sees.
    ASSERT_TRUE(dialog->OpenHTML("<a id=m href='mailto:a@example.test'>m</a><script>"
                                 "document.getElementById('m').click();"
                                 "setTimeout(function () { location.href = '" + origin +
                                     "/third.html?origin=' + encodeURIComponent(window.origin) + '&href=' + "
                                     "encodeURIComponent(location.href); }, 300);</script>",
                                 false));
    ASSERT_TRUE(PumpUntil([&] { return !g_hookSeen.empty() && g_hookSeen.back().find("third") != std::string::npos; }))
        << ::testing::PrintToString(g_hookSeen);
    EXPECT_NE(std::find(g_hookSeen.begin(), g_hookSeen.end(), "mailto:a@example.test"), g_hookSeen.end())
        << "inside an HTML text a mail link goes to the hook";
    EXPECT_NE(g_hookSeen.back().find("origin=null&href=about%3Ablank"), std::string::npos) << g_hookSeen.back();
    for (const std::string& url : g_hookSeen)
        EXPECT_EQ(url.rfind("file:", 0), std::string::npos) << url;
}

TEST_F(WebViewTest, EveryShowStartsWithoutCookies)
{
    auto dialog = RefPtr<WebViewDialogImp>::Adopt(WebViewDialogImp::New());
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        ASSERT_TRUE(dialog->OpenURL(origin + "/cookie.html", true));
        ASSERT_TRUE(PumpUntil([&] { return !dialog->Committed().empty() && dialog->Committed().back().find("third") != std::string::npos; }));
        EXPECT_EQ(dialog->Committed().back(), origin + "/third.html?before=&after=seen%3D1");
        dialog->Hide();
    }
}

TEST_F(WebViewTest, SignInPageDeliversItsTokenToTheFetcher)
{
    NoNetwork network;
    FBFriendFetcher::SetConnection(&network);
    auto* fetcher = static_cast<FBFriendFetcherImp*>(FBFriendFetcher::Get("facebook"));
    ASSERT_NE(fetcher, nullptr);
    FBSignInView view(fetcher);
    fetcher->SignIn();
    ASSERT_TRUE(view.Shown());
    ASSERT_TRUE(PumpUntil([&] { return fetcher->GetState() != FBFriendFetcher::SignedOut; }));
    EXPECT_EQ(fetcher->GetState(), FBFriendFetcher::TokenReceived);
    EXPECT_TRUE(fetcher->IsFetchingMe()) << "the profile query starts with the token";
    EXPECT_FALSE(view.Shown()) << "the page closes after its message";
}

TEST_F(WebViewTest, SignInTakesMessagesOnlyFromTheSignInOrigins)
{
    struct Case {
        const char* what;
        bool html;
        std::string content;
    };
    const Case cases[] = {
        { "a frame of another origin", false, origin + "/upload/test/framed.html" },
        { "the page leaving for another origin", false, origin + "/upload/test/leave.html" },
        { "an HTML text (opaque origin)", true,
          "<script>window.webkit.messageHandlers.login.postMessage({accessToken: 'tok-from-html'});"
          "setTimeout(function () { location.href = '" + origin + "/upload/test/marker.html'; }, 500);</script>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder recorder;
        auto helper = StartSignInHelper(recorder);
        ASSERT_TRUE(helper);
        if (c.html)
            helper->LoadHTML(c.content);
        else
            helper->LoadURL(c.content);
        ASSERT_TRUE(PumpUntil([&] { return !recorder.texts.empty() || recorder.closed; }));
        EXPECT_EQ(recorder.texts, std::vector<std::string> { "marker" });
        EXPECT_TRUE(recorder.jsons.empty()) << recorder.jsons.front();
        WebViewHelper::Retire(std::move(helper));
    }
}

TEST_F(WebViewTest, SignInTextMessageSetsItsStateInAnyCase)
{
    NoNetwork network;
    FBFriendFetcher::SetConnection(&network);
    // The other kind's page posts "Cancel".
    auto* fetcher = static_cast<FBFriendFetcherImp*>(FBFriendFetcher::Get("google"));
    ASSERT_NE(fetcher, nullptr);
    FBSignInView view(fetcher);
    fetcher->SignIn();
    ASSERT_TRUE(PumpUntil([&] { return fetcher->GetState() != FBFriendFetcher::SignedOut; }));
    EXPECT_EQ(fetcher->GetState(), FBFriendFetcher::SignInCancelled);
    EXPECT_FALSE(view.Shown());
}

// The sign-in page's message with its token and every member it carries is
// taken; one with two hundred thousand empty arrays beside its token is
// refused: the page closes and no token is taken from it.
TEST_F(WebViewTest, ASignInMessageWithAllItsMembersIsTakenAndAFloodIsRefused)
{
    NoNetwork network;
    FBFriendFetcher::SetConnection(&network);
    const struct {
        const char* base;
        FBFriendFetcher::State state;
    } cases[] = { { "/upload/flood/", FBFriendFetcher::SignedOut }, { "/upload/full/", FBFriendFetcher::TokenReceived } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        // A loaded machine may take a while to build and send the flood (over
        // half a minute on two busy cores): neither the page's time limit nor
        // the wait here may end first (the first a failure, not a refusal).
        ServiceSettings::Load(dir.Write("settings.xml", "<Settings><SignInPageBase>" + origin + c.base +
                                                            "</SignInPageBase><WebViewTimeoutSeconds>60"
                                                            "</WebViewTimeoutSeconds></Settings>"));
        auto* fetcher = static_cast<FBFriendFetcherImp*>(FBFriendFetcher::Get("facebook"));
        ASSERT_NE(fetcher, nullptr);
        {
            FBSignInView view(fetcher);
            fetcher->SignIn();
            ASSERT_TRUE(view.Shown());
            ASSERT_TRUE(PumpUntil([&] { return !view.Shown(); }, 120s)) << "the page closes after its message";
            EXPECT_EQ(fetcher->GetState(), c.state);
        }
        FBFriendFetcher::Destroy();
    }
}

TEST_F(WebViewTest, AHelperThatDiesOrHangsClosesThePageAndReportsFailure)
{
    for (int signal : { SIGKILL, SIGSTOP }) {
        SCOPED_TRACE(signal == SIGKILL ? "killed" : "stopped");
        WriteSettings("15"); // a loaded machine may take a while to start the engine
        auto dialog = RefPtr<WebViewDialogImp>::Adopt(WebViewDialogImp::New());
        ASSERT_TRUE(dialog->OpenURL(origin + "/page.html", true));
        ASSERT_TRUE(PumpUntil([&] { return !dialog->Committed().empty(); }));
        WriteSettings("3");
        // Idle past the time-out, a live helper answers the pings.
        PumpFor(4000ms);
        ASSERT_FALSE(dialog->PageFailed());
        ASSERT_GT(dialog->HelperPid(), 0);

        kill(dialog->HelperPid(), signal);
        auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(PumpUntil([&] { return dialog->PageFailed(); }, 20s));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        EXPECT_EQ(dialog->HelperPid(), -1) << "the page is closed";
        EXPECT_TRUE(dialog->Hide()) << "held until hidden, as a closed window is";
    }
}

TEST_F(WebViewTest, ASignInPageWhoseHelperDiesReportsFailure)
{
    ServiceSettings::Load(dir.Write("settings.xml", "<Settings><SignInPageBase>" + origin +
                                                        "/quiet/</SignInPageBase></Settings>"));
    NoNetwork network;
    FBFriendFetcher::SetConnection(&network);
    auto* fetcher = static_cast<FBFriendFetcherImp*>(FBFriendFetcher::Get("facebook"));
    FBSignInView view(fetcher);
    fetcher->SignIn();
    ASSERT_GT(view.HelperPid(), 0);
    PumpFor(3000ms);
    ASSERT_EQ(fetcher->GetState(), FBFriendFetcher::SignedOut) << "the quiet page posts nothing";
    kill(view.HelperPid(), SIGKILL);
    ASSERT_TRUE(PumpUntil([&] { return fetcher->GetState() != FBFriendFetcher::SignedOut; }, 10s));
    EXPECT_EQ(fetcher->GetState(), FBFriendFetcher::SignInFailed);
    EXPECT_FALSE(view.Shown());
}

TEST_F(WebViewTest, WithoutTheHelperPagesFailAndOnlyTheBrowserOpensAddresses)
{
    WebViewHelper::SetProgramPath(dir / "no-such-helper");
    auto dialog = RefPtr<WebViewDialogImp>::Adopt(WebViewDialogImp::New());
    // A failure the screens see, so they show their own fallback; the
    // dialog opens no browser of its own.
    EXPECT_FALSE(dialog->OpenURL(origin + "/page.html?x=1", false));
    EXPECT_FALSE(dialog->OpenURL("file:///etc/passwd", false));
    EXPECT_FALSE(dialog->OpenHTML("<p>text</p>", false)) << "a text has no address to hand over";
    EXPECT_TRUE(dialog->OpenInBrowser("HTTPS://example.test/a"));
    EXPECT_FALSE(dialog->OpenInBrowser("javascript:alert(1)"));
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>> { { "xdg-open", "HTTPS://example.test/a" } }));
    EXPECT_FALSE(dialog->OpenWithBody(origin, "body", "", ""));

    NoNetwork network;
    FBFriendFetcher::SetConnection(&network);
    auto* fetcher = static_cast<FBFriendFetcherImp*>(FBFriendFetcher::Get("facebook"));
    FBSignInView view(fetcher);
    fetcher->SignIn();
    EXPECT_EQ(fetcher->GetState(), FBFriendFetcher::SignInFailed) << "reported at once, not left waiting";
    EXPECT_FALSE(view.Shown());
}

// A video opens its player page, with the source behind "?", in the web
// view; without a player page nothing opens. Close hides the page.
TEST_F(WebViewTest, AVideoPlaysInItsPlayerPageInTheWebView)
{
    auto dialog = RefPtr<WebViewDialogImp>::Adopt(WebViewDialogImp::New());
    VideoPlayDialogImp& player = VideoPlayDialogImp::Instance();
    player.webView = [&] { return static_cast<WebViewDialog*>(dialog.Get()); };
    ServiceSettings::Load(dir.Write("settings.xml", "<Settings></Settings>"));
    player.Play("https://media.example.test/clip.mp4", 0);
    EXPECT_FALSE(dialog->HoldsPage()) << "no player page set: nothing opens";

    ServiceSettings::Load(dir.Write("settings.xml", "<Settings><VideoPlayerPage>" + origin +
                                                        "/page.html</VideoPlayerPage><HlsPlayerPage>" + origin +
                                                        "/second.html</HlsPlayerPage></Settings>"));
    player.PlayItem("https://media.example.test/clip.mp4");
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Committed().empty(); }));
    EXPECT_EQ(dialog->Committed().back(), origin + "/page.html?https://media.example.test/clip.mp4");
    player.Play("https://media.example.test/live.m3u8", 0);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Committed().empty(); }));
    EXPECT_EQ(dialog->Committed().back(), origin + "/second.html?https://media.example.test/live.m3u8");
    player.Close();
    EXPECT_FALSE(dialog->HoldsPage());
    player.webView = nullptr;
}

// A service's answer to an address it cannot serve (404 with the body
// {"message": "not found"}), JSON data at 200 and a 500 page are not shown
// as they came: the page shows the client's own message for that failure.
TEST_F(WebViewTest, AnErrorOrDataReplyShowsTheClientsMessageNotTheBody)
{
    iosFileSystem::Init(dir.Path(), VC_MEDIA_DIR, true);
    ASSERT_TRUE(LoadMediaStringTable());
    SetTextLanguage(1);
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        { "/missing.mp4", "查無資料（HTTP 404）。" },
        { "/data.json", "伺服器回應無法解讀。" },
        { "/broken.html", "伺服器錯誤（HTTP 500）。" },
    };
    auto dialog = RefPtr<WebViewDialogImp>::Adopt(WebViewDialogImp::New());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(dialog->OpenURL(origin + c.path, false));
        ASSERT_TRUE(PumpUntil([&] { return !dialog->Committed().empty(); }));
        EXPECT_EQ(dialog->Committed(), std::vector<std::string> { "about:blank" }) << "the reply's body was shown";
        EXPECT_EQ(dialog->RefusedReplyText(), c.message);
    }
    // A page is shown as it came, and the message goes with the next page.
    ASSERT_TRUE(dialog->OpenURL(origin + "/page.html", false));
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Committed().empty(); }));
    EXPECT_EQ(dialog->Committed().back(), origin + "/page.html");
    EXPECT_EQ(dialog->RefusedReplyText(), "");
    EXPECT_TRUE(dialog->Hide());
    StringPreset::Table().Clear();
}

// The helper's end of the pipe: a client line past the cap ends the helper
// (exit status 3) instead of filling its memory, and the client then reports
// the page failed.
TEST_F(WebViewTest, AnOverlongLineFromTheClientEndsTheHelper)
{
    signal(SIGPIPE, SIG_IGN); // the helper may end while a write is under way
    int toHelper[2], fromHelper[2];
    ASSERT_EQ(pipe2(toHelper, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(fromHelper, O_CLOEXEC), 0);
    std::vector<std::string> environment = WebViewHelper::CleanEnvironment();
    environment.insert(environment.end(), { "LIBGL_ALWAYS_SOFTWARE=1", "WEBKIT_DISABLE_COMPOSITING_MODE=1" });
    const pid_t pid = SpawnProgram({ VC_WEBVIEW_HELPER, "--window" }, environment, false, toHelper[0], fromHelper[1]);
    close(toHelper[0]);
    close(fromHelper[1]);
    ASSERT_GT(pid, 0);
    fcntl(toHelper[1], F_SETFL, O_NONBLOCK);
    const std::string chunk(1 << 16, 'a');
    size_t written = 0;
    int status = 0;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!ended && written < 4 * webview::kMaxLine && std::chrono::steady_clock::now() < deadline) {
        pollfd out { toHelper[1], POLLOUT, 0 };
        if (poll(&out, 1, 100) > 0 && (out.revents & POLLOUT)) {
            const ssize_t n = write(toHelper[1], chunk.data(), chunk.size());
            if (n > 0)
                written += size_t(n);
        }
        ended = waitpid(pid, &status, WNOHANG) == pid;
    }
    close(toHelper[1]);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    close(fromHelper[0]);
    ASSERT_TRUE(ended) << written << " bytes without a line feed taken";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == webview::kOverlongLineExit) << status;
    EXPECT_LE(written, webview::kMaxLine + (4u << 20));

    Recorder recorder;
    WebViewHelper::Options options;
    std::unique_ptr<WebViewHelper> helper = WebViewHelper::Start(options, &recorder);
    ASSERT_TRUE(helper);
    helper->LoadHTML(std::string(webview::kMaxLine + 1, 'p'));
    ASSERT_TRUE(PumpUntil([&] { return recorder.closed != 0; }));
    EXPECT_EQ(recorder.closed, 2) << "the page is reported failed";
    WebViewHelper::Retire(std::move(helper));
}

TEST(WebViewProtocol, ArgumentsSurviveTheLineFormat)
{
    for (const std::string text : { "", "plain", "a\nb\r\nc", "100%0A literal", "%", "%%25", "trailing %2" }) {
        std::string line = webview::Line("html", text);
        ASSERT_EQ(line.find('\n'), line.size() - 1) << "one line: " << text;
        std::string verb, argument;
        webview::Split(line.substr(0, line.size() - 1), verb, argument);
        EXPECT_EQ(verb, "html");
        EXPECT_EQ(argument, text);
    }
}

TEST(WebViewProtocol, OriginsAndLoggableAddresses)
{
    struct Case {
        const char* url;
        const char* origin;
    } cases[] = {
        { "http://127.0.0.1:8080/upload/test/a.html?x=1", "http://127.0.0.1:8080" },
        { "HTTPS://Sign.Example.test#frag", "https://sign.example.test" },
        { "https://sign.example.test?token=1", "https://sign.example.test" },
        { "https://sign.example.test@evil.test/", "" }, // user info hides the real host
        { "https://evil.test/https://sign.example.test", "https://evil.test" },
        { "javascript:alert(1)", "" },
        { "file:///etc/passwd", "" },
        { "about:blank", "" },
        { "https:///path", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(webview::OriginOf(c.url), c.origin) << c.url;
    EXPECT_EQ(webview::Loggable("https://a.test/p?access_token=secret#t"), "https://a.test/p");
    EXPECT_EQ(webview::Loggable("https://a.test/p#access_token=secret"), "https://a.test/p");
}

TEST(WebViewDialogImp, RectangleDefaultsToTheScreen)
{
    WebViewDialogImp::SetScreenSize(1000, 800);
    auto dialog = RefPtr<WebViewDialogImp>::Adopt(WebViewDialogImp::New());
    EXPECT_EQ(dialog->RefCount(), 1);
    EXPECT_EQ(dialog->X(), 120);
    EXPECT_EQ(dialog->Y(), 120);
    EXPECT_EQ(dialog->Width(), 700);
    EXPECT_EQ(dialog->Height(), 560);

    struct Case {
        int32_t width, height, wantWidth, wantHeight;
    } cases[] = { { 300, 200, 300, 200 }, { 0, 200, 1000, 200 }, { 300, -1, 300, 800 } };
    for (const Case& c : cases) {
        dialog->SetBounds(5, 6, c.width, c.height);
        EXPECT_EQ(dialog->X(), 5);
        EXPECT_EQ(dialog->Y(), 6);
        EXPECT_EQ(dialog->Width(), c.wantWidth);
        EXPECT_EQ(dialog->Height(), c.wantHeight);
    }
    EXPECT_FALSE(dialog->Hide()) << "nothing shown";
    WebViewDialogImp::SetScreenSize(0, 0);
}

// The helper's standard error goes to the client's log, where a sanitized
// build's end-of-run report reads as a fault of the program. Started as the
// client starts it (a clean environment, no suppressions file), shown and
// told to quit, it writes no report: what GTK and WebKit keep for the
// helper's life is left out by the helper itself.
TEST(WebViewHelperProgram, QuitsWithoutALeakReport)
{
    TempDir dir;
    const std::string err = dir.Path() + "/helper.err";
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    const std::string command = "(sleep 3; echo quit) | env -i PATH=/usr/bin:/bin HOME=" + dir.Path() +
                                " DISPLAY=" + display + " " + VC_WEBVIEW_HELPER +
                                " --bounds 0,0,200,200 >/dev/null 2>" + err;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(err);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << text.substr(0, 2000);
}

} // namespace
