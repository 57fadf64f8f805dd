// The program's children with real processes: every owner reaps only the
// pids it started, and the web-view pipe is capped. Fake tools on PATH stand
// in for xdg-open and the save dialog, a shell script for the helper.
#include "platform/linux/ChildProcess.h"
#include "platform/linux/ImageFileDialogImp.h"
#include "platform/linux/SystemOpen.h"
#include "platform/linux/WebViewHelper.h"
#include "platform/linux/WebViewProtocol.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

std::vector<std::string> g_saved;

void RememberSaved(const std::string& path)
{
    g_saved.push_back(path);
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Blocks until `pid` has ended, leaving it to be reaped by its owner.
void WaitEndedNotReaped(pid_t pid)
{
    siginfo_t info {};
    ASSERT_EQ(waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT), 0);
}

// A folder of fake desktop tools put first on PATH (and a display name, as
// the save dialog asks for one) for the test's lifetime.
struct FakeTools {
    FakeTools()
    {
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (bin.Path() + ":" + oldPath).c_str(), 1);
        hadDisplay = std::getenv("DISPLAY") != nullptr;
        if (!hadDisplay)
            setenv("DISPLAY", ":0", 1);
        Script("xdg-open", "exit 0\n");
    }
    ~FakeTools()
    {
        setenv("PATH", oldPath.c_str(), 1);
        if (!hadDisplay)
            unsetenv("DISPLAY");
    }
    std::string Script(const std::string& name, const std::string& body)
    {
        const std::string path = bin.Write(name, "#!/bin/sh\n" + body);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    pid_t ReadPid(const std::string& name)
    {
        std::string text;
        EXPECT_TRUE(WaitFor([&] {
            text = TempDir::Read(bin / name);
            return !text.empty() && text.back() == '\n';
        }));
        return pid_t(std::atoi(text.c_str()));
    }

    TempDir bin;
    std::string oldPath;
    bool hadDisplay { false };
};

struct Closing : WebViewHelper::Listener {
    void OnClosed(bool failed) override { closed = failed ? 2 : 1; }
    int closed { 0 };
};

} // namespace

// The save dialog ends before the system opener runs: the opener leaves the
// dialog's pid to the dialog, which still gets its answer.
TEST(ChildProcessTest, TheSystemOpenerLeavesTheDialogsChildToTheDialog)
{
    FakeTools tools;
    tools.Script("fake-dialog", "echo $$ > \"$(dirname \"$0\")/dialog.pid\"\necho '/tmp/my chart'\n");
    ImageFileDialogImp dialog;
    dialog.dialogProgram = "fake-dialog";
    SetPlatformCallback(&dialog, RememberSaved);
    g_saved.clear();
    dialog.Show("SaveFileTo");
    const pid_t pid = tools.ReadPid("dialog.pid");
    ASSERT_GT(pid, 0);
    WaitEndedNotReaped(pid);

    ASSERT_TRUE(OpenAddressWithSystem("https://example.test/page"));
    EXPECT_TRUE(WaitFor([&] { return !dialog.Poll(); })) << "the dialog never learns its child ended";
    EXPECT_EQ(g_saved, (std::vector<std::string> { "/tmp/my chart.png" }));
    EXPECT_TRUE(WaitFor([] { return ReapLaunchedChildren() == 0; })) << "the opener's own child is reaped";
}

// A helper whose pid the opener took would stay in the retired list for
// ever, its process group killed every two seconds; reaped by its own pid
// only, it leaves once it has ended. A pid reaped elsewhere is never
// signalled again.
TEST(ChildProcessTest, AHelperIsReapedByItsOwnerAndNeverSignalledOnceGone)
{
    FakeTools tools;
    WebViewHelper::SetProgramPath(tools.Script("fake-helper", "exit 0\n"));
    for (const bool reapedElsewhere : { false, true }) {
        SCOPED_TRACE(reapedElsewhere ? "reaped by someone else" : "the opener runs meanwhile");
        Closing listener;
        std::unique_ptr<WebViewHelper> helper = WebViewHelper::Start({}, &listener);
        ASSERT_TRUE(helper);
        const pid_t pid = helper->Pid();
        WaitEndedNotReaped(pid);
        if (reapedElsewhere)
            ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
        else
            ASSERT_TRUE(OpenAddressWithSystem("https://example.test/page"));
        WebViewHelper::Retire(std::move(helper));
        WebViewHelper::PumpAll();
        EXPECT_EQ(WebViewHelper::PendingProcesses(), 0u);
        EXPECT_EQ(ReapChild(pid), ChildState::Gone);
    }
    EXPECT_TRUE(WaitFor([] { return ReapLaunchedChildren() == 0; }));
    WebViewHelper::SetProgramPath("");
}

// A helper that stops reading: the queue stops at its cap, and the next pump
// reports the page failed and ends the helper.
TEST(ChildProcessTest, AHelperThatStopsReadingIsEndedPastTheQueueCap)
{
    FakeTools tools;
    WebViewHelper::SetProgramPath(tools.Script("deaf-helper", "echo ready\nexec sleep 60\n"));
    Closing listener;
    std::unique_ptr<WebViewHelper> helper = WebViewHelper::Start({}, &listener);
    ASSERT_TRUE(helper);
    const std::string page(webview::kMaxLine / 2, 'a');
    for (size_t sent = 0; sent <= webview::kMaxQueued; sent += page.size()) {
        helper->LoadHTML(page);
        WebViewHelper::PumpAll();
    }
    WebViewHelper::PumpAll();
    EXPECT_EQ(listener.closed, 2) << "the page is reported failed";
    EXPECT_FALSE(helper->Running());
    WebViewHelper::Retire(std::move(helper));
    EXPECT_TRUE(WaitFor([] {
        WebViewHelper::PumpAll();
        return WebViewHelper::PendingProcesses() == 0;
    })) << "the helper is ended";
    WebViewHelper::SetProgramPath("");
}

// Lines come whole however the pipe cuts them; a line past the cap
// overflows the buffer, which then takes nothing more.
TEST(ChildProcessTest, TheLineBufferKeepsWholeLinesUpToTheCap)
{
    webview::LineBuffer lines;
    std::string line;
    ASSERT_TRUE(lines.Append("pong\nnavi", 9));
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(line, "pong");
    EXPECT_FALSE(lines.Next(line));
    ASSERT_TRUE(lines.Append("gate 1 x\n\n", 10));
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(line, "navigate 1 x");
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(line, "");

    const std::string full(webview::kMaxLine, 'a');
    ASSERT_TRUE(lines.Append(full.data(), full.size()));
    ASSERT_TRUE(lines.Append("\n", 1));
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(line.size(), webview::kMaxLine);
    ASSERT_TRUE(lines.Append(full.data(), full.size() - 1));
    EXPECT_FALSE(lines.Append("bc\n", 3));
    EXPECT_TRUE(lines.Overflowed());
    EXPECT_FALSE(lines.Next(line));
    EXPECT_FALSE(lines.Append("x\n", 2));
}
