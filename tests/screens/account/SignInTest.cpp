#include "SignInFixture.h"

#include "engine/core/BuildInfo.h"
#include "engine/settings/PasswordStore.h"
#include "engine/settings/ServiceSettings.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "screens/account/AccountScreens.h"
#include "screens/account/LoginUI.h"
#include "screens/account/ReloginUI.h"
#include "screens/start/UpdateUI.h"
#include "engine/codecs/Sha256.h"
#include "net/PeerProcess.h"
#include "net/UpdateDownloader.h"
#include "ui/CMessageBoxUI.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <unistd.h>
#include <utility>

namespace {

// Stands in for the main frame: counts the frames created shown.
int g_frames = 0;
class FrameStandIn : public AppScreen {
public:
    FrameStandIn() : AppScreen("basepanel.xml", "MainFrameUI", false) { }
    std::string ClassName() const override { return "MainFrameUI"; }
    UI* New() const override { return new FrameStandIn(); }
    void OnShow(bool visible) override
    {
        if (visible)
            ++g_frames;
    }
};

struct LoginTest : SignInTest {
    LoginUI* login { nullptr };
    void SetUp() override
    {
        SignInTest::SetUp();
        if (HasFatalFailure())
            return;
        g_frames = 0;
        RegisterUIPrototype(std::make_unique<FrameStandIn>());
        RegisterAccountScreens();
    }
    void TearDown() override
    {
        ClearUIPrototypes();
        SignInTest::TearDown();
    }
    void Open()
    {
        login = new LoginUI();
        ASSERT_TRUE(login->Create(true));
        Frame(0);
    }
    VCEdit* Edit(const char* name) { return ControlAs<VCEdit>(login, name); }
    VisualComponent* Control(const char* name) { return ControlOf(login, name); }
    void Type(const std::string& account, const std::string& password)
    {
        Edit("PhoneEdit")->SetText(account);
        Edit("CodeEdit")->SetText(password);
    }
    // The sign-in screen's message box while it shows, else null.
    CMessageBoxUI* Box()
    {
        auto* box = dynamic_cast<CMessageBoxUI*>(login->MessageBox());
        return box && box->IsVisible() ? box : nullptr;
    }
};

TEST_F(LoginTest, SignInReachesTheMemberAndHandsOverToTheMainFrame)
{
    Open();
    // The whole version, as every other screen shows it.
    const std::string version = ControlAs<VCLabel>(login, "VersionLabel")->Caption;
    const std::string whole = std::string(GetAppVersion()) + GetAppVersionSuffix();
    EXPECT_EQ(version.substr(version.size() - std::min(version.size(), whole.size())), whole) << version;
    EXPECT_EQ(Edit("CodeEdit")->PasswordChar, "*");
    Type(DemoCenter::kAccount, DemoCenter::kPassword);
    EXPECT_NE(Edit("CodeEdit")->ShownText(), DemoCenter::kPassword); // masked
    EXPECT_TRUE(Control("ClearButton1")->Visible);
    Key(VKey::Return); // from the focused account edit to the password
    EXPECT_TRUE(Edit("CodeEdit")->Focused);
    Key(VKey::Return); // both filled: signs in
    ASSERT_TRUE(PumpUntil([&] { return center->memberState >= GameCenter::SignInComplete; }));
    EXPECT_EQ(profile->Account, DemoCenter::kAccount);
    EXPECT_EQ(profile->LastShowProduct, 2) << "a first start: the deployment's default product";
    EXPECT_EQ(center->edition, 2);
    ASSERT_TRUE(PumpUntil([&] { return g_frames == 1; })) << "member state " << center->memberState;
    // Released, and so out of the manager's list (and deleted by its update).
    EXPECT_FALSE(manager->Contains(login));
}

// The deployment's product is the one a first start signs in to; once the
// member has shown a product, the sign-in screen starts on that one.
TEST_F(LoginTest, AFirstStartSignsInToTheDeploymentsProductLaterOnesToTheProductShownLast)
{
    struct Restore {
        ~Restore() { PointServicesAt(DemoCenter::Origin()); }
    } restore;
    PointServicesAt(DemoCenter::Origin(), { { "SignInEdition", "5" } });
    for (const auto& [last, product] : { std::pair { -1, 5 }, std::pair { 1, 1 } }) {
        SCOPED_TRACE("last shown " + std::to_string(last));
        center->ResetSession();
        g_frames = 0;
        profile->LastShowProduct = last;
        Open();
        EXPECT_EQ(center->edition, product);
        EXPECT_EQ(ControlAs<VCLabel>(login, "NameLabel")->Caption,
                  ControlAs<VCListBox>(login, "SelectListBox")->Items[size_t(product)]);
        Type(DemoCenter::kAccount, DemoCenter::kPassword);
        Click(Control("ConfirmButton"));
        ASSERT_TRUE(PumpUntil([&] { return g_frames == 1; })) << "member state " << center->memberState;
        EXPECT_EQ(profile->LastShowProduct, product);
        EXPECT_EQ(center->edition, product);
        for (UI* ui : manager->Snapshot())
            if (ui && !ui->IsReleased())
                ui->Release();
        Frame(0);
    }
}

TEST_F(LoginTest, RefusedOrUnreachableSignInShowsAMessageAndStaysUsable)
{
    struct Case {
        const char* what;
        std::string account, password;
        bool unreachable;
        int32_t code; // the result whose text the box shows
    };
    const Case cases[] = {
        { "wrong password", DemoCenter::kAccount, "wrong-pass", false, 9201 },
        { "unknown account", "0900000001", "demo1234", false, 9202 },
        { "unreachable service", DemoCenter::kAccount, DemoCenter::kPassword, true, GameCenter::ResultTransferFailed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.unreachable)
            PointServicesAt("http://127.0.0.1:9"); // the discard port: nothing listens
        Open();
        Type(c.account, c.password);
        Click(Control("ConfirmButton"));
        EXPECT_FALSE(Control("ConfirmButton")->Enabled); // until the reply
        EXPECT_TRUE(PumpUntil([&] { return Box() != nullptr; }));
        EXPECT_EQ(center->memberState, GameCenter::SignedOut);
        EXPECT_TRUE(login->IsVisible());
        EXPECT_EQ(Edit("PhoneEdit")->Text, c.account); // the edits as typed
        if (CMessageBoxUI* box = Box()) {
            EXPECT_EQ(box->Request().text, CustomUI::ErrorCodeText(c.code));
            EXPECT_EQ(box->Request().text.find(c.password), std::string::npos);
        }
        if (c.unreachable)
            PointServicesAt(DemoCenter::Origin());
        Key(VKey::Return); // the box closes
        Frames(0.1f, 6);
        EXPECT_EQ(Box(), nullptr);
        // 登入 is usable again once the box has closed.
        EXPECT_TRUE(Control("ConfirmButton")->Enabled);
        login->Release();
        Frame(0);
    }
    // Still usable: the right password signs in on a fresh screen.
    Open();
    Type(DemoCenter::kAccount, DemoCenter::kPassword);
    Click(Control("ConfirmButton"));
    EXPECT_TRUE(PumpUntil([&] { return center->memberState >= GameCenter::SignInComplete; }));
}

// The loopback TLS listeners (tests/net/peers/http_peer.py), started once.
PeerProcess& TlsPeer()
{
    static PeerProcess peer(PeerScript("http_peer.py"), 30000);
    return peer;
}

// A sign-in whose server is refused for its certificate, or a pinned host
// for its key, tells the member so in words of its own, and one line on
// standard error names the host and the reason; a closed port keeps the
// failed transfer's words and writes no refusal.
TEST_F(LoginTest, RefusedCertificatesAndPinsShowTheirOwnMessage)
{
    ASSERT_TRUE(TlsPeer().Ready()) << "the TLS test peer did not start";
    struct Restore {
        LoginTest& test;
        ~Restore()
        {
            PointServicesAt(DemoCenter::Origin());
            test.connection = std::make_unique<HTTPConnectionImp>();
            test.center->sender = test.connection.get();
        }
    } restore { *this };
    auto at = [](const char* listener) { return "https://localhost:" + std::to_string(TlsPeer().Port(listener)); };
    struct Case {
        const char* what;
        std::string origin;
        std::string pin; // of localhost; empty: not pinned
        int32_t code;
        const char* logged; // the reason on standard error; null: no refusal written
    };
    const Case cases[] = {
        { "expired", at("expired"), "", GameCenter::ResultCertificateRefused, "certificate has expired" },
        { "another host's", at("wrong_host"), "", GameCenter::ResultCertificateRefused, "host name 'localhost'" },
        { "untrusted root", at("untrusted"), "", GameCenter::ResultCertificateRefused, "local issuer" },
        { "wrong pin", at("https"), TlsPeer().Text("wrong_pin"), GameCenter::ResultPinRefused, "pinned public key" },
        { "closed port", "http://127.0.0.1:9", "", GameCenter::ResultTransferFailed, nullptr },
    };
    const std::string ca = TlsPeer().Text("ca");
    std::set<std::string> shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointServicesAt(c.origin, { { "HttpCertificateFile", ca.c_str() },
                                    { "PinnedApiHost", c.pin.empty() ? "" : "localhost" },
                                    { "PinnedApiPinFile", c.pin.c_str() } });
        connection = std::make_unique<HTTPConnectionImp>();
        center->sender = connection.get();
        Open();
        Type(DemoCenter::kAccount, DemoCenter::kPassword);
        testing::internal::CaptureStderr();
        Click(Control("ConfirmButton"));
        const bool boxed = PumpUntil([&] { return Box() != nullptr; });
        const std::string written = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(boxed);
        EXPECT_EQ(center->memberState, GameCenter::SignedOut);
        const std::string text = Box()->Request().text;
        EXPECT_EQ(text, CustomUI::ErrorCodeText(c.code));
        shown.insert(text);
        if (c.logged) {
            EXPECT_NE(written.find("ERROR: localhost: "), std::string::npos) << written;
            EXPECT_NE(written.find(c.logged), std::string::npos) << written;
        } else {
            EXPECT_EQ(written.find("refused"), std::string::npos) << written;
        }
        Key(VKey::Return); // the box closes
        Frames(0.1f, 6);
        login->Release();
        Frame(0);
    }
    // Three messages a member tells apart: certificate, pin, transfer.
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(LoginTest, EyeToggleAndRememberBoxes)
{
    profile->SaveAccount = true;
    profile->SavePassword = false;
    profile->Account = "0911111111";
    profile->Password = "secret99";
    Open();
    EXPECT_EQ(Edit("PhoneEdit")->Text, "0911111111");
    EXPECT_EQ(Edit("CodeEdit")->Text, ""); // not remembered
    Edit("CodeEdit")->SetText("secret99");
    EXPECT_EQ(Edit("CodeEdit")->ShownText(), "********");
    auto* eye = ControlAs<VCButton>(login, "EyeButton");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->Caption, "顯示");
    Click(eye);
    EXPECT_EQ(Edit("CodeEdit")->ShownText(), "secret99");
    EXPECT_EQ(eye->Caption, "隱藏"); // says what the next click does
    Click(eye);
    EXPECT_EQ(Edit("CodeEdit")->ShownText(), "********");
    EXPECT_EQ(eye->Caption, "顯示");

    // Ticking the password box ticks the account box; unticking that keeps it.
    profile->SaveAccount = false;
    Click(Control("PswdButton"));
    EXPECT_TRUE(profile->SavePassword);
    EXPECT_TRUE(profile->SaveAccount);
    Click(Control("AccountButton"));
    EXPECT_FALSE(profile->SaveAccount);
    EXPECT_TRUE(profile->SavePassword);

    // Clear buttons; Return in the password edit with no account goes back.
    Click(Control("ClearButton0"));
    EXPECT_EQ(Edit("PhoneEdit")->Text, "");
    EXPECT_FALSE(Control("ClearButton0")->Visible);
    Edit("CodeEdit")->SetFocus();
    Key(VKey::Return);
    EXPECT_TRUE(Edit("PhoneEdit")->Focused);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(center->memberState, GameCenter::SignedOut);
}

// Where no keyring keeps a password (the desktop's store says so), ticking
// 記住密碼 says the password will not be kept; with one it says nothing.
TEST_F(LoginTest, RememberingThePasswordWithoutAKeyringSaysItIsNotKept)
{
    struct DesktopStore : IPasswordStore {
        bool keeps = true;
        bool Store(const std::string&, const std::string&) override { return keeps; }
        bool Lookup(const std::string&, std::string& secret) override { secret.clear(); return false; }
        bool Erase(const std::string&) override { return true; }
        bool KeepsSecrets() const override { return keeps; }
    } store;
    SetPasswordStore(&store);
    for (const bool keeps : { true, false }) {
        SCOPED_TRACE(keeps ? "a keyring" : "no keyring");
        store.keeps = keeps;
        profile->SavePassword = false;
        Open();
        Click(Control("PswdButton"));
        Frame(0);
        EXPECT_TRUE(profile->SavePassword);
        if (keeps) {
            EXPECT_EQ(Box(), nullptr);
        } else {
            ASSERT_NE(Box(), nullptr);
            EXPECT_EQ(Box()->Request().text,
                "沒有可用的桌面鑰匙圈：密碼不會保存，下次啟動請重新輸入。帳號仍會記住。");
            Key(VKey::Return);
            Frames(0.1f, 6);
            EXPECT_EQ(Box(), nullptr);
        }
        // Unticking says nothing.
        Click(Control("PswdButton"));
        Frame(0);
        EXPECT_EQ(Box(), nullptr);
        EXPECT_FALSE(profile->SavePassword);
        login->Release();
        Frame(0);
    }
    SetPasswordStore(nullptr);
}

TEST_F(LoginTest, ClearDataAsksFirst)
{
    Open();
    for (const bool confirm : { false, true }) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        profile->LastUpdateTime = "20240506";
        Click(Control("ClearDataButton"));
        CMessageBoxUI* box = Box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Request().text, GetText(LoginUI::kClearDataQuestionText));
        EXPECT_EQ(box->Request().mode, MessageBoxRequest::OkCancel);
        EXPECT_EQ(profile->LastUpdateTime, "20240506"); // nothing cleared yet
        if (confirm)
            Key(VKey::Return);
        else
            Back();
        Frames(0.1f, 6);
        EXPECT_EQ(profile->LastUpdateTime, confirm ? "" : "20240506");
        // Cleared: the box that follows says so.
        if (confirm) {
            ASSERT_NE(Box(), nullptr);
            EXPECT_EQ(Box()->Request().mode, MessageBoxRequest::Ok);
            Key(VKey::Return);
            Frames(0.1f, 6);
        }
        EXPECT_EQ(Box(), nullptr);
    }
}

TEST_F(LoginTest, UpdateScreenWithoutAnUpdateOpensTheSignInScreen)
{
    auto* update = new UpdateUI();
    ASSERT_TRUE(update->Create(true));
    // Released (out of the manager's list) without offering an update; the
    // manager deletes it in the same update, so it is not read again.
    ASSERT_TRUE(PumpUntil([&] { return !manager->Contains(update); }));
    EXPECT_FALSE(center->updateListText.empty()); // fetched even without an update
    LoginUI* opened = nullptr;
    for (UI* ui : manager->Snapshot())
        if (auto* l = dynamic_cast<LoginUI*>(ui); l && l->IsVisible())
            opened = l;
    EXPECT_NE(opened, nullptr);
}

// The silent sign-in after a product switch: the stored member goes back to
// the main frame; a refused or missing one gets the sign-in screen.
TEST_F(LoginTest, ReloginGoesToTheFrameOrBackToSignIn)
{
    struct Case {
        const char* what;
        std::string account, password;
        bool toFrame;
    };
    const Case cases[] = {
        { "stored member", DemoCenter::kAccount, DemoCenter::kPassword, true },
        { "wrong stored password", DemoCenter::kAccount, "changed-elsewhere", false },
        { "nothing stored", "", "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        center->ResetSession();
        g_frames = 0;
        profile->Account = c.account;
        profile->Password = c.password;
        profile->LastShowProduct = 3;
        auto* relogin = new ReloginUI();
        ASSERT_TRUE(relogin->Create(true));
        auto signInShown = [&] {
            for (UI* ui : manager->Snapshot())
                if (auto* l = dynamic_cast<LoginUI*>(ui); l && l->IsVisible() && !l->IsReleased())
                    return true;
            return false;
        };
        EXPECT_TRUE(PumpUntil([&] { return g_frames > 0 || signInShown(); }));
        EXPECT_EQ(g_frames, c.toFrame ? 1 : 0);
        EXPECT_EQ(signInShown(), !c.toFrame);
        EXPECT_FALSE(manager->Contains(relogin)); // released (and deleted)
        for (UI* ui : manager->Snapshot())
            if (ui && !ui->IsReleased())
                ui->Release();
        Frame(0);
    }
}

// The package the downloader saved is handed to the system only when its
// SHA-256 is the update list's; otherwise it is deleted and the member told.
TEST_F(LoginTest, UpdatePackageOpensOnlyWhenItsDigestMatches)
{
    std::vector<std::string> opened;
    int quits = 0;
    UpdateUI::Shell().openWithSystem = [&](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    UpdateUI::Shell().quitApplication = [&] { ++quits; };
    UpdateDownloader::Instance().SetDownloadRoot(documents);
    const std::string name = UpdateUI::PackageName();
    const std::string path = UpdateDownloader::Instance().LocalPath(name);
    ASSERT_FALSE(path.empty());

    auto* update = new UpdateUI();
    ASSERT_TRUE(update->Create(true));
    for (bool matching : { false, true }) {
        SCOPED_TRACE(matching ? "matching digest" : "other digest");
        std::ofstream(path, std::ios::binary) << "installer bytes";
        const std::string digest = matching ? Sha256Hex("installer bytes") : std::string(64, 'a');
        center->updateListText = "[{\"version\":\"9.0\",\"package\":\"" + name + "\",\"sha256\":\"" + digest + "\"}]";
        UIMessage saved = UIMessage::WithText(UpdateDownloader::AllSaved, name, 0);
        manager->SendMessage(saved);
        EXPECT_EQ(opened.size(), matching ? 1u : 0u);
        EXPECT_EQ(quits, matching ? 1 : 0);
        EXPECT_EQ(std::ifstream(path).good(), matching);
    }
    EXPECT_EQ(opened.front(), path);
    UpdateUI::Shell() = UpdateUI::ShellHooks();
}

} // namespace
