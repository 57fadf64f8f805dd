#include "screens/start/UpdateUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/core/BuildInfo.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/settings/ServiceSettings.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "net/UpdateDownloader.h"
#include "screens/start/UpdatePackageCheck.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/MessageBoxUI.h"
#include "ui/TextDialogs.h"
#include "ui/UIList.h"
#include "ui/UIMessage.h"

#include <cstdio>

namespace {

constexpr const char* kTag = "UpdateUI";
constexpr double kBytesPerMegabyte = 1048576.0;

void SetWidth(VisualComponent* control, int32_t width)
{
    if (control)
        control->Width = width;
}

} // namespace

UpdateUI::ShellHooks& UpdateUI::Shell()
{
    static ShellHooks hooks;
    return hooks;
}

std::string UpdateUI::PackageName()
{
    return ServiceSettings::Get("UpdatePackage", GetInstallerPackageName());
}

GameCenter* UpdateUI::Center() const
{
    return GetGameCenter(GameContext::Current());
}

void UpdateUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    m_board = BindControl(*this, "BoardPanel");
    m_bar = BindControl(*this, "ProgressBarPanel");
    m_track = BindControl(*this, "BaseBarPanel");
    m_message = dynamic_cast<VCLabel*>(BindControl(*this, "DownloadMsgLabel"));
    m_rate = dynamic_cast<VCLabel*>(BindControl(*this, "DownloadRateLabel"));
    m_amount = dynamic_cast<VCLabel*>(BindControl(*this, "DownloadNumLabel"));
}

void UpdateUI::OnShow(bool visible)
{
    if (!visible)
        return;
    SetControlVisible(m_board, false);
    SetControlVisible(m_track, false);
    SetControlVisible(m_message, false);
    SetWidth(m_bar, 0);
    if (m_rate)
        m_rate->Caption.clear();
    if (m_amount)
        m_amount->Caption.clear();
    m_versionCheckSent = false;
    m_signInCountdown = 0;
    if (!GameCenter::IsNetworkReachable())
        OpenLogin();
}

void UpdateUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (IsReleased())
        return;
    if (!m_versionCheckSent) {
        m_versionCheckSent = true;
        GameCenter* center = Center();
        if ((!center || !center->CheckVersion(kTag)) && m_signInCountdown <= 0)
            m_signInCountdown = kErrorDelay; // never sent: no reply will come
    }
    if (m_signInCountdown > 0) {
        m_signInCountdown -= seconds;
        if (m_signInCountdown <= 0)
            OpenLogin();
    }
}

void UpdateUI::OpenLogin()
{
    UI* screen = CreateUIByClassName(kSignInScreen);
    CustomUI* login = dynamic_cast<CustomUI*>(screen);
    if (!login) {
        delete screen;
        return;
    }
    if (login->Create(true))
        Release();
}

void UpdateUI::OnMessage(UIMessage& message, bool& handled)
{
    switch (message.id) {
    case GameCenter::kVersionMessage:
        handled = true;
        if (message.p1 != 0) {
            ShowErrorCode(static_cast<int32_t>(message.p1));
            m_signInCountdown = kErrorDelay;
            return;
        }
        m_updateLevel = static_cast<int32_t>(message.p2);
        if (GameCenter* center = Center(); !center || !center->RequestUpdateList())
            m_signInCountdown = kErrorDelay;
        return;
    case GameCenter::kUpdateListMessage: {
        handled = true;
        if (message.p1 != 0) {
            ShowErrorCode(static_cast<int32_t>(message.p1));
            m_signInCountdown = kErrorDelay;
            return;
        }
        if (m_updateLevel <= 0) {
            m_signInCountdown = kNoUpdateDelay;
            return;
        }
        if (!m_ask) {
            auto ask = std::make_unique<UpdateAskUI>();
            if (!ask->Create(false)) {
                ask.release(); // a failed create released it
                m_signInCountdown = kNoUpdateDelay;
                return;
            }
            m_ask = ask.release();
            Children().Add(m_ask);
        }
        m_ask->SetTexts(GetText(kAskTitleText), GetText(kAskMessageText),
                        m_updateLevel == 1 ? UpdateAskUI::Offered : UpdateAskUI::Required);
        m_ask->ShowModal(true);
        return;
    }
    case UpdateDownloader::FileSaved:
        handled = true;
        return;
    case UpdateDownloader::AllSaved:
        handled = true;
        OnPackageSaved(message.Text());
        return;
    case UpdateDownloader::BatchFailed:
        handled = true;
        ShowMessageBox(GetText(kDownloadFailedText), kFailTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    case UpdateDownloader::Progress:
        handled = true;
        OnProgress(message.p1, message.p2);
        return;
    default:
        break;
    }
}

void UpdateUI::OnPackageSaved(const std::string& name)
{
    UpdateDownloader& downloader = UpdateDownloader::Instance();
    const std::string path = downloader.LocalPath(name);
    const GameCenter* center = Center();
    // Nothing is opened unless its digest is the one the update list names,
    // and the list came over TLS (or from this machine); a rejected file is
    // deleted.
    const bool trustedList = GameCenter::IsEnvelopeTransport(GetUpdateFilesBase());
    if (!path.empty() && !trustedList)
        std::remove(path.c_str());
    if (path.empty() || !center || !trustedList
        || VerifyUpdatePackage(path, center->updateListText, PackageName()) != PackageCheck::Verified) {
        ShowMessageBox(GetText(kPackageRejectedText), kFailTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    if (Shell().openWithSystem && Shell().openWithSystem(path) && Shell().quitApplication)
        Shell().quitApplication();
}

void UpdateUI::OnProgress(int64_t received, int64_t total)
{
    if (total <= 0 || received < 0)
        return;
    const float r = static_cast<float>(received) / static_cast<float>(total);
    if (m_bar && m_track)
        m_bar->Width = static_cast<int32_t>(static_cast<float>(m_track->Width) * r);
    if (m_rate)
        m_rate->Caption = GetText(kRateText, static_cast<double>(r) * 100.0);
    if (m_amount)
        m_amount->Caption = m_amount->Hint + GetText(kAmountText, static_cast<double>(received) / kBytesPerMegabyte) + "MB";
}

void UpdateUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    if (child != m_ask || !m_ask)
        return;
    if (result != 1) {
        OpenLogin();
        return;
    }
    ShowDownload();
    UpdateDownloader& downloader = UpdateDownloader::Instance();
    downloader.Add(PackageName(), 0);
    downloader.StartNext();
}

void UpdateUI::ShowDownload()
{
    SetControlVisible(m_board, true);
    SetControlVisible(m_track, true);
    SetControlVisible(m_message, true);
    SetWidth(m_bar, 0);
}

void UpdateUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t)
{
    if (request.title == kFailTitle)
        OpenLogin();
}

void UpdateUI::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    SetWidth(m_bar, 0);
}
