/*
 * Sends the profile's stored sign-in when shown, then waits for one of two outcomes. A refusal
 * comes back as a sign-in message with a non-zero p1 and leads to a new sign-in screen. Success is
 * not taken from that message: Update watches the data center's member state and hands over to the
 * main frame once the stock list is current.
 */
#include "screens/account/ReloginUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/settings/Profile.h"
#include "screens/account/LoginUI.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"

GameCenter* ReloginUI::Center() const
{
    return GetGameCenter(GameContext::Current());
}

void ReloginUI::OnShow(bool visible)
{
    if (!visible)
        return;
    GameCenter* center = Center();
    if (!center)
        return;
    center->InvalidateDataToken();
    center->minutePollTimer = LoginUI::kPollSoon;
    const Profile* profile = Profile::Current;
    // A stored product outside the sign-in screen's rows leaves the center's edition as it is.
    if (profile && profile->LastShowProduct >= 0 && profile->LastShowProduct < LoginUI::kProductRows)
        center->SetEdition(profile->LastShowProduct);
    // Nothing stored (or nothing sent): no reply will come, so the member
    // signs in by hand.
    if (!profile || !center->Login(profile->Account, profile->Password, ClassName()))
        ReturnToLogin();
}

void ReloginUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (IsReleased())
        return;
    if (GameCenter* center = Center(); center && center->memberState == GameCenter::StockListCurrent)
        EnterMainFrame();
}

void ReloginUI::EnterMainFrame()
{
    HandOverToMainFrame(this);
}

void ReloginUI::ReturnToLogin()
{
    // Nothing after Release may touch this screen's members.
    Release();
    auto* login = new LoginUI();
    login->Create(true);
}

void ReloginUI::OnMessage(UIMessage& message, bool& handled)
{
    if (IsVisible() && message.id == GameCenter::kSignInMessage) {
        handled = true;
        if (message.p1 != 0)
            ReturnToLogin();
        return;
    }
    CustomUI::OnMessage(message, handled);
}
