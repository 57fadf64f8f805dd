/*
 * Binds the controls the bond list pages share and gathers the codes their rows wait on into
 * single match requests. Codes collected in pendingSymbols leave through SendPendingSymbols, which
 * also records the batch it sent. BindListControls fills the control pointers, so until it has run
 * they are null and ScrollPosition answers 0.
 */
#include "screens/convertiblebond/BondListPage.h"

#include "datacenter/GameCenter.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "ui/ControlBinding.h"

BondListPage::BondListPage(const char* className) : ViewPageframeUI(className)
{
    // The bond lists have no strategy groups to poll.
    m_strategyChainOn = false;
}

void BondListPage::OnRelease()
{
    // The rows let go of their own holds first; ReleaseAll then drops whatever is left in the
    // holder before the base page is released.
    ClearRows();
    m_rowFeeds.ReleaseAll();
    ViewPageframeUI::OnRelease();
}

GameCenter* BondListPage::Center() const { return CurrentCenter(); }

VisualComponent* BondListPage::Control(const std::string& name) const
{
    return FindControl(const_cast<BondListPage&>(*this), name);
}

int32_t BondListPage::ScrollPosition() const { return m_scrollBar ? m_scrollBar->Position : 0; }

void BondListPage::SendPendingSymbols()
{
    // The set holds each code once, in ascending byte order: no code goes
    // twice in one request.
    std::vector<std::string> codes(pendingSymbols.begin(), pendingSymbols.end());
    // The set is emptied before the centre is looked at, so a call without a centre also ends with
    // no codes waiting.
    pendingSymbols.clear();
    GameCenter* center = Center();
    if (!center || codes.empty())
        return;
    center->RequestMatchList(codes, GameCenter::kSecondMatchListSlot, false, ClassName());
    ++m_matchRequests;
    m_lastMatchCodes = std::move(codes);
}

VisualComponent* BondListPage::BindHidden(const std::string& name)
{
    VisualComponent* control = BindControl(*this, name);
    SetControlVisible(control, false);
    return control;
}

void BondListPage::BindListControls()
{
    m_listPanel = BindControl(*this, "ListPanel");
    m_itemListPanel = BindControl(*this, "ItemListPanel");
    m_linePanel = BindHidden("LinePanel");
    m_noDataLabel = BindHidden("NoDataLabel");
    m_contentLabel = dynamic_cast<VCLabel*>(BindHidden("ContentLabel"));
    m_nameLabel = dynamic_cast<VCLabel*>(BindHidden("NameLabel"));
    m_industryLabel = dynamic_cast<VCLabel*>(BindHidden("IndustryLabel"));
    m_arrowButton = dynamic_cast<VCButton*>(BindHidden("ArrawButton"));
    // A missing scroll bar, or a control of another type, leaves the pointer null and the scroll
    // controller without a target from here.
    if ((m_scrollBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"))))
        GetScrollCtrl()->SetTarget(m_scrollBar);
}
