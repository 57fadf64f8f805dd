#include "ui/ClipboardMenuUI.h"

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/ShapeDisplay.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/UIManager.h"

namespace {

const char* const kButtonNames[4] = { "PasteButton", "CopyButton", "CutButton", "SelectButton" };
const int32_t kButtonActions[4] = { ClipboardMenuUI::Paste, ClipboardMenuUI::Copy, ClipboardMenuUI::Cut,
                                    ClipboardMenuUI::Select };

// Whether `wanted` is in the tree under `root`; compares pointers only, so a
// control deleted meanwhile is never touched.
bool InTree(VisualComponent* root, const VisualComponent* wanted)
{
    if (root == wanted)
        return true;
    for (VisualComponent* child : root->Children)
        if (InTree(child, wanted))
            return true;
    return false;
}

} // namespace

void ClipboardMenuUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_base = BindControl(*this, "BasePanel");
    if (m_base)
        m_base->ClickHandler = [this](VisualComponent*) { SetVisible(false); };
    m_bar = BindControl(*this, "BgPanel");
    if (m_bar)
        m_bar->PaintHandler = [this](VisualComponent* panel) { OnPaintBar(panel); };
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = BindControl(*this, kButtonNames[i]);
        const int32_t action = kButtonActions[i];
        if (m_buttons[i])
            m_buttons[i]->ClickHandler = [this, action](VisualComponent*) { Perform(action); };
    }
}

void ClipboardMenuUI::ShowFor(VCEdit* edit)
{
    m_target = edit;
    if (!edit)
        return;
    const int32_t actions = edit->HasSelection() ? Paste | Copy | Cut : !edit->GetText().empty() ? Paste | Select : Paste;
    LayoutButtons(actions);
    PlaceAt(edit->Left + edit->CaretX, edit->Top);
}

void ClipboardMenuUI::LayoutButtons(int32_t actions)
{
    m_separators.clear();
    if (!m_bar)
        return;
    int32_t x = m_bar->Left;
    for (int i = 0; i < 4; ++i) {
        VisualComponent* button = m_buttons[i];
        if (!button)
            continue;
        if (!(actions & kButtonActions[i])) {
            button->Hide();
            continue;
        }
        button->Show();
        MoveControl(button, x, button->Top);
        x += button->Width;
        m_separators.push_back(x - m_bar->Left);
    }
    if (!m_separators.empty())
        m_separators.pop_back();
    m_bar->Width = x - m_bar->Left;
    SetClientSize(m_bar->Width, m_bar->Height);
}

void ClipboardMenuUI::PlaceAt(int32_t x, int32_t y)
{
    if (!m_bar)
        return;
    int32_t screenWidth = 0, screenHeight = 0;
    if (UIManager* manager = Manager())
        manager->GetScreenSize(screenWidth, screenHeight);
    int32_t left = x - m_bar->Width / 2;
    if (left < 0)
        left = 0;
    else if (left + m_bar->Width > screenWidth)
        left = screenWidth - m_bar->Width;
    const int32_t top = y - m_bar->Height;
    // Everything moves with the bar; the base panel keeps covering the window.
    int32_t px = 0, py = 0;
    GetPosition(px, py);
    SetPosition(px + left - m_bar->Left, py + top - m_bar->Top);
    if (m_base)
        MoveControl(m_base, 0, 0);
}

void ClipboardMenuUI::OnPaintBar(VisualComponent* panel)
{
    if (!panel || !m_buttons[0])
        return;
    panel->Canvas.SetClipRect(nullptr);
    panel->Canvas.Color = VCColor { 65 / 255.0f, 82 / 255.0f, 99 / 255.0f, 1 };
    panel->Canvas.MoveTo(0, -kBarLift);
    panel->Canvas.FillRect(panel->Width, panel->Height);
    VCColor line { 1, 1, 1, 0.5f };
    if (auto* paste = dynamic_cast<VCButton*>(m_buttons[0])) {
        line = paste->Font.TextColor;
        line.a = 0.5f;
    }
    panel->Canvas.Color = line;
    for (int32_t x : m_separators) {
        panel->Canvas.MoveTo(x, int32_t(panel->Height * 0.05f));
        panel->Canvas.LineTo(x, int32_t(panel->Height * 0.95f));
    }
}

bool ClipboardMenuUI::TargetIsLive() const
{
    UIManager* manager = Manager();
    if (!m_target || !manager)
        return false;
    for (VisualComponent* root : manager->Desktop()->Panels)
        if (InTree(root, m_target))
            return m_target->Visible;
    return false;
}

void ClipboardMenuUI::Perform(int32_t action)
{
    m_action = action;
    if (TargetIsLive()) {
        switch (action) {
        case Paste: m_target->Paste(); break;
        case Select: m_target->BeginSelect(); break;
        case Copy: m_target->Copy(); break;
        case Cut: m_target->Cut(); break;
        default: break;
        }
    }
    UIManager* manager = Manager();
    SetVisible(false);
    if (manager)
        manager->PostMessage(UIMessageId::ClipboardAction, action, 0);
}

void ClipboardMenuUI::OnShow(bool visible)
{
    if (visible)
        m_action = None;
    else
        m_target = nullptr;
}

void ClipboardMenuUI::OnMessage(UIMessage& message, bool& handled)
{
    UIManager* manager = Manager();
    if (IsVisible()) {
        if (message.id != UIMessageId::MouseDown)
            return;
        const auto* point = reinterpret_cast<const UIPoint*>(static_cast<intptr_t>(message.p2));
        if (point && m_bar && m_bar->HitTest(point->x, point->y))
            return; // the buttons take it
        SetVisible(false);
        handled = true;
        return;
    }
    if (!manager || !manager->Desktop()->Focus) {
        CustomUI::OnMessage(message, handled);
        return;
    }
    if (message.id == UIMessageId::RightClick) {
        const auto* point = reinterpret_cast<const UIPoint*>(static_cast<intptr_t>(message.p2));
        if (point)
            manager->HandleInput(UIManager::OtherUp, point->x, point->y);
        handled = true;
    }
}

void OnClipboardMenu(VisualComponent* asking)
{
    UIManager* manager = UIManager::Current();
    auto* menu = manager ? dynamic_cast<ClipboardMenuUI*>(manager->FindByName("ClipboardMenuUI")) : nullptr;
    if (!menu)
        return;
    menu->ShowFor(dynamic_cast<VCEdit*>(asking));
    menu->SetVisible(true);
}
