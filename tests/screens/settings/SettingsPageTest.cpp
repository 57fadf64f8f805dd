#include "screens/account/SignInFixture.h"

#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCPicture.h"
#include "graphics/controls/VCRichEdit.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/account/AccountRules.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/settings/SettingPageframeUI.h"
#include "screens/settings/SettingTabs.h"
#include "support/JsonFlood.h"
#include "ui/CMessageBoxUI.h"

#include <fstream>
#include <sstream>

namespace {

// ---- the release notes (no service)

TEST(UpdateLog, NotesOfTheRunningEditionInListOrder)
{
    const std::string list = R"([
        {"App": "2", "Version": "6.2", "Content": "two"},
        {"App": "3", "Version": "6.3", "Content": "three"},
        {"Version": "6.0", "Content": "every edition"},
        {"App": "x", "Version": "6.9", "Content": "not a number"},
        {"App": "2", "Version": "<6.1>", "Content": "<b>bold</b><img src=\"http://x/y.png\"><a href=\"http://x\">link</a><script>1</script>"}
    ])";
    struct Case {
        int32_t edition;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { 2, { "<b>", "6.2<br>", "two<br>", "6.0<br>", "every edition<br>", "&lt;6.1&gt;<br>",
               "<b>bold</b>link1<br>", "</b>" } },
        { 0, { "<b>", "6.0<br>", "every edition<br>", "6.9<br>", "not a number<br>", "</b>" } },
        { 5, { "<b>", "6.0<br>", "every edition<br>", "</b>" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateLogLines(list, c.edition), c.lines) << "edition " << c.edition;
    for (const char* unreadable : { "", "not json", "[{\"App\": \"2\"", "{}", "[1, \"x\", {}]" })
        EXPECT_EQ(UpdateLogLines(unreadable, 2), (std::vector<std::string> { "<b>", "</b>" })) << unreadable;
}

// An update list of as many notes as the list holds, each with every member
// a note carries, is read whole; the same list with a flood of empty arrays
// after its notes is refused as an unreadable list is.
TEST(UpdateLog, TheLongestListIsReadAndAFloodIsRefused)
{
    std::string notes;
    for (int i = 0; i < 1000; ++i)
        notes += std::string(i ? "," : "") + R"({"App":"2","Version":"6.)" + std::to_string(i) +
                 R"(","Content":"note )" + std::to_string(i) +
                 R"(","date":"2024/05/06","package":"pkg.deb","sha256":")" + std::string(64, 'a') + R"("})";
    const std::vector<std::string> lines = UpdateLogLines("[" + notes + "]", 2);
    ASSERT_EQ(lines.size(), 2u + 2 * 1000);
    EXPECT_EQ(lines[1], "6.0<br>");
    EXPECT_EQ(lines[lines.size() - 2], "note 999<br>");
    EXPECT_EQ(UpdateLogLines("[" + notes + JsonFlood() + "]", 2), (std::vector<std::string> { "<b>", "</b>" }));
}

TEST(UpdateLog, MarkupKeepsOnlyStylingTags)
{
    EXPECT_EQ(KeepStylingMarkup("<font color=\"#F0A020\">new</font><br><i>x</i>"),
              "<font color=\"#F0A020\">new</font><br><i>x</i>");
    EXPECT_EQ(KeepStylingMarkup("<input value=1>a<textarea>b</textarea>"), "ab");
    EXPECT_EQ(KeepStylingMarkup("1 < 2 > 0"), "1 &lt; 2 &gt; 0");
    EXPECT_EQ(KeepStylingMarkup("<b<img>"), "");
}

TEST(SettingsLinks, EditionsThreeAndFiveShareOnePage)
{
    EXPECT_STREQ(SocialPageSetting(3), SocialPageSetting(5));
    for (int32_t edition : { 0, 1, 2, 4, 6 }) {
        ASSERT_NE(SocialPageSetting(edition), nullptr);
        for (int32_t other : { 0, 1, 2, 3, 4, 6 }) {
            if (other != edition) {
                EXPECT_STRNE(SocialPageSetting(edition), SocialPageSetting(other)) << edition << " " << other;
            }
        }
    }
    for (int32_t edition : { -1, 7, 8, 100 })
        EXPECT_EQ(SocialPageSetting(edition), nullptr) << edition;
}

// ---- the page and its tabs against the demo service

struct SettingsPageTest : SignInTest {
    SettingPageframeUI* page { nullptr };
    void SetUp() override
    {
        SignInTest::SetUp();
        if (HasFatalFailure())
            return;
        MainFrameUI::SetDataCenter(center);
        center->SetEdition(2);
    }
    void TearDown() override
    {
        MainFrameUI::SetDataCenter(nullptr);
        SignInTest::TearDown();
    }
    void OpenPage()
    {
        page = new SettingPageframeUI();
        ASSERT_TRUE(page->Create(true));
        Frame(0);
    }
    void SignIn(const std::string& password)
    {
        center->ResetSession();
        profile->Password = password; // as the sign-in screen keeps it
        ASSERT_TRUE(center->Login(DemoCenter::kAccount, password, "test"));
        ASSERT_TRUE(PumpUntil([&] { return center->memberState >= GameCenter::SignInComplete; }))
            << "member state " << center->memberState;
    }
    static VCEdit* Edit(UI* screen, const char* name) { return ControlAs<VCEdit>(screen, name); }
    static CMessageBoxUI* Box(UI* screen)
    {
        auto* box = dynamic_cast<CMessageBoxUI*>(screen->MessageBox());
        return box && box->IsVisible() ? box : nullptr;
    }
    // Waits for the box of `screen`, returns its title and closes it.
    std::string CloseBox(UI* screen, std::string* text = nullptr)
    {
        if (!PumpUntil([&] { return Box(screen) != nullptr; }))
            return "(no box)";
        const MessageBoxRequest request = Box(screen)->Request();
        if (text)
            *text = request.text;
        Key(VKey::Return);
        Frames(0.1f, 6);
        return request.title;
    }
};

TEST_F(SettingsPageTest, EveryLayoutHoldsTheControlsItsScreenUses)
{
    const std::pair<CustomUI*, std::vector<const char*>> screens[] = {
        { new SettingPageframeUI(),
          { "BgPanel", "BgBasePanel", "FuncButton0", "FuncButton1", "FuncButton3", "FuncButton4", "FacebookButton",
            "BlogButton", "VersionLabel", "AccountLabel", "SpecialLabel", "Label0" } },
        { new ChangePasswordUI(), { "BgPanel", "NewCodeEdit", "CheckCodeEdit", "MainLabel", "OkButton" } },
        { new SettingMailUI(),
          { "BgPanel", "ReceiverEdit", "SubjectEdit", "ContentEdit", "VersionLabel", "OkButton" } },
        { new AccountUI(), { "BgPanel", "ItemBasePanel", "LogoPanel", "NameLabel", "CancelButton" } },
        { new UpdateLogUI(), { "BgPanel", "HTMLViewer" } },
        { new MailUI(),
          { "BgPanel", "BasePanel", "ReceiverEdit", "SubjectEdit", "ContentEdit", "VersionLabel", "OkButton",
            "CancelButton" } },
    };
    for (const auto& [screen, names] : screens) {
        SCOPED_TRACE(screen->ClassName());
        ASSERT_TRUE(screen->Create(false));
        for (const char* name : names)
            EXPECT_NE(ControlOf(screen, name), nullptr) << name;
        if (auto* subject = Edit(screen, "SubjectEdit")) {
            EXPECT_NE(subject->Hint.find("%s"), std::string::npos);
            EXPECT_EQ(subject->Hint.find("%s"), subject->Hint.rfind("%s")); // one conversion
        }
        for (const char* secret : { "NewCodeEdit", "CheckCodeEdit" }) {
            if (VCEdit* edit = Edit(screen, secret)) {
                EXPECT_EQ(edit->PasswordChar, "*") << secret;
            }
        }
        if (VisualComponent* content = ControlOf(screen, "ContentEdit")) {
            EXPECT_NE(dynamic_cast<VCRichEdit*>(content), nullptr); // a list of lines
        }
        screen->Release();
    }
    Frame(0);
}

TEST_F(SettingsPageTest, TabsOpenOneAtATimeOnTheContentArea)
{
    SignIn(DemoCenter::kPassword);
    OpenPage();
    EXPECT_EQ(ControlAs<VCLabel>(page, "AccountLabel")->Caption, DemoCenter::kAccount);
    EXPECT_EQ(ControlAs<VCLabel>(page, "VersionLabel")->Caption.rfind("Ver.", 0), 0u);
    EXPECT_FALSE(ControlOf(page, "BlogButton")->Visible); // edition 2
    EXPECT_EQ(ControlOf(page, "Label0")->Top, ControlOf(page, "BlogButton")->Top);
    // The first update opens the remembered tab (the first); the others are
    // made with the page and loaded on first use.
    EXPECT_TRUE(page->IsTabOpen(0));
    EXPECT_FALSE(page->TabScreen(1)->IsCreated());

    Click(page->TabButton(0));
    Frame(0.05f);
    auto* change = dynamic_cast<ChangePasswordUI*>(page->TabScreen(0));
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(change->IsVisible());
    VisualComponent* area = ControlOf(page, "BgBasePanel");
    int32_t x = 0, y = 0, w = 0, h = 0;
    change->GetPosition(x, y);
    change->GetClientSize(w, h);
    EXPECT_EQ(x, area->Left);
    EXPECT_EQ(y, area->Top);
    EXPECT_EQ(ControlOf(change, "BgPanel")->Width, area->Width);
    EXPECT_TRUE(page->TabButton(0)->Down);
    Edit(change, "NewCodeEdit")->SetText("typed123");
    Click(page->TabButton(0)); // the pressed tab again: nothing changes
    EXPECT_EQ(Edit(change, "NewCodeEdit")->Text, "typed123");

    for (int32_t tab = 1; tab < SettingPageframeUI::kTabCount; ++tab) {
        Click(page->TabButton(tab));
        Frame(0.05f);
        EXPECT_TRUE(page->TabScreen(tab)->IsVisible()) << tab;
        for (int32_t other = 0; other < SettingPageframeUI::kTabCount; ++other)
            if (other != tab) {
                EXPECT_FALSE(page->IsTabOpen(other)) << tab << " " << other;
                EXPECT_FALSE(page->TabButton(other)->Down) << tab << " " << other;
            }
    }
    EXPECT_EQ(ControlAs<VCLabel>(page->TabScreen(1), "NameLabel")->Caption, GetText(30004));
    // Back to the change tab: both edits are empty again.
    Click(page->TabButton(0));
    Frame(0.05f);
    EXPECT_EQ(Edit(change, "NewCodeEdit")->Text, "");

    // Hiding the page releases every button and closes the tab; an update
    // without time opens the remembered tab again.
    page->SetVisible(false);
    for (int32_t tab = 0; tab < SettingPageframeUI::kTabCount; ++tab)
        EXPECT_FALSE(page->TabButton(tab)->Down);
    EXPECT_FALSE(change->IsVisible());
    page->SetVisible(true);
    page->Update(0);
    EXPECT_TRUE(change->IsVisible());
    EXPECT_TRUE(page->TabButton(0)->Down);

    // Edition 6 shows the blog button with "Label0" one step below it.
    page->SetVisible(false);
    center->SetEdition(6);
    page->SetVisible(true);
    VisualComponent* blog = ControlOf(page, "BlogButton");
    VisualComponent* social = ControlOf(page, "FacebookButton");
    EXPECT_TRUE(blog->Visible);
    EXPECT_EQ(ControlOf(page, "Label0")->Top, 2 * blog->Top + blog->Height - social->Top - social->Height);
    page->Release();
    Frame(0);
}

TEST_F(SettingsPageTest, ChangeMailAndNotesAgainstTheService)
{
    SignIn(DemoCenter::kPassword);
    profile->filePath = documents + "/user_profile.xml";
    profile->SavePassword = true;
    ASSERT_TRUE(center->RequestUpdateList());
    ASSERT_TRUE(PumpUntil([&] { return !center->updateListText.empty(); }));
    OpenPage();

    // The notes of edition 2, in the list's order.
    Click(page->TabButton(3));
    Frame(0.05f);
    auto* notes = dynamic_cast<UpdateLogUI*>(page->TabScreen(3));
    ASSERT_NE(notes, nullptr);
    const TextLines& document = notes->Viewer()->Document;
    ASSERT_GE(document.size(), 4u);
    EXPECT_EQ(document.front(), "<b>");
    EXPECT_EQ(document.back(), "</b>");
    std::string all;
    for (const std::string& line : document)
        all += line;
    EXPECT_NE(all.find("<b>新增</b>設定頁"), std::string::npos) << all;
    EXPECT_EQ(all.find("紀律版"), std::string::npos); // edition 0's note

    // Password change: the rules, then failures that keep everything, then
    // the change, stored through the password store.
    Click(page->TabButton(0));
    Frame(0.05f);
    auto* change = page->TabScreen(0);
    Edit(change, "NewCodeEdit")->SetText("abcd-1234");
    Edit(change, "CheckCodeEdit")->SetText("abcd-1234");
    Click(ControlOf(change, "OkButton"));
    EXPECT_EQ(CloseBox(change), "err");
    for (const char* fault : { "status500", "empty", "truncated", "garbled" }) {
        SCOPED_TRACE(fault);
        Edit(change, "NewCodeEdit")->SetText("newpass88");
        Edit(change, "CheckCodeEdit")->SetText("newpass88");
        ASSERT_TRUE(ArmFault("TorvaneApi/dataTrans.do/KXM_O_08", fault));
        Click(ControlOf(change, "OkButton"));
        EXPECT_EQ(CloseBox(change), "error");
        EXPECT_EQ(Edit(change, "NewCodeEdit")->Text, "newpass88");
        EXPECT_EQ(profile->Password, DemoCenter::kPassword);
    }
    Click(ControlOf(change, "OkButton"));
    std::string text;
    EXPECT_EQ(CloseBox(change, &text), account::kSucceedTitle);
    EXPECT_EQ(text, GetText(account::kPasswordChangedText));
    EXPECT_EQ(Edit(change, "NewCodeEdit")->Text, "");
    EXPECT_EQ(profile->Password, "newpass88");
    std::ifstream file(profile->filePath);
    std::stringstream saved;
    saved << file.rdbuf();
    EXPECT_NE(saved.str().find("<Profile>"), std::string::npos);
    EXPECT_EQ(saved.str().find("newpass88"), std::string::npos); // never in the profile file
    SignIn("newpass88"); // the service took it
    // Back to the demo's password for the other tests of the service.
    Edit(change, "NewCodeEdit")->SetText(DemoCenter::kPassword);
    Edit(change, "CheckCodeEdit")->SetText(DemoCenter::kPassword);
    Click(ControlOf(change, "OkButton"));
    EXPECT_EQ(CloseBox(change), account::kSucceedTitle);

    // The mail tab: sent, then the text is emptied and the tab stays.
    Click(page->TabButton(2));
    Frame(0.05f);
    auto* mail = page->TabScreen(2);
    ASSERT_TRUE(page->IsTabOpen(2)); // over a tab laid out again by the window
    EXPECT_EQ(Edit(mail, "ReceiverEdit")->Text, center->memberInfo.email);
    auto* content = ControlAs<VCRichEdit>(mail, "ContentEdit");
    content->Lines = { "settings mail\n", "second line" };
    Edit(mail, "ReceiverEdit")->SetText("member@example.com");
    Click(ControlOf(mail, "OkButton"));
    EXPECT_EQ(CloseBox(mail), account::kSucceedTitle);
    EXPECT_TRUE(content->Lines.empty());
    EXPECT_TRUE(mail->IsVisible());
    page->Release();
    Frame(0);
}

} // namespace
