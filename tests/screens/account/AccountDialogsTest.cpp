/*
 * Checks the account input rules as plain function calls first, then drives the real dialogs with
 * clicks, keys and frames against the demo service. The dialog tests share one fixture that
 * registers the screens and creates the sign-in screen, whose children are the dialogs under test.
 * Service answers arrive while frames run, so a step that depends on one pumps until a box or a
 * state appears before it checks anything. Within a test the steps build on each other: text
 * typed, buttons enabled and dialogs opened earlier are what later steps start from, so their
 * order matters.
 */
#include "SignInFixture.h"

#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCRichEdit.h"
#include "screens/account/AccountRules.h"
#include "screens/account/AccountScreens.h"
#include "screens/account/LoginUI.h"
#include "screens/account/MailUI.h"
#include "screens/account/RegisterUI.h"
#include "screens/account/ResetPasswordUI.h"
#include "ui/CMessageBoxUI.h"
#include "ui/TextDialogs.h"

#include <cmath>

namespace {

// ---- the input rules (no service)

TEST(AccountRules, PasswordRulesInOrder)
{
    // `text` is the id of the message for the first rule broken, with 0 for an accepted pair.
    struct Case {
        const char* password;
        const char* confirmation;
        int32_t text;
    };
    // Several rows break more than one rule to pin the order. "abc-123" is short, has punctuation
    // and differs from "x", yet the length is reported. "abcd123" is both short and different, and
    // its shortness wins. The Chinese row has 4 x 3 + 4 = 16 bytes, so it passes the length rule
    // and fails on its characters.
    const Case cases[] = {
        { "abc1234", "abc1234", account::kShortPasswordText }, // 7 bytes: before every other rule
        { "abc-123", "x", account::kShortPasswordText },
        { "abcd-1234", "abcd-1234", account::kPasswordCharactersText }, // matching, but punctuation
        { "密碼密碼abcd", "密碼密碼abcd", account::kPasswordCharactersText },
        { "abcd1234", "abcd123", account::kShortConfirmationText },
        { "abcd1234", "abcd1235", account::kPasswordsDifferText },
        { "abcd1234", "abcd1234", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(account::PasswordRuleText(c.password, c.confirmation), c.text) << c.password << " / " << c.confirmation;
}

TEST(AccountRules, AccountNamesNeedAnAtSignAndLoseTheirBlanks)
{
    // `cleaned` is the name after the call and `changed` tells whether blanks were taken out; a
    // refused name is expected back as it was.
    struct Case {
        const char* name;
        bool accepted;
        const char* cleaned;
        bool changed;
    };
    // One at sign is enough, with or without text around it. The fourth row loses five blanks: at
    // both ends, inside the name and on either side of the at sign.
    const Case cases[] = {
        { "member@example.com", true, "member@example.com", false },
        { "@", true, "@", false },
        { "tail@", true, "tail@", false },
        { " new member @ example.com ", true, "newmember@example.com", true },
        { "no-at-sign.example.com", false, "no-at-sign.example.com", false },
        { "", false, "", false },
    };
    for (const Case& c : cases) {
        // The rule edits the name in place, so each row works on its own copy.
        std::string name = c.name;
        // Starts as true so that rows expecting false pass only if the call writes the flag
        // itself.
        bool changed = true;
        EXPECT_EQ(account::CleanAccountName(name, changed), c.accepted) << c.name;
        EXPECT_EQ(name, c.cleaned);
        EXPECT_EQ(changed, c.changed) << c.name;
    }
}

TEST(AccountRules, MailSubjectFillsOneTextConversionAndCutsAtWholeCharacters)
{
    // Both long titles exceed the 62 bytes expected of a cut subject: 70 bytes here, 75 for the
    // Chinese one.
    const std::string longAscii(70, 'A');
    const std::string chinese = "股市分析師股市分析師股市分析師股市分析師股市分析師"; // 25 x 3 bytes
    struct Case {
        const char* what;
        std::string hint, title, subject;
    };
    // A hint is filled only when it holds exactly one text conversion; otherwise it comes back as
    // it stands. In the last row "ab" takes 2 bytes and 20 characters take 60, so the cut falls
    // exactly on the 62-byte limit.
    const Case cases[] = {
        { "filled", "%s feedback", "Stock Analyst", "Stock Analyst feedback" },
        { "no conversion", "Feedback", "Stock Analyst", "Feedback" },
        { "two conversions", "%s and %s", "X", "%s and %s" },
        { "not a text", "%d feedback", "X", "%d feedback" },
        { "percent sign", "100%% %s", "X", "100% X" },
        { "ascii cut", "%s", longAscii, longAscii.substr(0, 62) },
        // 62 bytes would end inside the 21st character: 20 whole ones stay.
        { "chinese cut", "%s", chinese, chinese.substr(0, 60) },
        { "chinese after ascii", "ab%s", chinese, "ab" + chinese.substr(0, 60) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string subject = account::MailSubject(c.hint, c.title);
        EXPECT_EQ(subject, c.subject);
        EXPECT_LE(subject.size(), account::kMaxSubjectBytes);
    }
}

TEST(AccountRules, MailContentJoinsLinesWithCarriageReturns)
{
    // Three paragraphs; the second wraps into two lines of the edit.
    EXPECT_EQ(account::MailContent({ "first\n", "second is ", "long\n", "third" }), "first\r\nsecond is long\r\nthird");
    // Empty paragraphs count: each line feed becomes a pair, including the last one, so nothing is
    // trimmed at the end.
    EXPECT_EQ(account::MailContent({ "\n", "\n" }), "\r\n\r\n");
    EXPECT_EQ(account::MailContent({}), "");
}

// ---- the dialogs against the demo service

// Stands in for the main frame: counts the frames created shown.
int g_shownFrames = 0;
// Created through `New` like any registered screen, so a test can tell that sign-in finished
// without building the real frame.
class MainFrameStandIn : public AppScreen {
public:
    MainFrameStandIn() : AppScreen("basepanel.xml", "MainFrameUI", false) { }
    std::string ClassName() const override { return "MainFrameUI"; }
    UI* New() const override { return new MainFrameStandIn(); }
    // Hiding is ignored; only a call with true raises the count.
    void OnShow(bool visible) override
    {
        if (visible)
            ++g_shownFrames;
    }
};

struct AccountDialogsTest : SignInTest {
    LoginUI* login { nullptr };
    void SetUp() override
    {
        SignInTest::SetUp();
        // A failed ASSERT in the base set-up returns only from that function, so it has to be
        // asked about here before the screens are built on top of it.
        if (HasFatalFailure())
            return;
        // The counter is a global that outlives a test, so it starts from zero each time.
        g_shownFrames = 0;
        // The prototypes are registered before the sign-in screen is created and run, so they are
        // in place when it opens other screens by way of them.
        RegisterUIPrototype(std::make_unique<MainFrameStandIn>());
        RegisterAccountScreens();
        login = new LoginUI();
        ASSERT_TRUE(login->Create(true));
        Frame(0);
    }
    void TearDown() override
    {
        ClearUIPrototypes();
        SignInTest::TearDown();
    }
    // Returns the first direct child of type T or of a type derived from it, or null. Deeper
    // descendants are not searched.
    template<typename T>
    T* Child()
    {
        for (size_t i = 0; i < login->Children().Count(); ++i)
            if (auto* found = dynamic_cast<T*>(login->Children().GetAt(i)))
                return found;
        return nullptr;
    }
    static VCEdit* Edit(UI* screen, const char* name) { return ControlAs<VCEdit>(screen, name); }
    // The screen's message box while it shows, else null.
    static CMessageBoxUI* Box(UI* screen)
    {
        // The cast yields null for a null pointer, so a screen without a box needs no separate
        // test. Visibility is checked as well because a box object may remain after it was closed.
        auto* box = dynamic_cast<CMessageBoxUI*>(screen->MessageBox());
        return box && box->IsVisible() ? box : nullptr;
    }
    // Closes the box `screen` shows after checking its text and title.
    void ExpectBox(UI* screen, const std::string& text, const std::string& title)
    {
        // A timeout here leaves only this helper, not the calling test, which goes on with its
        // next line.
        ASSERT_TRUE(PumpUntil([&] { return Box(screen) != nullptr; })) << "no box: " << text;
        EXPECT_EQ(Box(screen)->Request().text, text);
        EXPECT_EQ(Box(screen)->Request().title, title);
        // The frames after the key let the box close, and let the screen act on the closing,
        // before the caller looks at either.
        Key(VKey::Return);
        Frames(0.1f, 6);
    }
    void ExpectInputError(UI* screen, int32_t text) { ExpectBox(screen, GetText(text), account::kInputErrorTitle); }
};

TEST_F(AccountDialogsTest, SignUpThroughTheCodeDialogReachesTheMainFrame)
{
    Click(ControlOf(login, "RegisterButton"));
    auto* eula = Child<EULA_UI>();
    ASSERT_NE(eula, nullptr);
    Click(ControlOf(eula, "OkButton"));
    Frames(0.1f, 10);
    auto* reg = Child<RegisterUI>();
    ASSERT_NE(reg, nullptr);
    ASSERT_TRUE(reg->IsVisible());
    // The sign-up button stays disabled until the service has accepted the name.
    EXPECT_FALSE(ControlOf(reg, "OkButton")->Enabled);
    EXPECT_FALSE(ControlOf(reg, "VerifyLabel")->Visible);
    EXPECT_EQ(Edit(reg, "PasswordEdit")->PasswordChar, "*");

    Edit(reg, "NameEdit")->SetText("newmember.example.com");
    Click(ControlOf(reg, "ConfirmButton"));
    ExpectInputError(reg, account::kNameNeedsAtText);
    // A failed exchange keeps the name; the service's own refusal empties it.
    Edit(reg, "NameEdit")->SetText("new member@example.com");
    // The fault holds for one exchange: the next confirmation gets the service's real answer.
    ASSERT_TRUE(ArmFault("TorvaneApi/dataTrans.do/KXM_O_03", "status500"));
    Click(ControlOf(reg, "ConfirmButton"));
    ASSERT_TRUE(PumpUntil([&] { return Box(reg) != nullptr; }));
    EXPECT_EQ(Box(reg)->Request().title, "error");
    Key(VKey::Return);
    Frames(0.1f, 6);
    EXPECT_EQ(Edit(reg, "NameEdit")->Text, "newmember@example.com"); // shown without its blank
    EXPECT_FALSE(ControlOf(reg, "OkButton")->Enabled);
    Edit(reg, "NameEdit")->SetText("taken@"); // passes here, refused by the service
    Click(ControlOf(reg, "ConfirmButton"));
    ASSERT_TRUE(PumpUntil([&] { return Box(reg) != nullptr; }));
    Key(VKey::Return);
    Frames(0.1f, 6);
    EXPECT_EQ(Edit(reg, "NameEdit")->Text, "");

    Edit(reg, "NameEdit")->SetText("newmember@example.com");
    Click(ControlOf(reg, "ConfirmButton"));
    ASSERT_TRUE(PumpUntil([&] { return ControlOf(reg, "OkButton")->Enabled; }));
    EXPECT_TRUE(ControlOf(reg, "VerifyLabel")->Visible);

    Edit(reg, "PhoneEdit")->SetText("0987654321");
    Edit(reg, "PasswordEdit")->SetText("abc1234");
    Edit(reg, "ConfirmEdit")->SetText("abc1234");
    Click(ControlOf(reg, "OkButton"));
    ExpectInputError(reg, account::kShortPasswordText);
    EXPECT_EQ(Edit(reg, "PasswordEdit")->Text, "abc1234"); // kept
    Edit(reg, "PasswordEdit")->SetText("newpass88");
    Edit(reg, "ConfirmEdit")->SetText("newpass88");
    Click(ControlOf(reg, "OkButton"));
    // The code dialog may not exist yet, so the pointer is tested before its visibility.
    ASSERT_TRUE(PumpUntil([&] { return reg->Verify() && reg->Verify()->IsVisible(); }));
    VerifyUI* verify = reg->Verify();
    EXPECT_EQ(Edit(verify, "PhoneEdit")->Text, "0987654321");

    // Asked again while the dialog shows: the dialog answers, nothing reopens.
    Click(ControlOf(verify, "ResendButton"));
    ExpectBox(verify, GetText(account::kCodeResentText), account::kResentTitle);
    // The answer must appear on the code dialog and not on the registration dialog behind it.
    EXPECT_EQ(Box(reg), nullptr);
    // Then a minute's cool-down, counted down on the button: twenty presses
    // send nothing (no request in flight, no answer).
    auto* resend = ControlAs<VCButton>(verify, "ResendButton");
    const std::string caption = "重新發送";
    // The bound is loose because the frames run by `ExpectBox` have already used up part of the
    // minute.
    EXPECT_GT(verify->ResendCoolDown(), 50.0f);
    // The caption rounds up, so 59.4 seconds left reads as 60 and the last second reads as 1
    // rather than 0.
    EXPECT_EQ(resend->Caption, GetText(account::kResendCountdownText, int(std::ceil(verify->ResendCoolDown()))));
    EXPECT_FALSE(resend->Enabled);
    // Calls the method directly, since the disabled button would stop a click; the cool-down has
    // to hold in `Resend` itself.
    for (int i = 0; i < 20; ++i)
        verify->Resend();
    EXPECT_FALSE(verify->ResendInFlight());
    Frames(0.1f, 6);
    EXPECT_EQ(Box(verify), nullptr);
    // Frame time, not the wall clock: past the minute it is offered again,
    // and a double press sends one request.
    while (verify->ResendCoolDown() > 1.0f)
        Frame(0.5f);
    // The loop steps by half a second and stops at 1.0 or less, so between 0.5 and 1.0 seconds
    // remain: still disabled, and rounded up to 1.
    EXPECT_FALSE(resend->Enabled);
    EXPECT_EQ(resend->Caption, GetText(account::kResendCountdownText, 1));
    Frames(1.0f, 2);
    EXPECT_TRUE(resend->Enabled);
    EXPECT_EQ(resend->Caption, caption);
    Click(resend);
    Click(resend);
    EXPECT_TRUE(verify->ResendInFlight());
    EXPECT_FALSE(resend->Enabled);
    ExpectBox(verify, GetText(account::kCodeResentText), account::kResentTitle);
    // Only one box may come from the two presses; these frames give a second answer time to show
    // up.
    Frames(0.1f, 6);
    EXPECT_EQ(Box(verify), nullptr);
    EXPECT_FALSE(verify->ResendInFlight());
    Click(ControlOf(verify, "OkButton"));
    ExpectInputError(verify, account::kMissingCodeText);
    // Cancelling sends no sign-up.
    Click(ControlOf(verify, "CancelButton"));
    Frames(0.1f, 10);
    EXPECT_FALSE(verify->IsVisible());
    EXPECT_TRUE(reg->IsVisible());
    // Cancelling must leave the member signed out, which proves that asking for a code alone
    // creates no session.
    EXPECT_EQ(center->memberState, GameCenter::SignedOut);

    // A wrong code is refused and everything typed stays; then the right one.
    Click(ControlOf(reg, "OkButton"));
    ASSERT_TRUE(PumpUntil([&] { return verify->IsVisible(); }));
    Edit(verify, "OtpCodeEdit")->SetText("000000");
    Click(ControlOf(verify, "OkButton"));
    // The refusal of the sign-up shows on the registration dialog, unlike the missing code, which
    // the code dialog reports itself.
    ASSERT_TRUE(PumpUntil([&] { return Box(reg) != nullptr; }));
    EXPECT_EQ(Box(reg)->Request().title, "error");
    Key(VKey::Return);
    Frames(0.1f, 6);
    EXPECT_EQ(Edit(reg, "PasswordEdit")->Text, "newpass88");
    // Nothing is typed again: the kept name, phone and passwords are enough to ask for another
    // code.
    Click(ControlOf(reg, "OkButton"));
    ASSERT_TRUE(PumpUntil([&] { return verify->IsVisible(); }));
    Edit(verify, "OtpCodeEdit")->SetText("654321"); // the demo's code: the number's last six digits
    Click(ControlOf(verify, "OkButton"));
    ASSERT_TRUE(PumpUntil([&] { return g_shownFrames == 1; })) << "member state " << center->memberState;
    EXPECT_EQ(center->memberInfo.account, "newmember@example.com");
}

TEST_F(AccountDialogsTest, ResetAndMailFromTheSignInScreen)
{
    // Reset: an empty name is refused, an unknown one shows the service's
    // answer, a known one the confirmation, after which the dialog closes.
    Click(ControlOf(login, "ResetButton"));
    auto* reset = Child<ResetPasswordUI>();
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(reset->IsVisible());
    EXPECT_FALSE(ControlOf(reset, "VerifyButton")->Visible);
    Click(ControlOf(reset, "OkButton"));
    ExpectInputError(reset, account::kMissingAccountText);
    // Covers an error status as well as replies that are empty, cut short or unreadable; each must
    // end in the error box and leave the dialog open. The fault is armed anew in each round
    // because it is spent by one exchange.
    for (const char* fault : { "status500", "empty", "truncated", "garbled" }) {
        SCOPED_TRACE(fault);
        Edit(reset, "NameEdit")->SetText(DemoCenter::kAccount);
        ASSERT_TRUE(ArmFault("TorvaneApi/dataTrans.do/KXM_O_09", fault));
        Click(ControlOf(reset, "OkButton"));
        ASSERT_TRUE(PumpUntil([&] { return Box(reset) != nullptr; }));
        EXPECT_EQ(Box(reset)->Request().title, "error"); // a failure, never the confirmation
        Key(VKey::Return);
        Frames(0.1f, 6);
        EXPECT_TRUE(reset->IsVisible());
        EXPECT_EQ(Edit(reset, "NameEdit")->Text, DemoCenter::kAccount);
    }
    // The name left by the last round is used again, this time with no fault armed.
    Click(ControlOf(reset, "OkButton"));
    ExpectBox(reset, GetText(account::kResetSentText), account::kResetTitle);
    EXPECT_FALSE(reset->IsVisible());
    EXPECT_EQ(reset->DialogResult(), UI::ResultOk);

    // Mail without a member: the address is required, then the text.
    Click(ControlOf(login, "ServiceButton"));
    Frames(0.1f, 10);
    auto* mail = Child<MailUI>();
    ASSERT_NE(mail, nullptr);
    ASSERT_TRUE(mail->IsVisible());
    auto* subject = Edit(mail, "SubjectEdit");
    EXPECT_EQ(subject->Text, account::MailSubject(subject->Hint, account::ProductTitle(center->edition)));
    // The line above computes its expectation with the same function, so it would also hold for a
    // hint without a conversion; this one proves that the title really got in.
    EXPECT_NE(subject->Text.find(GetText(account::kFirstProductTitleText)), std::string::npos);
    // Address and text are both missing here, and the address is reported first.
    Click(ControlOf(mail, "OkButton"));
    ExpectInputError(mail, account::kMissingReceiverText);
    Edit(mail, "ReceiverEdit")->SetText("reader@example.com");
    Click(ControlOf(mail, "OkButton"));
    ExpectInputError(mail, account::kMissingContentText);
    auto* content = ControlAs<VCRichEdit>(mail, "ContentEdit");
    ASSERT_NE(content, nullptr);
    // A line feed ends a paragraph, so these are three paragraphs, the last one without an ending.
    content->Lines = { "line one\n", "line two\n", "line three" };
    ASSERT_TRUE(ArmFault("TorvaneApi/dataTrans.do/KXM_O_22", "garbled"));
    Click(ControlOf(mail, "OkButton"));
    ASSERT_TRUE(PumpUntil([&] { return Box(mail) != nullptr; }));
    EXPECT_EQ(Box(mail)->Request().title, "error");
    Key(VKey::Return);
    Frames(0.1f, 6);
    EXPECT_EQ(content->Lines.size(), 3u); // kept for another try
    Click(ControlOf(mail, "OkButton"));
    ExpectBox(mail, GetText(account::kMailSentText), account::kSucceedTitle);
    Frames(0.1f, 10);
    EXPECT_FALSE(mail->IsVisible());
    EXPECT_TRUE(login->IsVisible());

    // The service recorded the lines with carriage return and line feed pairs.
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(DemoCenter::Origin() + "/demo-feedback", true, false));
    ASSERT_TRUE(connection->Start(request.Get()));
    ASSERT_TRUE(PumpUntil([&] { return request->status >= HTTPRequest::Done; }));
    const std::string recorded(request->ReplyText());
    // The doubled backslashes search for the escape sequences as written in the reply, not for raw
    // control characters.
    EXPECT_NE(recorded.find("line one\\r\\nline two\\r\\nline three"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("reader@example.com"), std::string::npos);
}

} // namespace
