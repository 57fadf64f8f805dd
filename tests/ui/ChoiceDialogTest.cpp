#include "DialogFixture.h"

#include "engine/documents/DataNode.h"
#include "engine/settings/Profile.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "ui/ChoiceDialogs.h"
#include "ui/LayoutScaling.h"

#include <cstdlib>

namespace {

struct ChoiceDialogTest : DialogTest {
    std::unique_ptr<Profile> profile;
    OwnerScreen* owner { nullptr };
    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        profile = std::make_unique<Profile>(documents + "/");
        profile->Load(documents + "/user_profile.xml");
        owner = new OwnerScreen();
        ASSERT_TRUE(owner->Create(true));
    }
    void TearDown() override
    {
        if (manager)
            manager.reset();
        profile.reset();
        DialogTest::TearDown();
    }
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
    // What the file on disk holds for `key`.
    std::string Saved(const char* key)
    {
        DataNode root;
        if (!root.Load(profile->filePath))
            return "(no file)";
        DataNode* node = root.FindChild(key);
        return node ? node->value.str() : "(missing)";
    }
    VCCheckBox* Box(UI* d, const std::string& name) { return ControlAs<VCCheckBox>(d, name); }
    VCButton* Button(UI* d, const std::string& name) { return ControlAs<VCButton>(d, name); }
};

TEST_F(ChoiceDialogTest, ParametersOpenFromTheProfileAndOkSavesThem)
{
    auto* pick = Open<ParameterPickUI>();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Box(pick, "EstimateCheckBox" + std::to_string(i))->Checked);
    Click(ControlOf(pick, "OkButton")); // a fresh profile stores its defaults
    EXPECT_EQ(owner->closed, (std::vector<std::string> { "ParameterPickUI=1" }));
    EXPECT_EQ(profile->EstimateGold, -1);
    EXPECT_EQ(Saved("EstimateGold"), "-1");
    EXPECT_EQ(Saved("AttackDown"), "-1");

    pick->ShowModal(true);
    Click(ControlOf(pick, "EstimateCheckBox2"));
    Click(ControlOf(pick, "EstimateCheckBox2")); // the chosen one stays chosen
    Click(ControlOf(pick, "RateCheckBox4"));
    Click(ControlOf(pick, "BanCheckBox"));
    Click(ControlOf(pick, "UpButton3"));
    Click(ControlOf(pick, "DownButton0"));
    EXPECT_TRUE(Box(pick, "EstimateCheckBox2")->Checked);
    const VCLabel* chosenStyle = ControlAs<VCLabel>(pick, "BtnLabel1");
    EXPECT_EQ(Box(pick, "EstimateCheckBox2")->Font.TextColor.r, chosenStyle->Font.TextColor.r);
    Click(ControlOf(pick, "OkButton"));
    EXPECT_EQ(profile->EstimateGold, 2);
    EXPECT_EQ(profile->SpreadRate, 4);
    EXPECT_EQ(profile->ExcludeDayTradingForbidden, 1);
    EXPECT_EQ(profile->AttackUp, 3);
    EXPECT_EQ(profile->AttackDown, 0);
    EXPECT_EQ(Saved("SpreadRate"), "4");

    // Reset then Cancel changes nothing; the next opening shows the profile.
    pick->ShowModal(true);
    EXPECT_TRUE(Box(pick, "RateCheckBox4")->Checked);
    EXPECT_TRUE(Button(pick, "UpButton3")->Down);
    Click(ControlOf(pick, "ResetButton"));
    EXPECT_TRUE(pick->IsVisible());
    EXPECT_FALSE(Box(pick, "RateCheckBox4")->Checked);
    EXPECT_FALSE(Button(pick, "UpButton3")->Down);
    Click(ControlOf(pick, "CancelButton"));
    EXPECT_EQ(profile->SpreadRate, 4);
    EXPECT_EQ(Saved("SpreadRate"), "4");
}

// An unticked box stands out from the board it sits on (both moved into the
// small test surface).
TEST_F(ChoiceDialogTest, AnUntickedBoxIsClearlyVisible)
{
    auto* pick = Open<ParameterPickUI>();
    VCCheckBox* box = Box(pick, "RateCheckBox0");
    VisualComponent* board = ControlOf(pick, "BgPanel");
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(box->Checked);
    MoveControl(board, 0, 0);
    MoveControl(box, 100, 100);
    Frames(0.1f, 4);
    const uint32_t inside = ctx->ReadPixel(box->Left + box->Width / 2, box->Top + box->Height / 2);
    const uint32_t beside = ctx->ReadPixel(box->Left - 20, box->Top + box->Height / 2);
    int difference = 0;
    for (int shift : { 0, 8, 16 })
        difference += std::abs(int((inside >> shift) & 0xFF) - int((beside >> shift) & 0xFF));
    EXPECT_GE(difference, 3 * 30) << std::hex << inside << " on " << beside; // was 39
}

TEST_F(ChoiceDialogTest, TrailingStopAndRowPickFollowTheirProfileValues)
{
    auto* stop = Open<TrailingStopUI>();
    EXPECT_TRUE(Box(stop, "RateCheckBox1")->Checked); // the default
    Click(ControlOf(stop, "RateCheckBox1")); // still chosen
    Click(ControlOf(stop, "OkButton"));
    EXPECT_EQ(profile->TrailingStop, 1);
    stop->ShowModal(true);
    Click(ControlOf(stop, "RateCheckBox2"));
    Key(VKey::Return); // Return cancels
    EXPECT_EQ(owner->closed.back(), "TrailingStopUI=2");
    EXPECT_EQ(profile->TrailingStop, 1);

    struct Case {
        int32_t stored;
        int32_t checked;
    };
    RowPickUI* rows = nullptr;
    for (const Case& c : { Case { 4, 1 }, Case { 9, 3 }, Case { 5, 0 } }) {
        profile->ShowBrowseNum = c.stored;
        if (!rows)
            rows = Open<RowPickUI>();
        else
            rows->ShowModal(true);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Box(rows, "CheckBox" + std::to_string(i))->Checked, i == c.checked) << c.stored << " " << i;
        rows->SetDialogResult(UI::ResultCancel);
        rows->SetVisible(false);
    }
    rows->ShowModal(true);
    Click(ControlOf(rows, "CheckBox2"));
    EXPECT_EQ(rows->GetRowCount(), 6);
    EXPECT_FALSE(Box(rows, "CheckBox0")->Checked);
}

// Taps select; a drag beyond the threshold scrolls and selects nothing.
TEST_F(ChoiceDialogTest, OptionListTapsSelectAndDragsDoNot)
{
    auto* list = new OptionListUI();
    ASSERT_TRUE(list->Create(false));
    owner->Children().Add(list);
    list->SetTitle("群組");
    EXPECT_EQ(list->GetTitle(), "群組");
    for (int i = 0; i < 12; ++i)
        list->AddItem("g" + std::to_string(i), "v" + std::to_string(i), false);
    list->ShowModal(true);
    Frame(0);
    ASSERT_NE(list->Selection(), nullptr);
    EXPECT_EQ(list->Selection()->value, "v0"); // the first item on show

    VisualComponent* row = ControlOf(list, "ItemPanel");
    const int32_t x = row->Left + row->Width / 2;
    const int32_t y = row->Top + row->Height + row->Height / 2; // second row
    struct Case {
        int32_t travel;
        std::string selected;
    };
    for (const Case& c : { Case { 0, "v1" }, Case { 10, "v1" }, Case { 11, "v0" } }) {
        SCOPED_TRACE(c.travel);
        list->LayoutItems();
        manager->HandleInput(UIManager::LeftDown, x, y - c.travel / 2);
        manager->HandleInput(UIManager::PointerMove, x, y + (c.travel - c.travel / 2));
        manager->HandleInput(UIManager::LeftUp, x, y + (c.travel - c.travel / 2));
        ASSERT_NE(list->Selection(), nullptr);
        EXPECT_EQ(list->Selection()->value, c.selected);
        // Put the first item back for the next row of the table.
        list->SetVisible(false);
        list->ShowModal(true);
    }
    Back();
    EXPECT_EQ(owner->closed.back(), "OptionListUI=2");
    list->ClearItems();
    EXPECT_EQ(list->Selection(), nullptr);
}

} // namespace
