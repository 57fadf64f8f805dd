#include "engine/codecs/Sha256.h"
#include "engine/core/BuildInfo.h"
#include "platform/linux/AppNotificationImp.h"
#include "platform/linux/ImageFileDialogImp.h"
#include "platform/linux/InternetStateImp.h"
#include "platform/linux/TextClipboardImp.h"
#include "graphics/display/JPEGCodec.h"
#include "graphics/display/PNGCodec.h"
#include "support/PrivateNamespaces.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <filesystem>
#include <regex>

namespace {

std::vector<std::string> g_results;

void Remember(const std::string& path)
{
    g_results.push_back(path);
}

// Runs the dialog to its end.
void WaitDialog(ImageFileDialogImp& dialog)
{
    for (int i = 0; i < 500 && dialog.Poll(); ++i)
        usleep(10000);
}

} // namespace

TEST(AppNotificationTest, TheDeviceIdIsAStableApplicationOwnHashOfTheMachineId)
{
    TempDir folder;
    AppNotificationImp notification;
    notification.machineIdPath = folder.Write("machine-id", "0123456789abcdef0123456789abcdef\n");
    std::string id;
    ASSERT_TRUE(notification.GetPlatformUuid(id));
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"))) << id;
    EXPECT_EQ(id, AppNotificationImp::DeviceIdFor("0123456789abcdef0123456789abcdef"));
    EXPECT_NE(id, AppNotificationImp::DeviceIdFor("0123456789abcdef0123456789abcdee"));
    // Not the machine id itself, nor its plain hash.
    std::string plain = Sha256Hex("0123456789abcdef0123456789abcdef").substr(0, 8);
    for (char& c : plain)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(id.substr(0, 8), plain);
    EXPECT_EQ(id.find("01234567"), std::string::npos);

    notification.machineIdPath = folder / "missing";
    std::string none = "kept?";
    EXPECT_FALSE(notification.GetPlatformUuid(none));
    EXPECT_TRUE(none.empty());

    std::string version;
    EXPECT_TRUE(notification.GetAppVersionText(version));
    EXPECT_EQ(version, std::string(GetAppVersion()) + GetAppVersionSuffix());
    std::string os;
    EXPECT_TRUE(notification.GetOsVersion(os));
    EXPECT_FALSE(os.empty());
}

TEST(InternetStateTest, NothingIsReachableBeforeTheMonitorStarts)
{
    InternetStateImp state;
    EXPECT_FALSE(state.IsReachable());
    EXPECT_FALSE(state.IsReachableViaWiFi());
    state.Start();
    EXPECT_EQ(state.IsReachable(), state.CurrentStatus() == InternetStateImp::kReachable);
}

// What a child in a network of its own (the loopback, up, and no other
// interface or route) finds reachable: 0 when every answer is right.
int ReachabilityWithoutANetwork()
{
    int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq loopback {};
    std::strncpy(loopback.ifr_name, "lo", IFNAMSIZ - 1);
    if (control < 0 || ioctl(control, SIOCGIFFLAGS, &loopback) != 0)
        return 50;
    loopback.ifr_flags = static_cast<short>(loopback.ifr_flags | IFF_UP);
    if (ioctl(control, SIOCSIFFLAGS, &loopback) != 0)
        return 51;
    close(control);
    struct Case {
        std::vector<std::string> urls;
        bool reachable;
    } cases[] = {
        { { "http://127.0.0.1:8080/nydra2-api/", "ws://127.0.0.1:8080/nydra2-realtime/portfolio/websocket" }, true },
        { { "https://LOCALHOST./api/" }, true },
        { { "http://[::1]:8080/" }, true },
        { { "http://192.0.2.55/api/" }, false },
        { { "https://api.example.net/" }, false },
        { { "https://api.example.net/", "http://127.0.0.1:8080/" }, true },
    };
    InternetStateImp state;
    state.Start();
    int index = 1;
    for (const Case& c : cases) {
        state.SetServiceUrls(c.urls);
        if (state.IsReachable() != c.reachable)
            return index;
        ++index;
    }
    return 0;
}

// Services on this machine answer without any network: no default route
// makes them unreachable.
TEST(InternetStateTest, ReachabilityFollowsTheServiceHosts)
{
    const int result = RunInPrivateNamespaces(CLONE_NEWNET, ReachabilityWithoutANetwork);
    if (result == kNoPrivateNamespaces)
        GTEST_SKIP() << "the system gives no user and network namespaces";
    EXPECT_EQ(result, 0) << "the case (from 1) judged wrong, or 50/51: the loopback did not come up";

    InternetStateImp here;
    here.Start();
    here.SetServiceUrls({ "http://127.0.0.1:8080/" });
    EXPECT_TRUE(here.IsReachable());
}

TEST(ImageFileDialogTest, WithoutADialogThePictureGoesIntoTheDocumentsFolder)
{
    TempDir documents;
    ImageFileDialogImp dialog;
    dialog.dialogProgram = "";
    dialog.documentsFolder = documents.Path();
    g_results.clear();
    dialog.Show("SaveFileTo");
    EXPECT_TRUE(g_results.empty()) << "no callback set";
    SetPlatformCallback(&dialog, Remember);
    dialog.Show("SaveFileTo");
    ASSERT_EQ(g_results.size(), 1u);
    EXPECT_EQ(std::filesystem::path(g_results[0]).parent_path(), std::filesystem::path(documents.Path()));
    EXPECT_EQ(std::filesystem::path(g_results[0]).extension(), ".png");
}

TEST(ImageFileDialogTest, TheDialogsAnswerComesBackAsAnImagePathAndACancelAsNothing)
{
    TempDir bin;
    const std::string script = bin.Write("fake-dialog", "#!/bin/sh\n"
                                                         "[ -f \"$(dirname \"$0\")/cancel\" ] && exit 1\n"
                                                         "echo '/tmp/my chart'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.Path() + ":" + oldPath).c_str(), 1);
    const bool hadDisplay = std::getenv("DISPLAY") != nullptr;
    if (!hadDisplay)
        setenv("DISPLAY", ":0", 1);

    ImageFileDialogImp dialog;
    dialog.dialogProgram = "fake-dialog";
    SetPlatformCallback(&dialog, Remember);
    g_results.clear();
    dialog.Show("SaveFileTo");
    WaitDialog(dialog);
    EXPECT_EQ(g_results, (std::vector<std::string> { "/tmp/my chart.png" }));
    bin.Write("cancel", "");
    dialog.Show("SaveFileTo");
    WaitDialog(dialog);
    EXPECT_EQ(g_results.size(), 1u);

    setenv("PATH", oldPath.c_str(), 1);
    if (!hadDisplay)
        unsetenv("DISPLAY");
    EXPECT_EQ(ImageFileDialogImp::WithImageExtension("a.JPG"), "a.JPG");
    EXPECT_EQ(ImageFileDialogImp::WithImageExtension("a.gif"), "a.gif.png");
}

// A picture put on the clipboard comes back as "clipboard_tmp.jpg" in the
// caches folder with the same size; a file that is no picture is refused.
TEST(TextClipboardTest, APictureRoundTripsThroughTheDesktopClipboardAsJpeg)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under Xvfb (scripts/test starts one)";
    TempDir folder;
    setenv("XDG_CACHE_HOME", folder.Path().c_str(), 1);
    auto clipboard = TextClipboardImp::Create();
    const int width = 40, height = 30;
    std::vector<uint8_t> pixels(size_t(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 7);
    const std::string picture = folder / "picture.png";
    ASSERT_TRUE(SavePNGFile(picture, width, height, 3, width * 3, pixels.data(), false));
    ASSERT_TRUE(clipboard->SetImage(picture.c_str()));

    std::string path;
    ASSERT_TRUE(clipboard->GetImage(path));
    EXPECT_EQ(std::filesystem::path(path).filename(), TextClipboardImp::kImageFileName);
    EXPECT_EQ(std::filesystem::path(path).parent_path().parent_path(), std::filesystem::path(folder.Path()));
    int w = 0, h = 0, bytesPerPixel = 0, rowBytes = 0, orientation = 0;
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(LoadJPEGFile(path, w, h, bytesPerPixel, rowBytes, false, decoded, false, orientation));
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);

    folder.Write("note.png", "not a picture");
    EXPECT_FALSE(clipboard->SetImage((folder / "note.png").c_str()));
    // Without the tool there are no pictures, and nothing breaks.
    const std::string searchPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent", 1);
    std::string again;
    EXPECT_FALSE(clipboard->GetImage(again));
    EXPECT_FALSE(clipboard->SetImage(picture.c_str()));
    setenv("PATH", searchPath.c_str(), 1);
    unsetenv("XDG_CACHE_HOME");
}
