#include "ui/ChoiceDialogs.h"

#include "engine/settings/Profile.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/CMessageBoxUI.h"

#include <algorithm>
#include <cstdio>

namespace {

// The choices of a window without a profile (never saved).
struct Choices {
    int16_t estimateGold { -1 };
    int16_t spreadRate { -1 };
    uint8_t excludeDayTradingForbidden { 0 };
    int16_t attackUp { -1 };
    int16_t attackDown { -1 };
    uint8_t trailingStop { 1 };
    int32_t showBrowseNum { 4 };
};

Choices Read()
{
    Choices c;
    if (const Profile* p = Profile::Current) {
        c.estimateGold = p->EstimateGold;
        c.spreadRate = p->SpreadRate;
        c.excludeDayTradingForbidden = p->ExcludeDayTradingForbidden;
        c.attackUp = p->AttackUp;
        c.attackDown = p->AttackDown;
        c.trailingStop = p->TrailingStop;
        c.showBrowseNum = p->ShowBrowseNum;
    }
    return c;
}

} // namespace

template<typename T>
std::vector<T*> ChoiceDialog::BindGroup(const char* format, int32_t count)
{
    std::vector<T*> group;
    for (int32_t i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        if (T* control = dynamic_cast<T*>(BindControl(*this, name)))
            group.push_back(control);
    }
    return group;
}

void ChoiceDialog::BindStyles()
{
    m_normal = dynamic_cast<VCLabel*>(BindControl(*this, "BtnLabel0"));
    m_chosen = dynamic_cast<VCLabel*>(BindControl(*this, "BtnLabel1"));
    for (VCLabel* label : { m_normal, m_chosen })
        if (label)
            label->Hide();
}

void ChoiceDialog::Restyle(VCCheckBox* box)
{
    if (!box)
        return;
    if (m_normal)
        box->Font = m_normal->Font;
    if (box->Checked && m_chosen)
        box->Font = m_chosen->Font;
}

void ChoiceDialog::Choose(const std::vector<VCCheckBox*>& group, const VCCheckBox* chosen)
{
    for (VCCheckBox* box : group) {
        box->Checked = box == chosen;
        Restyle(box);
    }
}

int32_t ChoiceDialog::FirstChecked(const std::vector<VCCheckBox*>& group)
{
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i]->Checked)
            return int32_t(i);
    return -1;
}

int32_t ChoiceDialog::FirstDown(const std::vector<VCButton*>& group)
{
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i]->Down)
            return int32_t(i);
    return -1;
}

void ChoiceDialog::SetDown(const std::vector<VCButton*>& group, int32_t index)
{
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->Down = int32_t(i) == index;
}

void ChoiceDialog::Close(int32_t result)
{
    SetDialogResult(result);
    SetVisible(false);
}

void ChoiceDialog::BindButtons(bool withMessageBox)
{
    if (VisualComponent* ok = BindControl(*this, "OkButton"))
        ok->ClickHandler = [this](VisualComponent*) { OnOk(); };
    if (VisualComponent* cancel = BindControl(*this, "CancelButton"))
        cancel->ClickHandler = [this](VisualComponent*) { Close(ResultCancel); };
    BindControl(*this, "BasePanel");
    if (withMessageBox)
        AdoptMessageBox(CMessageBoxUI::Make());
}

// --- ParameterPickUI -------------------------------------------------------------

void ParameterPickUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    BindStyles();
    m_estimate = BindGroup<VCCheckBox>("EstimateCheckBox%d", 3);
    m_rate = BindGroup<VCCheckBox>("RateCheckBox%d", 7);
    for (VCCheckBox* box : m_estimate)
        box->ClickHandler = [this](VisualComponent* c) { Choose(m_estimate, dynamic_cast<VCCheckBox*>(c)); };
    for (VCCheckBox* box : m_rate)
        box->ClickHandler = [this](VisualComponent* c) { Choose(m_rate, dynamic_cast<VCCheckBox*>(c)); };
    m_ban = dynamic_cast<VCCheckBox*>(BindControl(*this, "BanCheckBox"));
    if (m_ban)
        m_ban->ClickHandler = [this](VisualComponent*) { Restyle(m_ban); };
    m_up = BindGroup<VCButton>("UpButton%d", 5);
    m_down = BindGroup<VCButton>("DownButton%d", 5);
    for (size_t i = 0; i < m_up.size(); ++i)
        m_up[i]->MouseUpHandler = [this, i](VisualComponent*, int32_t, int32_t, int32_t) { SetDown(m_up, int32_t(i)); };
    for (size_t i = 0; i < m_down.size(); ++i)
        m_down[i]->MouseUpHandler = [this, i](VisualComponent*, int32_t, int32_t, int32_t) {
            SetDown(m_down, int32_t(i));
        };
    if (VisualComponent* reset = BindControl(*this, "ResetButton"))
        reset->ClickHandler = [this](VisualComponent*) { OnReset(); };
    BindButtons(true);
}

void ParameterPickUI::OnShow(bool visible)
{
    if (!visible)
        return;
    const Choices profile = Read();
    auto member = [](const std::vector<VCCheckBox*>& group, int32_t index) -> VCCheckBox* {
        return index >= 0 && size_t(index) < group.size() ? group[size_t(index)] : nullptr;
    };
    Choose(m_estimate, member(m_estimate, profile.estimateGold));
    Choose(m_rate, member(m_rate, profile.spreadRate));
    if (m_ban) {
        m_ban->Checked = profile.excludeDayTradingForbidden != 0;
        Restyle(m_ban);
    }
    SetDown(m_up, profile.attackUp);
    SetDown(m_down, profile.attackDown);
}

void ParameterPickUI::OnReset()
{
    Choose(m_estimate, nullptr);
    Choose(m_rate, nullptr);
    if (m_ban) {
        m_ban->Checked = false;
        Restyle(m_ban);
    }
    SetDown(m_up, -1);
    SetDown(m_down, -1);
}

void ParameterPickUI::OnOk()
{
    if (Profile* profile = Profile::Current) {
        profile->EstimateGold = int16_t(FirstChecked(m_estimate));
        profile->SpreadRate = int16_t(FirstChecked(m_rate));
        profile->ExcludeDayTradingForbidden = m_ban && m_ban->Checked ? 1 : 0;
        profile->AttackUp = int16_t(FirstDown(m_up));
        profile->AttackDown = int16_t(FirstDown(m_down));
        profile->Save();
    }
    Close(ResultOk);
}

void ParameterPickUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == UIMessageId::KeyDown && (message.p1 == VKey::Up || message.p1 == VKey::Down)) {
        handled = true;
        return;
    }
    CustomUI::OnMessage(message, handled);
}

// --- TrailingStopUI --------------------------------------------------------------

void TrailingStopUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    BindStyles();
    m_rate = BindGroup<VCCheckBox>("RateCheckBox%d", 3);
    for (VCCheckBox* box : m_rate)
        box->ClickHandler = [this](VisualComponent* c) { Choose(m_rate, dynamic_cast<VCCheckBox*>(c)); };
    BindButtons(true);
}

void TrailingStopUI::OnShow(bool visible)
{
    if (!visible)
        return;
    const int32_t index = Read().trailingStop;
    Choose(m_rate, size_t(index) < m_rate.size() ? m_rate[size_t(index)] : nullptr);
}

void TrailingStopUI::OnOk()
{
    const int32_t index = FirstChecked(m_rate);
    if (Profile* profile = Profile::Current) {
        profile->TrailingStop = uint8_t(index < 0 ? 1 : index);
        profile->Save();
    }
    Close(ResultOk);
}

void TrailingStopUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == UIMessageId::KeyDown) {
        if (message.p1 == VKey::Return) {
            Close(ResultCancel);
            handled = true;
            return;
        }
        if (message.p1 == VKey::Up || message.p1 == VKey::Down) {
            handled = true;
            return;
        }
    }
    CustomUI::OnMessage(message, handled);
}

// --- RowPickUI -------------------------------------------------------------------

void RowPickUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_boxes = BindGroup<VCCheckBox>("CheckBox%d", 4);
    for (VCCheckBox* box : m_boxes)
        box->ClickHandler = [this](VisualComponent* c) {
            for (VCCheckBox* other : m_boxes)
                other->Checked = other == c;
        };
    BindButtons(true);
}

void RowPickUI::OnShow(bool visible)
{
    if (!visible)
        return;
    const std::string digit = std::to_string(Read().showBrowseNum);
    bool any = false;
    for (VCCheckBox* box : m_boxes) {
        box->Checked = digit.size() == 1 && !box->Caption.empty() && box->Caption[0] == digit[0];
        any = any || box->Checked;
    }
    if (!any && !m_boxes.empty())
        m_boxes[0]->Checked = true;
}

int32_t RowPickUI::GetRowCount() const
{
    for (const VCCheckBox* box : m_boxes)
        if (box->Checked)
            return !box->Caption.empty() && box->Caption[0] >= '0' && box->Caption[0] <= '9' ? box->Caption[0] - '0'
                                                                                               : -1;
    return -1;
}

// --- OptionListUI ----------------------------------------------------------------

OptionListUI::~OptionListUI() = default;

void OptionListUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bg = BindControl(*this, "BgPanel");
    BindControl(*this, "TopPanel");
    m_item = BindControl(*this, "ItemPanel");
    m_separator = BindControl(*this, "SeperatorPanel");
    m_caption = dynamic_cast<VCLabel*>(BindControl(*this, "CaptionLabel"));
    m_title = dynamic_cast<VCLabel*>(BindControl(*this, "TitleLabel"));
    m_ok = BindControl(*this, "OkButton");
    m_bar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    for (VisualComponent* hidden : { m_item, m_separator, static_cast<VisualComponent*>(m_caption),
                                     static_cast<VisualComponent*>(m_bar) })
        if (hidden)
            hidden->Hide();
    if (m_ok)
        m_ok->ClickHandler = [this](VisualComponent*) {
            if (!m_selection)
                return;
            SetDialogResult(ResultOk);
            SetVisible(false);
        };
    if (VisualComponent* cancel = BindControl(*this, "CancelButton"))
        cancel->ClickHandler = [this](VisualComponent*) {
            SetDialogResult(ResultCancel);
            SetVisible(false);
        };
    if (m_bg) {
        m_bg->PaintHandler = [this](VisualComponent*) { Paint(); };
        m_bg->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            GetScrollCtrl()->OnPress(c->Left + x, c->Top + y);
            m_pressed = FindItemAt(c->Left + x, c->Top + y);
        };
        m_bg->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) {
            if (GetScrollCtrl()->Dragging)
                GetScrollCtrl()->OnDrag(c->Left + x, c->Top + y);
        };
        m_bg->MouseUpHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            UI_ScrollCtrl* scroll = GetScrollCtrl();
            if (scroll->Dragging)
                scroll->OnRelease(c->Left + x, c->Top + y);
            for (auto& item : m_items)
                item->highlighted = false;
            OptionItem* released = FindItemAt(c->Left + x, c->Top + y);
            if (scroll->Travelled <= DragThreshold() && released && released == m_pressed) {
                m_selection = released;
                if (m_ok)
                    m_ok->SetEnabled(true);
            }
            if (m_selection)
                m_selection->highlighted = true;
        };
    }
}

void OptionListUI::AddItem(const std::string& caption, const std::string& value, bool select)
{
    auto item = std::make_unique<OptionItem>();
    item->caption = caption;
    item->value = value;
    if (select) {
        item->highlighted = true;
        m_selection = item.get();
    }
    m_items.push_back(std::move(item));
}

void OptionListUI::ClearItems()
{
    m_items.clear();
    m_pressed = nullptr;
    m_selection = nullptr;
}

void OptionListUI::SetTitle(const std::string& title)
{
    if (m_title)
        m_title->Caption = title;
}

std::string OptionListUI::GetTitle() const
{
    return m_title ? m_title->Caption : std::string();
}

int32_t OptionListUI::RowHeight() const
{
    return m_item ? m_item->Height : 0;
}

int32_t OptionListUI::ScrollPosition() const
{
    return m_bar ? m_bar->Position : 0;
}

void OptionListUI::LayoutItems()
{
    const int32_t h = RowHeight();
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->top = int32_t(i) * h;
    if (m_bar && m_bg) {
        m_bar->Max = std::max(0, int32_t(m_items.size()) * h - m_bg->Height);
        m_bar->Position = 0;
        m_bar->AutoDragSize = false;
    }
}

void OptionListUI::OnShow(bool visible)
{
    if (!visible)
        return;
    LayoutItems();
    if (m_bar)
        GetScrollCtrl()->SetTarget(m_bar);
    if (!m_items.empty()) {
        m_selection = m_items.front().get();
        m_selection->highlighted = true;
    }
    if (m_ok)
        m_ok->SetEnabled(true);
}

OptionListUI::OptionItem* OptionListUI::FindItemAt(int32_t x, int32_t y) const
{
    if (!m_item)
        return nullptr;
    const int32_t h = RowHeight();
    for (const auto& item : m_items) {
        const int32_t top = m_item->Top + item->top - ScrollPosition();
        if (x > m_item->Left && x < m_item->Left + m_item->Width && y > top && y < top + h)
            return item.get();
    }
    return nullptr;
}

void OptionListUI::Paint()
{
    if (!m_bg)
        return;
    const int32_t h = RowHeight();
    auto drawMoved = [](VisualComponent* control, int32_t shift) {
        if (!control)
            return;
        control->Visible = true;
        control->Update();
        control->DrawAt(0, shift);
        control->Visible = false;
    };
    for (const auto& item : m_items) {
        const int32_t shift = item->top - ScrollPosition();
        if (!(shift > -h && shift < m_bg->Height))
            continue;
        if (item->highlighted)
            drawMoved(m_item, shift);
        if (m_caption) {
            m_caption->Caption = item->caption;
            drawMoved(m_caption, shift);
        }
        drawMoved(m_separator, shift);
    }
}

void OptionListUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == UIMessageId::Back) {
        SetDialogResult(ResultCancel);
        SetVisible(false);
        handled = true;
        return;
    }
    CustomUI::OnMessage(message, handled);
}
