#include "DialogFixture.h"

#include "graphics/controls/VCEdit.h"
#include "ui/ClipboardMenuUI.h"

namespace {

struct ClipboardMenuTest : DialogTest {
    ClipboardMenuUI* menu { nullptr };
    TestScreen* host { nullptr };
    VCEdit* edit { nullptr };
    EventLog log;
    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        host = new TestScreen("host", &log, true);
        ASSERT_TRUE(host->LoadLayout(Fixture("dialog.xml")));
        host->SetVisible(true);
        edit = dynamic_cast<VCEdit*>(host->Control("Edit"));
        ASSERT_NE(edit, nullptr);
        menu = new ClipboardMenuUI();
        ASSERT_TRUE(menu->Create(false));
        menu->SetStyle(UI::TopMost, true);
    }
    std::vector<std::string> Shown()
    {
        std::vector<std::string> names;
        for (const char* name : { "PasteButton", "CopyButton", "CutButton", "SelectButton" })
            if (ControlOf(menu, name)->Visible)
                names.push_back(name);
        return names;
    }
};

TEST_F(ClipboardMenuTest, ActionsFollowTheEditsState)
{
    OnClipboardMenu(edit); // empty edit
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_EQ(Shown(), (std::vector<std::string> { "PasteButton" }));
    EXPECT_TRUE(menu->Separators().empty());
    menu->SetVisible(false);

    edit->SetText("2330");
    menu->ShowFor(edit);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "PasteButton", "SelectButton" }));
    ASSERT_EQ(menu->Separators().size(), 1u);
    VisualComponent* paste = ControlOf(menu, "PasteButton");
    EXPECT_EQ(ControlOf(menu, "SelectButton")->Left, paste->Left + paste->Width);

    edit->SelStart = 0;
    edit->SelEnd = 2;
    menu->ShowFor(edit);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "PasteButton", "CopyButton", "CutButton" }));
    EXPECT_EQ(menu->Separators().size(), 2u);
    EXPECT_EQ(ControlOf(menu, "BgPanel")->Width, 3 * paste->Width);
}

TEST_F(ClipboardMenuTest, TheBarStaysInsideTheWindowAboveTheEdit)
{
    VisualComponent* bar = ControlOf(menu, "BgPanel");
    menu->LayoutButtons(ClipboardMenuUI::Paste);
    const int32_t w = bar->Width;
    struct Case {
        int32_t x, expectedLeft;
    };
    for (const Case& c : { Case { 10, 0 }, Case { 1000, 1000 - w / 2 }, Case { 1915, 1920 - w } }) {
        menu->PlaceAt(c.x, 300);
        EXPECT_EQ(bar->Left, c.expectedLeft) << c.x;
        EXPECT_EQ(bar->Top, 300 - bar->Height);
        EXPECT_EQ(ControlOf(menu, "PasteButton")->Left, bar->Left);
        EXPECT_EQ(ControlOf(menu, "BasePanel")->Left, 0);
        EXPECT_EQ(ControlOf(menu, "BasePanel")->Top, 0);
    }
}

TEST_F(ClipboardMenuTest, AnActionHidesThenPostsItsCode)
{
    std::vector<int64_t> posted;
    host->onMessage = [&](UIMessage& m) {
        if (m.id == UIMessageId::ClipboardAction)
            posted.push_back(m.p1);
    };
    edit->SetText("2330");
    edit->SelStart = 0;
    edit->SelEnd = 4;
    OnClipboardMenu(edit);
    Frame(0);
    Click(ControlOf(menu, "CopyButton"));
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_EQ(menu->LastAction(), ClipboardMenuUI::Copy);
    EXPECT_EQ(menu->Target(), nullptr);
    EXPECT_TRUE(posted.empty()); // posted, delivered with the next update
    Frame(0);
    EXPECT_EQ(posted, (std::vector<int64_t> { ClipboardMenuUI::Copy }));

    // A press outside the bar only closes the menu; an edit that went away is
    // left alone and the action is still reported.
    OnClipboardMenu(edit);
    ClickAt(5, 1000);
    EXPECT_FALSE(menu->IsVisible());
    OnClipboardMenu(edit);
    host->SetVisible(false); // the edit leaves the control root
    Click(ControlOf(menu, "PasteButton"));
    Frame(0);
    EXPECT_EQ(edit->GetText(), "2330");
    EXPECT_EQ(menu->LastAction(), ClipboardMenuUI::Paste);
}

} // namespace
