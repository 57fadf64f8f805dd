/*
 * Runs the sign-in screen. OnCreate finds the controls by name and wires their handlers, and
 * OnShow resets them from the profile each time the screen appears. SignIn checks the input and
 * starts a login at the data center; failures come back through OnMessage, while Update watches
 * the member state and hands the window to the main frame once it is reached. Mail, password
 * reset, terms and registration are child screens made on first use and kept. A control missing
 * from the layout leaves a null pointer, so members are tested before use.
 */
#include "screens/account/LoginUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/core/BuildInfo.h"
#include "screens/account/AccountRules.h"
#include "engine/settings/PasswordStore.h"
#include "engine/settings/Profile.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/Redraw.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/MessageBoxUI.h"
#include "ui/TextDialogs.h"
#include "ui/UIList.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <climits>

namespace {

// Each name must equal the ClassName() of the screen it creates: ChildByClass finds a kept child
// by that comparison, and a mismatch would make another screen on each call.
constexpr const char* kRegisterScreen = "RegisterUI";
constexpr const char* kMailScreen = "MailUI";
constexpr const char* kResetScreen = "ResetPasswordUI";
constexpr int32_t kCaretAtEnd = 9999;
// The title doubles as the key by which OnMessageBoxResult recognises the answer to the clear-data
// question.
constexpr const char* kClearDataTitle = "clear_data";

// A child screen made by class name on first use and kept; null when no
// such screen is registered or its layout does not load.
UI* ChildByClass(UI* owner, const char* className)
{
    // A child made by an earlier click is reused, so a second click reopens the same screen.
    for (size_t i = 0; i < owner->Children().Count(); ++i)
        if (UI* child = owner->Children().GetAt(i); child && child->ClassName() == className)
            return child;
    // An object that is not a CustomUI is deleted here because nothing owns it yet. Deleting null
    // does nothing, so an unregistered name takes the same path.
    UI* made = CreateUIByClassName(className);
    auto* screen = dynamic_cast<CustomUI*>(made);
    if (!screen) {
        delete made;
        return nullptr;
    }
    // No delete on this path: a failed Create releases the screen itself.
    if (!screen->Create(false))
        return nullptr;
    // From here the children list owns the screen, and callers hold a borrowed pointer.
    owner->Children().Add(screen);
    return screen;
}

} // namespace

// One set of hooks for the whole process, built on the first call. The reference is writable, so
// the shell installs its functions through it, and the handlers below test each hook before
// calling it.
LoginUI::ShellHooks& LoginUI::Shell()
{
    static ShellHooks hooks;
    return hooks;
}

// Looked up on each call and not cached. The result can be null, so callers test it first.
GameCenter* LoginUI::Center() const
{
    return GetGameCenter(GameContext::Current());
}

// Puts the caret behind the last character: a text of size 10 gives min(9999, 10) = 10. A null
// edit is ignored, so callers can pass a bound pointer without testing it.
void LoginUI::FocusAtEnd(VCEdit* edit)
{
    if (!edit)
        return;
    edit->SetFocus();
    edit->Caret = std::min<int32_t>(kCaretAtEnd, static_cast<int32_t>(edit->Text.size()));
    edit->UpdateCaretPosition();
}

// Runs before the first show. A cast of a missing control, or of one with another type, gives
// null, which switches off just the feature that needs it.
void LoginUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bg = BindControl(*this, "BgPanel");
    m_version = dynamic_cast<VCLabel*>(BindControl(*this, "VersionLabel"));
    m_select = dynamic_cast<VCButton*>(BindControl(*this, "SelectButton"));
    m_open = dynamic_cast<VCButton*>(BindControl(*this, "OpenButton"));
    m_selectLabel = dynamic_cast<VCLabel*>(BindControl(*this, "SelectLabel"));
    m_products = dynamic_cast<VCListBox*>(BindControl(*this, "SelectListBox"));
    m_name = dynamic_cast<VCLabel*>(BindControl(*this, "NameLabel"));
    m_phone = dynamic_cast<VCEdit*>(BindControl(*this, "PhoneEdit"));
    m_code = dynamic_cast<VCEdit*>(BindControl(*this, "CodeEdit"));
    m_saveAccount = dynamic_cast<VCCheckBox*>(BindControl(*this, "AccountButton"));
    m_savePassword = dynamic_cast<VCCheckBox*>(BindControl(*this, "PswdButton"));
    m_confirm = BindControl(*this, "ConfirmButton");
    m_clearData = BindControl(*this, "ClearDataButton");
    m_max = BindControl(*this, "MaxButton");
    m_norm = BindControl(*this, "NormButton");
    m_eye = dynamic_cast<VCButton*>(BindControl(*this, "EyeButton"));
    m_contact = BindControl(*this, "ContactButton");
    const char* clearButtons[2] = { "ClearButton0", "ClearButton1" };
    const char* clearPanels[2] = { "ClearPanel0", "ClearPanel1" };
    // Index 0 belongs to the phone edit and 1 to the password edit; OnEditChanged and
    // OnClearButton use the same numbering. The handler captures i by value because the loop
    // variable is gone by the time of a click.
    for (int32_t i = 0; i < 2; ++i) {
        m_clearButton[i] = BindControl(*this, clearButtons[i]);
        m_clearPanel[i] = BindControl(*this, clearPanels[i]);
        if (m_clearButton[i])
            m_clearButton[i]->ClickHandler = [this, i](VisualComponent*) { OnClearButton(i); };
    }

    if (m_select)
        m_select->ClickHandler = [this](VisualComponent*) { ToggleProductList(); };
    if (m_products)
        m_products->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnProductSelected(); };
    // Both edits share their handlers, which tell them apart by the sender.
    for (VCEdit* edit : { m_phone, m_code }) {
        if (!edit)
            continue;
        edit->ChangeHandler = [this](VisualComponent* e, const VCHandlerArgs&) { OnEditChanged(e); };
        edit->KeyDownHandler = [this](VisualComponent* e, int32_t key) { OnEditKeyDown(e, key); };
    }
    if (m_code)
        m_code->PasswordChar = "*";
    if (m_saveAccount)
        m_saveAccount->ClickHandler = [this](VisualComponent*) { OnAccountBox(); };
    if (m_savePassword)
        m_savePassword->ClickHandler = [this](VisualComponent*) { OnPasswordBox(); };
    if (m_confirm)
        m_confirm->ClickHandler = [this](VisualComponent*) { SignIn(); };
    if (m_clearData)
        m_clearData->ClickHandler = [this](VisualComponent*) { OnClearDataButton(); };
    if (m_eye)
        m_eye->ClickHandler = [this](VisualComponent*) { OnEyeButton(); };
    if (VisualComponent* service = BindControl(*this, "ServiceButton"))
        service->ClickHandler = [this](VisualComponent*) {
            if (UI* mail = ChildByClass(this, kMailScreen))
                FadeToScreen(mail);
        };
    if (VisualComponent* reg = BindControl(*this, "RegisterButton"))
        reg->ClickHandler = [this](VisualComponent*) { OnRegisterButton(); };
    if (VisualComponent* reset = BindControl(*this, "ResetButton"))
        reset->ClickHandler = [this](VisualComponent*) {
            if (UI* screen = ChildByClass(this, kResetScreen))
                screen->ShowModal(true);
        };
    if (VisualComponent* exitButton = BindControl(*this, "ExitButton"))
        exitButton->ClickHandler = [](VisualComponent*) {
            if (Shell().quitApplication)
                Shell().quitApplication();
        };
    // The two buttons swap visibility before the hook is called, so they change over even where no
    // hook is installed.
    if (m_max)
        m_max->ClickHandler = [this](VisualComponent*) {
            SetControlVisible(m_max, false);
            SetControlVisible(m_norm, true);
            if (Shell().maximizeWindow)
                Shell().maximizeWindow();
        };
    if (m_norm) {
        m_norm->Visible = false;
        m_norm->ClickHandler = [this](VisualComponent*) {
            SetControlVisible(m_max, true);
            SetControlVisible(m_norm, false);
            if (Shell().zoomWindow)
                Shell().zoomWindow();
        };
    }
    if (VisualComponent* minButton = BindControl(*this, "MinButton"))
        minButton->ClickHandler = [](VisualComponent*) {
            if (Shell().minimizeWindow)
                Shell().minimizeWindow();
        };
    // The address to open is the control's own Hint; with an empty one a click does nothing.
    if (m_contact)
        m_contact->ClickHandler = [this](VisualComponent*) {
            if (Shell().openInBrowser && !m_contact->Hint.empty())
                Shell().openInBrowser(m_contact->Hint);
        };
    SetControlVisible(BindControl(*this, "ScrollBar"), false);
}

// Does its work on showing only. The order matters: the edits are emptied first and filled from
// the profile afterwards, so text typed before the screen was hidden stays only if the profile
// brings it back.
void LoginUI::OnShow(bool visible)
{
    if (!visible)
        return;
    CoverWindow(m_bg);
    Profile* profile = Profile::Current;
    if (m_saveAccount)
        m_saveAccount->Checked = profile && profile->SaveAccount;
    if (m_savePassword)
        m_savePassword->Checked = profile && profile->SavePassword;
    for (int32_t i = 0; i < 2; ++i)
        ShowClearControls(i, false);
    if (m_phone)
        m_phone->SetText(std::string());
    if (m_code)
        m_code->SetText(std::string());
    // The button state and the mask are reset together, before ShowEyeCaption reads the state and
    // before the saved password is set below, so the password starts out masked.
    if (m_eye)
        m_eye->Down = false;
    if (m_code)
        m_code->PasswordChar = "*";
    ShowEyeCaption();
    FocusAtEnd(m_phone);
    // A full set of retries for each show; OnMessage counts them down.
    m_tokenRetries = kTokenRetries;
    if (m_open)
        m_open->Down = false;
    SetControlVisible(m_products, false);

    // The stored row must exist both in the product range 0 to 6 and in the list. A stored 4 with
    // three rows in the list is not restored, and without a profile the value is -1.
    const int32_t last = profile ? profile->LastShowProduct : -1;
    const int32_t rows = m_products ? static_cast<int32_t>(m_products->Items.size()) : 0;
    const bool restored = m_products && last >= 0 && last < kProductRows && last < rows;
    if (restored) {
        m_products->RowIndex = last;
        OnProductSelected();
    } else {
        if (m_products)
            m_products->RowIndex = -1;
        if (m_name && m_select)
            m_name->Caption = m_select->Hint;
        if (m_selectLabel)
            m_selectLabel->Caption.clear();
    }
    if (profile && profile->SaveAccount)
        if (m_phone) {
            m_phone->SetText(profile->Account);
            FocusAtEnd(m_phone);
        }
    if (profile && profile->SavePassword && m_code)
        m_code->SetText(profile->Password);
    if (m_version)
        m_version->Caption = account::VersionCaption();
    if (GameCenter* center = Center()) {
        center->InvalidateDataToken();
        center->minutePollTimer = kPollSoon;
    }

    // The product is not chosen here: the member switches products in the
    // main frame's title bar, and the sign-in screen signs in to the one
    // shown last; on a first start, to the deployment's default.
    if (m_products)
        m_products->RowIndex = restored ? last : GetSignInEdition();
    // With the open button hidden and the select button not pickable, the row set above stands for
    // this sign-in.
    SetControlVisible(m_open, false);
    if (m_select)
        m_select->Pickable = false;
    // Carries the row into the name label and, for rows 0 to 6, into the data center's edition.
    // Without a list box it returns at once.
    OnProductSelected();
}

// Call it after the screen is shown, since OnShow empties the account edit. The password edit gets
// the focus if it is empty; if a saved password already fills it, the focus goes to the account.
void LoginUI::ShowAccount(const std::string& account)
{
    if (!m_phone || account.empty())
        return;
    m_phone->SetText(account);
    ShowClearControls(0, true);
    FocusAtEnd(m_code && m_code->Text.empty() ? m_code : m_phone);
}

// Applies the list's current row and closes the list. A row outside the list changes nothing. Rows
// from 7 up still change the caption but leave the edition alone, because only rows below
// kProductRows stand for editions.
void LoginUI::OnProductSelected()
{
    if (!m_products)
        return;
    const int32_t row = m_products->RowIndex;
    if (row < 0 || row >= static_cast<int32_t>(m_products->Items.size()))
        return;
    if (m_selectLabel)
        m_selectLabel->Caption.clear();
    if (m_name)
        m_name->Caption = m_products->Items[static_cast<size_t>(row)];
    if (m_open)
        m_open->Down = false;
    SetControlVisible(m_products, false);
    if (row < kProductRows)
        if (GameCenter* center = Center())
            center->SetEdition(row);
}

// The open button's Down flag records whether the list is open. Code that closes the list
// elsewhere clears the flag too, or the next click would close a list already closed.
void LoginUI::ToggleProductList()
{
    if (!m_open || !m_products)
        return;
    const bool wasDown = m_open->Down;
    m_open->Down = !wasDown;
    SetControlVisible(m_products, !wasDown);
}

// Reached from the confirm button and from Return in the password edit. The checks stop at the
// first failure, so a missing product is reported before missing fields, and nothing is stored
// until both have passed.
void LoginUI::SignIn()
{
    const int32_t row = m_products ? m_products->RowIndex : -1;
    if (row < 0) {
        ShowMessageBox(m_select ? m_select->Hint : std::string(), "err", MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    const std::string account = m_phone ? m_phone->Text : std::string();
    const std::string password = m_code ? m_code->Text : std::string();
    if (account.empty() || password.empty()) {
        ShowMessageBox(GetText(kMissingFieldsText), "", MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    // Stored before the reply is known. OnShow reads the values back later: a sign-in with row 2
    // stores 2 as LastShowProduct, and the next show restores row 2 if the list still has it.
    if (Profile* profile = Profile::Current) {
        profile->Account = account;
        profile->Password = password;
        profile->LastShowProduct = row;
    }
    GameCenter* center = Center();
    // The button is disabled only when Login returns true. After a false return it stays usable
    // for another try. The failure paths in OnMessage enable it again.
    if (center && center->Login(account, password, ClassName()) && m_confirm)
        m_confirm->SetEnabled(false); // until the sign-in reply (76) or the hand-over
}

// The index goes straight into two-element arrays, so it must be 0 or 1. OnEditChanged drops its
// -1 before calling.
void LoginUI::ShowClearControls(int32_t which, bool show)
{
    SetControlVisible(m_clearButton[which], show);
    SetControlVisible(m_clearPanel[which], show);
}

void LoginUI::OnEditChanged(VisualComponent* edit)
{
    const int32_t which = edit == m_phone ? 0 : edit == m_code ? 1 : -1;
    if (which < 0)
        return;
    // The cast holds because the sender was just matched to one of the two edits. The clear
    // controls show only while there is text to clear.
    ShowClearControls(which, !static_cast<VCEdit*>(edit)->Text.empty());
}

// Tab or Return in the phone edit moves on to the password. Return in the password edit goes back
// if the phone is empty, does nothing if the password is empty, and otherwise signs in.
void LoginUI::OnEditKeyDown(VisualComponent* edit, int32_t key)
{
    if (edit == m_phone && (key == VKey::Tab || key == VKey::Return)) {
        FocusAtEnd(m_code);
        return;
    }
    if (edit != m_code || key != VKey::Return)
        return;
    if (!m_phone || m_phone->Text.empty())
        FocusAtEnd(m_phone);
    else if (!m_code->Text.empty())
        SignIn();
}

void LoginUI::OnClearButton(int32_t which)
{
    VCEdit* edit = which == 0 ? m_phone : m_code;
    ShowClearControls(which, false);
    if (!edit)
        return;
    edit->SetText(std::string());
    // An edit that already has the focus is left alone; only one without it is given focus and
    // caret.
    if (!edit->Focused)
        FocusAtEnd(edit);
}

// Reads Down as the state after the click: down means readable, with no mask character, and up
// means masked.
void LoginUI::OnEyeButton()
{
    if (!m_code || !m_eye)
        return;
    m_code->PasswordChar = m_eye->Down ? "" : "*";
    // Rebuild the shown text for the new mask.
    const std::string text = m_code->Text;
    // Text is emptied before it is set again, so the copy above is what preserves the password.
    m_code->Text.clear();
    m_code->SetText(text);
    ShowEyeCaption();
}

// Reads the eye button's state, so it must run after Down is settled. An unchanged caption returns
// early and asks for no redraw.
void LoginUI::ShowEyeCaption()
{
    if (!m_eye)
        return;
    const std::string caption = GetText(m_eye->Down ? kHidePasswordText : kShowPasswordText);
    if (m_eye->Caption == caption)
        return;
    m_eye->Caption = caption;
    MarkRedraw();
}

void LoginUI::OnAccountBox()
{
    if (Profile* profile = Profile::Current; profile && m_saveAccount)
        profile->SaveAccount = m_saveAccount->Checked;
}

// Ticking the password box also ticks and stores the account box, since a password is of no use
// without its account. Unticking it leaves the account choice as it was.
void LoginUI::OnPasswordBox()
{
    Profile* profile = Profile::Current;
    if (!profile || !m_savePassword)
        return;
    profile->SavePassword = m_savePassword->Checked;
    if (m_savePassword->Checked) {
        if (m_saveAccount)
            m_saveAccount->Checked = true;
        profile->SaveAccount = true;
        // The warning does not undo the tick; it only tells the member that this store keeps no
        // secrets.
        if (IPasswordStore* store = GetPasswordStore(); store && !store->KeepsSecrets())
            ShowMessageBox(GetText(kPasswordNotKeptText), "", MessageBoxRequest::Ok, nullptr, true);
    }
}

void LoginUI::OnClearDataButton()
{
    // Clearing makes the next start download every table again: ask first.
    ShowMessageBox(GetText(kClearDataQuestionText), kClearDataTitle, MessageBoxRequest::OkCancel, nullptr, true);
}

// Answers to the screen's other boxes arrive here too, and the title test drops them. The closing
// box below has an empty title, so its own Ok does not start the clearing again.
void LoginUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t result)
{
    if (request.title != kClearDataTitle || result != ResultOk)
        return;
    // Save follows at once so that the cleared update time is on record for the next start.
    if (Profile* profile = Profile::Current) {
        profile->ClearLastUpdateTime();
        profile->Save();
    }
    ShowMessageBox(m_clearData ? m_clearData->Hint : std::string(), "", MessageBoxRequest::Ok, nullptr, true);
}

// The terms come before registration: this shows them modally, and OnChildClosed goes on when they
// are accepted. m_eula is set only after Create succeeds, so a failed attempt is made afresh at
// the next click.
void LoginUI::OnRegisterButton()
{
    if (!m_eula) {
        auto* eula = new EULA_UI();
        if (!eula->Create(false))
            return;
        Children().Add(eula);
        m_eula = eula;
    }
    m_eula->ShowModal(true);
}

void LoginUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    // Only the terms dialog closed with Ok leads on to registration; other children and a refusal
    // leave the sign-in screen as it is.
    if (child != m_eula || result != ResultOk)
        return;
    if (!m_register)
        m_register = ChildByClass(this, kRegisterScreen);
    // Tested before hiding, so if the registration screen cannot be made the sign-in screen stays
    // up.
    if (!m_register)
        return;
    SetVisible(false);
    m_register->Activate(true);
}

void LoginUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The base update may have released the screen, and a released screen must not start a
    // hand-over.
    if (IsReleased())
        return;
    // The successful end of a sign-in is seen here, not in OnMessage. EnterMainFrame releases this
    // screen, so it has to stay the last step.
    if (GameCenter* center = Center(); center && center->memberState == GameCenter::StockListCurrent)
        EnterMainFrame();
}

// Making the frame is the step that can fail with a way back, so it comes before anything is
// released. A true return tells the caller that its screen has been released.
bool HandOverToMainFrame(UI* screen)
{
    UI* made = CreateUIByClassName(LoginUI::kMainFrameScreen);
    auto* frame = dynamic_cast<CustomUI*>(made);
    if (!frame) {
        delete made;
        return false;
    }
    screen->Release();
    if (UIManager* manager = UIManager::Current()) {
        manager->PostMessage(UIMessageId::Busy, 1, 0);
        // The news screen of an earlier sign-in goes with it: nothing else
        // releases it, and each sign-out and in would keep one more.
        for (UI* earlier : manager->Snapshot())
            if (earlier->ClassName() == LoginUI::kNewsScreen)
                earlier->Release();
    }
    // Made after the loop above, which picks by class name and could otherwise release the new
    // news screen along with the old.
    if (auto* news = dynamic_cast<CustomUI*>(CreateUIByClassName(LoginUI::kNewsScreen)))
        news->Create(false);
    if (frame->Create(true))
        frame->SetStyle(LoginUI::kFrameStyle, true);
    return true;
}

// A hidden screen leaves messages to the base class, so replies meant for a child screen cause no
// boxes here. Cases that return have dealt with the message fully; those that break still pass it
// to the base class.
void LoginUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible()) {
        CustomUI::OnMessage(message, handled);
        return;
    }
    GameCenter* center = Center();
    switch (message.id) {
    case UIMessageId::ServerNotice:
        ShowMessageBox(message.Text(), "Kick_out", MessageBoxRequest::Ok, nullptr, true);
        handled = true;
        return;
    case GameCenter::kSignInMessage: {
        const int32_t code = static_cast<int32_t>(message.p1);
        // Enabled before the message box: the box disables the screen and
        // gives each control back the state it had when the box opened.
        if (m_confirm)
            m_confirm->SetEnabled(true);
        // Code 903 shows the server's own words, other non-zero codes go to ShowErrorCode, and 0
        // shows nothing because the sign-in chain is still running.
        if (code == kNeedVerifyCode)
            ShowMessageBox(center ? center->serverMessage : std::string(), "need_verify", MessageBoxRequest::Ok,
                           nullptr, true);
        else if (code != 0)
            ShowErrorCode(code);
        handled = true;
        return;
    }
    case GameCenter::kDataTokenMessage:
        if (message.p1 != 0 && center) {
            // With 5 retries, the first four failures count down to 1 and invalidate the token for
            // another attempt. The fifth finds 1, resets the session and reports the failure.
            if (m_tokenRetries > 1) {
                --m_tokenRetries;
                center->InvalidateDataToken();
            } else {
                --m_tokenRetries;
                center->ResetSession();
                if (m_confirm)
                    m_confirm->SetEnabled(true);
                ShowMessageBox(GetText(kTokenFailedText), "err", MessageBoxRequest::Ok, nullptr, true);
            }
        }
        break;
    case kFirstPollMessage:
        // A failed first poll has no retries: the session is reset at once and the button enabled
        // before the box opens, for the reason given at the sign-in reply.
        if (message.p1 != 0 && center) {
            center->ResetSession();
            if (m_confirm)
                m_confirm->SetEnabled(true);
            ShowMessageBox(GetText(kPollFailedText), "err", MessageBoxRequest::Ok, nullptr, true);
        }
        break;
    default:
        break;
    }
    CustomUI::OnMessage(message, handled);
}

// Adjusts only the background's height to the frame's content area; without a frame it stays as it
// is.
void LoginUI::FitToFrame()
{
    if (IMainFrame* frame = MainFrame(); frame && m_bg)
        m_bg->Height = frame->GetContentRect(false).Height();
}

void LoginUI::OnResize(int32_t width, int32_t height)
{
    // The base class resizes first, so the edge placement has the last word.
    CustomUI::OnResize(width, height);
    account::KeepAtEdge(*this, true);
}
