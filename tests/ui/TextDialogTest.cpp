/*
 * Opens the text dialogs as modal children of one owner screen and checks the results they close
 * with, the button places of UpdateAskUI and how the viewer places and scrolls its text. Open
 * brings a dialog to the point where it is parented, shown and has had a frame; keys, clicks or
 * text changes follow. Each close is read from the owner's closed list as "class=result". Places
 * are worked out from BoundaryPanel and the controls' own sizes, so they hold for other layout
 * numbers too.
 */
#include "DialogFixture.h"

#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/TextDialogs.h"

#include <functional>

namespace {

struct TextDialogTest : DialogTest {
    OwnerScreen* owner { nullptr };
    void SetUp() override
    {
        DialogTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this one has to
        // stop by itself before it uses what was not set up.
        if (HasFatalFailure())
            return;
        owner = new OwnerScreen();
        ASSERT_TRUE(owner->Create(true));
    }
    // The dialog is added to the owner before ShowModal, so that the owner is the one to be
    // disabled and to hear of the close.
    template<typename T>
    T* Open()
    {
        auto* dialog = new T();
        EXPECT_TRUE(dialog->Create(false));
        owner->Children().Add(dialog);
        dialog->ShowModal(true);
        Frame(0);
        return dialog;
    }
};

// Which result each dialog gives for Return, back (Escape) and its buttons.
TEST_F(TextDialogTest, KeysAndButtonsCloseWithTheirResult)
{
    // The first two are sent as input to the window, the others as clicks on the button of that
    // name.
    enum How { Return, Escape, Ok, Cancel, Yes };
    struct Case {
        const char* dialog;
        std::function<UI*(TextDialogTest&)> open;
        How how;
        std::string closed; // "" : stays open
    };
    // These wrap Open for each dialog type in one signature, so the table can hold them side by
    // side.
    auto warning = [](TextDialogTest& t) -> UI* { return t.Open<WarningUI>(); };
    auto update = [](TextDialogTest& t) -> UI* {
        auto* u = t.Open<UpdateAskUI>();
        // The mode is set once the dialog is open; it hides Cancel, which the Escape row relies
        // on.
        u->SetTexts("t", "m", UpdateAskUI::Required);
        return u;
    };
    auto eula = [](TextDialogTest& t) -> UI* { return t.Open<EULA_UI>(); };
    auto service = [](TextDialogTest& t) -> UI* { return t.Open<ServiceUI>(); };
    auto privacy = [](TextDialogTest& t) -> UI* { return t.Open<PrivacyUI>(); };
    auto manual = [](TextDialogTest& t) -> UI* { return t.Open<ManualUI>(); };
    auto manual2 = [](TextDialogTest& t) -> UI* { return t.Open<Manual2UI>(); };
    // Escape gives 2 for WarningUI, UpdateAskUI and EULA_UI but 1 for ServiceUI and Manual2UI, and
    // ManualUI closes with 1 even from its Cancel button.
    const Case cases[] = {
        { "warning", warning, Return, "WarningUI=1" },
        { "warning", warning, Escape, "WarningUI=2" },
        { "warning", warning, Cancel, "WarningUI=2" },
        { "update", update, Escape, "UpdateAskUI=2" }, // Cancel hidden, back still cancels
        { "update", update, Ok, "UpdateAskUI=1" },
        { "eula", eula, Escape, "EULA_UI=2" },
        { "eula", eula, Ok, "EULA_UI=1" },
        { "eula", eula, Cancel, "EULA_UI=2" },
        { "service", service, Escape, "ServiceUI=1" },
        { "privacy", privacy, Yes, "PrivacyUI=1" },
        { "manual", manual, Cancel, "ManualUI=1" },
        { "manual", manual, Return, "ManualUI=1" },
        { "manual2", manual2, Escape, "Manual2UI=1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + std::to_string(c.how));
        owner->closed.clear();
        UI* dialog = c.open(*this);
        ASSERT_TRUE(dialog->IsVisible());
        switch (c.how) {
        case Return: Key(VKey::Return); break;
        case Escape: Back(); break;
        case Ok: Click(ControlOf(dialog, "OkButton")); break;
        case Cancel: Click(ControlOf(dialog, "CancelButton")); break;
        case Yes: Click(ControlOf(dialog, "YesButton")); break;
        }
        EXPECT_FALSE(dialog->IsVisible());
        // The whole list is compared, so a close reported twice fails as well.
        EXPECT_EQ(owner->closed, (std::vector<std::string> { c.closed }));
        dialog->Release();
        Frame(0);
    }
}

TEST_F(TextDialogTest, UpdateQuestionPlacesItsButtonsByMode)
{
    auto* ask = Open<UpdateAskUI>();
    VisualComponent* boundary = ControlOf(ask, "BoundaryPanel");
    VisualComponent* ok = ControlOf(ask, "OkButton");
    VisualComponent* cancel = ControlOf(ask, "CancelButton");
    ask->SetTexts("更新", "請更新", UpdateAskUI::Required);
    EXPECT_FALSE(cancel->Visible);
    // With Cancel hidden, Ok stands alone in the middle of the panel.
    EXPECT_EQ(ok->Left, boundary->Left + (boundary->Width - ok->Width) / 2);
    ask->SetTexts("更新", "可更新", UpdateAskUI::Offered);
    EXPECT_TRUE(cancel->Visible);
    // Ok, a gap as wide as Ok, and Cancel are centred as three widths. In a panel 400 wide at 0
    // with buttons of 100, Ok is at 200 - 150 = 50 and Cancel at 250. Multiplying before halving
    // matters for odd widths: 45 gives 67, not 66.
    EXPECT_EQ(ok->Left, boundary->Left + boundary->Width / 2 - (3 * ok->Width) / 2);
    EXPECT_EQ(cancel->Left, ok->Left + 2 * ok->Width);
    EXPECT_EQ(dynamic_cast<VCLabel*>(ControlOf(ask, "TitleLabel"))->Caption, "更新");
    // The second text replaces the whole document; nothing of the first one may remain.
    EXPECT_EQ(ask->Viewer()->Document,
              (TextLines { "<center>", "<b><br>", "可更新<br>", "</b><br>", "</center>" }));
}

TEST_F(TextDialogTest, ShortTextIsCentredAndLongTextStartsAtTheTop)
{
    auto* warning = Open<WarningUI>();
    VisualComponent* boundary = ControlOf(warning, "BoundaryPanel");
    VCHTMLViewer* viewer = warning->Viewer();
    warning->SetLines({ "短" }, true);
    const int32_t c = viewer->ContentHeight;
    // The centring below applies only to text shorter than the panel, so the test stops here if it
    // is not. A text of 100 in a panel of 300 starts 100 below the panel's top.
    ASSERT_LT(c, boundary->Height);
    EXPECT_EQ(viewer->Top, boundary->Top + (boundary->Height - c) / 2);
    std::vector<std::string> many(60, "行");
    warning->SetLines(many, true);
    // Centring was asked for again, but text taller than the panel must not begin above it.
    EXPECT_EQ(viewer->Top, boundary->Top);
    warning->SetLines({ "短" }, false);
    EXPECT_EQ(viewer->Top, boundary->Top);

    // The wheel over the text scrolls it; outside the text it is swallowed.
    UIPoint inside { viewer->Left + 20, viewer->Top + 20 };
    // Read while the short text is still loaded, where the viewer already starts at the panel's
    // top, so the point inside stays valid for the long text.
    const int32_t before = viewer->VScrollBar->Position;
    warning->SetLines(many, true);
    // The message carries the address of the point, which therefore has to stay alive during the
    // call. The negative amount scrolls down, so Position grows.
    manager->SendMessage(UIMessageId::Wheel, int64_t(reinterpret_cast<intptr_t>(&inside)), -120);
    EXPECT_GT(viewer->VScrollBar->Position, before);
    UIPoint outside { 5, 5 };
    EXPECT_TRUE(manager->SendMessage(UIMessageId::Wheel, int64_t(reinterpret_cast<intptr_t>(&outside)), -120));
}

} // namespace
