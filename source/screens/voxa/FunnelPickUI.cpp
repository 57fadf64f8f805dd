// The line options dialog of the Voxa realtime chart.
#include "screens/voxa/FunnelPickUI.h"

#include "engine/settings/Profile.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCObjectList.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <cstdio>

namespace {

// The three name tables are indexed by the Group values, so their order must stay CDP, EMA, MA. A
// swapped entry would tie one group's controls to another group's profile flags.
const char* const kFunnelSwitchNames[FunnelPickUI::kGroups] = { "CDPSwitchButton", "EMASwitchButton",
                                                                 "MASwitchButton" };
// The number is the box's index from 0: group 1 with k = 2 gives "EMACheckBox2" here and
// "EMAonCheckBox2" for its mirror.
const char* const kFunnelBoxFormats[FunnelPickUI::kGroups] = { "CDPCheckBox%d", "EMACheckBox%d", "MACheckBox%d" };
const char* const kFunnelMirrorFormats[FunnelPickUI::kGroups] = { "CDPonCheckBox%d", "EMAonCheckBox%d",
                                                                  "MAonCheckBox%d" };

// The profile's switch and flag row of a group.
uint8_t* FunnelFlags(Profile& p, int32_t group, uint8_t*& switchByte)
{
    // GroupMa is reached through the default, so any unknown group would also land on the MA
    // settings. The loops that call this stay within kGroups.
    switch (group) {
    case FunnelPickUI::GroupCdp: switchByte = &p.CDPSwitch; return p.CDP;
    case FunnelPickUI::GroupEma: switchByte = &p.EMASwitch; return p.EMA;
    default: switchByte = &p.MASwitch; return p.MA;
    }
}

// Only a web address opens in the browser.
bool FunnelWebAddress(const std::string& url)
{
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

} // namespace

FunnelPickUI::FunnelPickUI() : CustomUI("FunnelPickUI") { }

VCCheckBox* FunnelPickUI::Box(int32_t group, int32_t k) const
{
    // The limit is the group's own count, not the array's width: Box(GroupEma, 3) gives null
    // although each row has room for six. A valid index can also give null when the layout has no
    // such check box.
    return group >= 0 && group < kGroups && k >= 0 && k < BoxCount(group) ? m_boxes[group][k] : nullptr;
}

VCCheckBox* FunnelPickUI::Mirror(int32_t group, int32_t k) const
{
    return group >= 0 && group < kGroups && k >= 0 && k < BoxCount(group) ? m_mirrors[group][k] : nullptr;
}

void FunnelPickUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    using GroupRefresh = void (FunnelPickUI::*)();
    // Same order as the name tables, since both are indexed by g.
    static const GroupRefresh kRefreshes[kGroups] = { &FunnelPickUI::RefreshCdpGroup, &FunnelPickUI::RefreshEmaGroup,
                                                      &FunnelPickUI::RefreshMaGroup };
    for (int32_t g = 0; g < kGroups; ++g) {
        m_switches[g] = dynamic_cast<VCButton*>(BindControl(*this, kFunnelSwitchNames[g]));
        // The cast gives null when the control is missing or of another type. Every later use of
        // these pointers therefore tests them, and the dialog works with a partial layout.
        if (m_switches[g]) {
            const GroupRefresh refresh = kRefreshes[g];
            // The handler only refreshes the rows from the switch's Down; it does not change Down
            // itself. The member pointer is captured by value because the loop variable is gone
            // when the click comes.
            m_switches[g]->MouseUpHandler = [this, refresh](VisualComponent*, int32_t, int32_t, int32_t) {
                (this->*refresh)();
            };
        }
        for (int32_t k = 0; k < BoxCount(g); ++k) {
            // The longest name, such as "CDPonCheckBox0", takes 15 bytes with its terminator.
            char name[32];
            std::snprintf(name, sizeof name, kFunnelBoxFormats[g], int(k));
            m_boxes[g][k] = dynamic_cast<VCCheckBox*>(BindControl(*this, name));
            if (m_boxes[g][k])
                m_boxes[g][k]->ClickHandler = [this, g](VisualComponent*) { OnGroupCheckBoxClick(g); };
            std::snprintf(name, sizeof name, kFunnelMirrorFormats[g], int(k));
            m_mirrors[g][k] = dynamic_cast<VCCheckBox*>(BindControl(*this, name));
            if (m_mirrors[g][k])
                m_mirrors[g][k]->ClickHandler = [this, g](VisualComponent*) { OnGroupOnCheckBoxClick(g); };
        }
    }
    m_okButton = dynamic_cast<VCButton*>(BindControl(*this, "OkButton"));
    m_cancelButton = dynamic_cast<VCButton*>(BindControl(*this, "CancelButton"));
    m_infoButton = dynamic_cast<VCButton*>(BindControl(*this, "InfoButton"));
    if (m_okButton)
        m_okButton->ClickHandler = [this](VisualComponent*) { OnOkButtonClick(); };
    if (m_cancelButton)
        m_cancelButton->ClickHandler = [this](VisualComponent*) { OnCancelButtonClick(); };
    if (m_infoButton)
        m_infoButton->ClickHandler = [this](VisualComponent*) { OnInfoButtonClick(); };
    if (VCObject* anchor = Controls().FindByName("BasePanel"); anchor && anchor->GetComponent())
        context.anchor = anchor;
    if (CMessageBoxUI* box = CMessageBoxUI::Make())
        AdoptMessageBox(box);
}

void FunnelPickUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    // Without a profile the controls keep whatever state they had.
    if (!visible || !Profile::Current)
        return;
    Profile& p = *Profile::Current;
    // Only switches and boxes are loaded here. The mirrors have no flags of their own in the
    // profile and take their ticks from the boxes.
    for (int32_t g = 0; g < kGroups; ++g) {
        uint8_t* switchByte = nullptr;
        const uint8_t* flags = FunnelFlags(p, g, switchByte);
        if (m_switches[g])
            m_switches[g]->Down = *switchByte != 0;
        for (int32_t k = 0; k < BoxCount(g); ++k)
            if (m_boxes[g][k])
                m_boxes[g][k]->Checked = flags[k] != 0;
    }
    // This has to follow the loading above, because the refresh copies the boxes' ticks to the
    // mirrors and picks the visible row by the switch.
    RefreshCdpGroup();
    RefreshEmaGroup();
    RefreshMaGroup();
}

void FunnelPickUI::RefreshGroup(int32_t group)
{
    if (group < 0 || group >= kGroups)
        return;
    // Both rows are hidden first and one is shown afterwards, so the two never appear together. A
    // mirror whose box is missing is left unticked.
    for (int32_t k = 0; k < BoxCount(group); ++k) {
        ShowControl(m_boxes[group][k], false);
        ShowControl(m_mirrors[group][k], false);
        if (m_mirrors[group][k])
            m_mirrors[group][k]->Checked = m_boxes[group][k] && m_boxes[group][k]->Checked;
    }
    // A missing switch counts as off, which shows the mirrors.
    const bool on = m_switches[group] && m_switches[group]->Down;
    for (int32_t k = 0; k < BoxCount(group); ++k)
        ShowControl(on ? static_cast<VisualComponent*>(m_boxes[group][k])
                       : static_cast<VisualComponent*>(m_mirrors[group][k]),
                    true);
}

void FunnelPickUI::OnGroupCheckBoxClick(int32_t group)
{
    if (group < 0 || group >= kGroups)
        return;
    // The switch follows the boxes: it is on while at least one is ticked. If box 2 is the only
    // one ticked and it is cleared, the switch goes up and the row of mirrors takes over.
    bool any = false;
    for (int32_t k = 0; k < BoxCount(group); ++k)
        any = any || (m_boxes[group][k] && m_boxes[group][k]->Checked);
    if (m_switches[group])
        m_switches[group]->Down = any;
    RefreshGroup(group);
}

void FunnelPickUI::OnGroupOnCheckBoxClick(int32_t group)
{
    if (group < 0 || group >= kGroups)
        return;
    // A click on a mirror turns the group on whichever way its tick went, so the editable row
    // replaces the mirrors.
    if (m_switches[group])
        m_switches[group]->Down = true;
    // Here the copy runs from mirror to box, against the usual direction. It must come before the
    // refresh, which copies box to mirror and would otherwise wipe out the click just made.
    for (int32_t k = 0; k < BoxCount(group); ++k)
        if (m_boxes[group][k] && m_mirrors[group][k])
            m_boxes[group][k]->Checked = m_mirrors[group][k]->Checked;
    RefreshGroup(group);
}

void FunnelPickUI::Close(int32_t result)
{
    SetDialogResult(result);
    SetVisible(false);
}

void FunnelPickUI::OnOkButtonClick()
{
    // The only place where the dialog writes to the profile. With no profile nothing is saved, but
    // the dialog still closes with ResultOk.
    if (Profile* p = Profile::Current) {
        for (int32_t g = 0; g < kGroups; ++g) {
            uint8_t* switchByte = nullptr;
            uint8_t* flags = FunnelFlags(*p, g, switchByte);
            *switchByte = m_switches[g] && m_switches[g]->Down ? 1 : 0;
            for (int32_t k = 0; k < BoxCount(g); ++k)
                flags[k] = m_boxes[g][k] && m_boxes[g][k]->Checked ? 1 : 0;
        }
        // Saved once, after all three groups are written, so the stored settings never hold just
        // some of them.
        p->Save();
    }
    Close(ResultOk);
}

// Nothing needs undoing: the edits live in the controls alone, and the next OnShow loads them
// again from the profile.
void FunnelPickUI::OnCancelButtonClick() { Close(ResultCancel); }

void FunnelPickUI::OnInfoButtonClick()
{
    // The address is the layout's; still, only http and https leave.
    if (m_infoButton && FunnelWebAddress(m_infoButton->Hint))
        OpenInSystemBrowser(m_infoButton->Hint);
}

void FunnelPickUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == UIMessageId::KeyDown) {
        const int32_t key = int32_t(message.p1);
        // Return drops the edits just as Cancel does; it does not press Ok.
        if (key == VKey::Return) {
            Close(ResultCancel);
            handled = true;
            return;
        }
        // Up and Down are swallowed so that the base class does not act on them.
        if (key == VKey::Up || key == VKey::Down) {
            handled = true;
            return;
        }
    }
    CustomUI::OnMessage(message, handled);
}
