#include "platform/linux/wiring/FrameWiring.h"
#include "platform/linux/StateReport.h"
#include "screens/account/EditPhotoUI.h"
#include "screens/frame/MainFrameUI.h"
#include "support/TempDir.h"
#include "ui/TextDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {

// An xdg-open first on PATH that appends each address it is given to a file,
// for as long as it lives.
class RecordingOpener {
public:
    RecordingOpener()
    {
        const char* path = std::getenv("PATH");
        m_path = path ? path : "";
        const std::string script = m_folder.Write(
            "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + (m_folder / "opened") + "'\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("PATH", (m_folder.Path() + ":" + m_path).c_str(), 1);
    }
    ~RecordingOpener() { setenv("PATH", m_path.c_str(), 1); }

    // The addresses opened, sorted (the openers run side by side), once
    // `count` have arrived or five seconds have passed.
    std::vector<std::string> Opened(size_t count) const
    {
        std::vector<std::string> lines;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            lines.clear();
            std::istringstream text(TempDir::Read(m_folder / "opened"));
            for (std::string line; std::getline(text, line);)
                lines.push_back(line);
            if (lines.size() >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < end);
        std::sort(lines.begin(), lines.end());
        return lines;
    }

private:
    TempDir m_folder;
    std::string m_path;
};

} // namespace

// Screens and the text dialogs reach the browser through the frame's hooks,
// which hand it web addresses only; without a window there is no web view.
TEST(FrameWiringTest, ScreensAndDialogLinksOpenOnlyWebAddressesInTheBrowser)
{
    RecordingOpener opener;
    EXPECT_FALSE(OpenInSystemBrowser("https://example.test/"));
    EXPECT_FALSE(OpenTextDialogLink("https://example.test/"));
    EXPECT_EQ(GetWebViewDialog(), nullptr);

    InstallFrameHooks();
    for (const char* refused : { "mailto:member@example.test", "file:///etc/passwd", "javascript:alert(1)",
                                 "ftp://example.test/", "-https://example.test/", "https://", "https:///path",
                                 "https://user@example.test/", "https://example.test/\nx", "" })
        EXPECT_FALSE(OpenInSystemBrowser(refused)) << refused;
    EXPECT_TRUE(OpenInSystemBrowser("HTTPS://example.test/report?id=7&kind=pdf"));
    EXPECT_TRUE(OpenTextDialogLink("http://example.test/terms"));
    EXPECT_TRUE(OpenTextDialogLink("mailto:member@example.test")); // handed over, not opened
    EXPECT_EQ(opener.Opened(2),
              (std::vector<std::string> { "HTTPS://example.test/report?id=7&kind=pdf", "http://example.test/terms" }));
    EXPECT_EQ(GetWebViewDialog(), nullptr);
    // The frame's search button needs the watch-list's search, which only the shell can hand it.
    EXPECT_TRUE(GetFrameHooks().makeStockSearch);

    GetFrameHooks() = FrameHooks();
    GetStateReportHooks() = StateReportHooks();
    EditPhotoUI::GetHooks() = EditPhotoUI::Hooks();
    SetTextDialogLinkOpener(nullptr);
}
