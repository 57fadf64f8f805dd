// Pictures of the account and settings screens and the photo editor.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/files/iosFileSystem.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCRichEdit.h"
#include "graphics/display/VCBitmapManager.h"
#include "screens/account/EditPhotoUI.h"
#include "screens/account/MailUI.h"
#include "screens/account/RegisterUI.h"
#include "screens/account/ResetPasswordUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/settings/SettingPageframeUI.h"
#include "screens/settings/SettingTabs.h"
#include "screens/settings/SettingsScreens.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"

#include <cstdint>
#include <string>

namespace shots {

namespace {

// The sign-up screen with the account accepted and everything typed.
bool ShowRegister(Backdrop*)
{
    auto* screen = new RegisterUI();
    if (!screen->Create(true))
        return false;
    SetEditText(screen, "NameEdit", "newmember@example.com");
    SetEditText(screen, "PhoneEdit", "0987654321");
    SetEditText(screen, "PasswordEdit", "newpass88");
    SetEditText(screen, "ConfirmEdit", "newpass88");
    // Nothing here runs an account check, so the accepted look is set directly on the label and
    // the button.
    SetControlVisible(FindControl(*screen, "VerifyLabel"), true);
    if (VisualComponent* ok = FindControl(*screen, "OkButton"))
        ok->SetEnabled(true);
    return true;
}

// The feedback mail of the sign-in screen with three lines typed.
bool ShowMail(Backdrop*)
{
    auto* screen = new MailUI();
    if (!screen->Create(true))
        return false;
    SetEditText(screen, "ReceiverEdit", "member@example.com");
    // The body takes its text through Lines rather than SetEditText. Each line but the last
    // carries its own newline.
    if (auto* content = dynamic_cast<VCRichEdit*>(FindControl(*screen, "ContentEdit")))
        content->Lines = { "K線圖切換到週線時，成交量的刻度有時不會更新。\n", "作業系統：Debian 12\n", "謝謝！" };
    return true;
}

// The settings page of `edition` with tab `tab` (0 to 3) open.
bool ShowSettings(Backdrop* owner, int32_t edition, int32_t tab)
{
    // Both objects are static because the main frame keeps using the center after this returns.
    // All settings shots share them, so edition, member and log are set again on every call and an
    // edition 6 shot leaves nothing behind for the next edition 2 one.
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.SetEdition(edition);
    center.memberInfo.account = "0912345678";
    center.memberInfo.email = "member@example.com";
    // The adjacent raw strings join into one JSON array of four entries: two for App 2, one for
    // App 6 and one with no App. The backslashes belong to the JSON, not to C++.
    center.updateListText = R"([{"App": "2", "Version": "6.29.1", "Content": "<b>新增</b>設定頁：修改密碼、意見回饋與更新紀錄。"},)"
                            R"({"App": "2", "Version": "6.28.0", "Content": "可轉債頁加入<font color=\"#F0A020\">講師清單</font>。"},)"
                            R"({"App": "6", "Version": "6.29.0", "Content": "量化版新增官方網站連結。"},)"
                            R"({"Version": "6.27.5", "Content": "修正部分畫面的字型大小。"}])";
    MainFrameUI::SetDataCenter(&center);
    RegisterSettingsScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    // The current context can hold a different center from the static one. The same sample is
    // copied into it, so the page shows the same data whichever of the two it reads.
    if (GameCenter* current = GetGameCenter(GameContext::Current()); current && current != &center) {
        current->SetEdition(edition);
        current->memberInfo = center.memberInfo;
        current->updateListText = center.updateListText;
    }
    frame->OpenPageByClass("SettingPageframeUI", false, std::string());
    // Only an entry that is shown and has the right class counts. If the page did not open, the
    // loop ends without a match and the shot reports failure.
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<SettingPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->SelectTab(page->TabButton(tab));
        // The other tabs take their content from the center; only the mail tab needs text typed
        // into it.
        if (tab == 2)
            if (CustomUI* mail = page->TabScreen(2))
                if (auto* content = dynamic_cast<VCRichEdit*>(FindControl(*mail, "ContentEdit")))
                    content->Lines = { "希望自選股可以依產業分組。\n", "謝謝！" };
        return true;
    }
    return false;
}

// The photo editor zoomed in with Ctrl + wheel about a candle of the
// sample capture, with a box and an arrow drawn over the enlarged picture.
bool ShowZoomedPhotoEditor(Backdrop* owner)
{
    static VCBitmapManager zoomBitmaps;
    VCBitmapManager::SetCurrent(&zoomBitmaps);
    const std::string capture = iosFileSystem::Instance().DocumentsRoot() + "/zoomed_capture.png";
    auto* photo = new EditPhotoUI();
    // The picture must be on disk before SetImage is given its path. If writing fails, the editor
    // is not even created.
    if (!WriteSampleCapture(capture, 1920, 1024) || !photo->Create(false))
        return false;
    owner->Children().Add(photo);
    photo->SetImage(capture, "放大檢視");
    photo->SelectTool(EditPhotoUI::ToolRect);
    photo->ShowModal(true);
    // The wheel message carries the address of this point in p1, so the point has to stay alive
    // until OnMessage returns.
    UIPoint at { 700, 420 };
    UIMessage wheel;
    wheel.id = UIMessageId::ZoomWheel;
    wheel.p1 = int64_t(reinterpret_cast<intptr_t>(&at));
    // Three wheel notches in a single message, not three messages.
    wheel.p2 = 3 * int64_t(EditPhotoUI::kWheelNotch);
    bool zoomed = false;
    photo->OnMessage(wheel, zoomed);
    // Drawn after the zoom. The box runs from (560, 250) to (860, 560), so it encloses the zoom
    // point (700, 420).
    photo->OnDrawPress(560, 250);
    photo->OnDrawMove(860, 560);
    photo->OnDrawRelease(860, 560);
    photo->SelectTool(EditPhotoUI::ToolArrow);
    // The release lies beyond the last move, so the arrow runs from (1200, 700) to (880, 470),
    // ending 20 to the right of the box's right edge.
    photo->OnDrawPress(1200, 700);
    photo->OnDrawMove(950, 520);
    photo->OnDrawRelease(880, 470);
    photo->SelectTool(EditPhotoUI::ToolArrow); // its options shown again
    // OnMessage reports through this flag whether it took the wheel; an ignored wheel makes the
    // shot fail although the drawing went through.
    return zoomed;
}

} // namespace

// A control that is absent or is no VCEdit makes the cast null and the call does nothing. A wrong
// name therefore shows only as an empty field in the picture, not as a failed shot.
void SetEditText(UI* screen, const char* name, const std::string& text)
{
    if (auto* edit = dynamic_cast<VCEdit*>(FindControl(*screen, name)))
        edit->SetText(text);
}

void RegisterAccountShots(ShotList& shots)
{
    // The two dialogs are filled by ShowDialog's callback, before they turn modal. In the settings
    // entries the numbers are edition, then tab: 0 the page itself, 1 account, 2 mail, 3 update
    // log.
    shots.insert(shots.end(), {
        { "registerui.xml", ShowRegister },
        { "verifyui.xml",
          [](Backdrop* owner) {
              return ShowDialog<VerifyUI>(owner, [](VerifyUI* dialog) {
                  dialog->SetPhone("0987654321");
                  SetEditText(dialog, "OtpCodeEdit", "654321");
              });
          } },
        { "resetpasswordui.xml",
          [](Backdrop* owner) {
              return ShowDialog<ResetPasswordUI>(
                  owner, [](ResetPasswordUI* dialog) { SetEditText(dialog, "NameEdit", "member@example.com"); });
          } },
        { "mailui.xml", ShowMail },
        { "settingpageframeui.xml", [](Backdrop* o) { return ShowSettings(o, 2, 0); } },
        { "accountui.xml", [](Backdrop* o) { return ShowSettings(o, 2, 1); } },
        { "accountui-edition6.xml", [](Backdrop* o) { return ShowSettings(o, 6, 1); } },
        { "settingmailui.xml", [](Backdrop* o) { return ShowSettings(o, 2, 2); } },
        { "updatelogui.xml", [](Backdrop* o) { return ShowSettings(o, 2, 3); } },
    });
}

void RegisterPhotoShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "editphotoui-zoomed.xml", ShowZoomedPhotoEditor },
    });
}

} // namespace shots
