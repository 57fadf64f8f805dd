#include "ui/UI.h"

#include "engine/documents/DataNode.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/Redraw.h"
#include "ui/ControlBinding.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIList.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// Order of the dialog buttons in the create context and of their saved
// Click handlers.
enum DialogButton { CloseButton = 0, OkButton, CancelButton, YesButton, NoButton, DialogButtonCount };

bool ListHolds(const VCObjectList& list, const VCObject* entry)
{
    if (!entry)
        return false;
    for (const auto& object : list.Objects)
        if (object.get() == entry)
            return true;
    return false;
}

std::string PairText(int32_t a, int32_t b)
{
    return std::to_string(a) + " " + std::to_string(b);
}

} // namespace

UI::UI(std::string name)
    : m_children(std::make_unique<UIList>(this)), m_manager(UIManager::Current()), m_name(std::move(name))
{
    m_controls = std::make_unique<VCObjectList>(m_manager ? m_manager->Desktop() : nullptr);
}

UI::~UI()
{
    m_children.reset();
    if (m_controls)
        m_controls->DetachAll();
    m_controls.reset();
}

// Base behaviour of the hooks.
bool UI::IsDialog() const
{
    return m_context.close || m_context.ok || m_context.cancel || m_context.yes || m_context.no;
}
void UI::OnCreate(UICreateContext&) { }
void UI::OnRelease() { }
void UI::Update(float) { }
void UI::OnActivate(bool) { }
void UI::OnShow(bool) { }
void UI::OnEnable(bool) { }
void UI::OnMoved(int32_t, int32_t, int32_t, int32_t) { }
void UI::OnBeforeMessageBox(MessageBoxRequest&, bool&) { }
void UI::OnMessageBoxResult(const MessageBoxRequest&, int32_t) { }
void UI::OnMessage(UIMessage&, bool&) { }
void UI::OnGroupShow(UI*, bool&) { }
MessageBoxUI* UI::CreateMessageBox(const std::string&, const std::string&, int32_t, void*, bool)
{
    return nullptr;
}

void UI::ResetLayoutState()
{
    m_children->Clear(true);
    m_loaded = false;
    if (m_visible)
        m_controls->DetachAll();
    m_visible = false;
    m_enabled = true;
    m_modal = false;
    m_styles = Activatable | LayoutDefault;
    m_hAlign = AlignNone;
    m_vAlign = AlignNone;
    m_result = ResultOpen;
    m_context = UICreateContext();
    m_messageBox = nullptr;
    m_anchorX = m_anchorY = 0;
    m_clientWidth = m_clientHeight = 0;
    m_savedEnabled.clear();
    m_boxQueue.clear();
}

bool UI::LoadLayout(const std::string& file)
{
    if (m_released)
        return false;
    if (m_visible)
        m_controls->DetachAll();
    m_visible = false;
    m_loaded = false;
    m_controls->Clear();
    if (!m_controls->LoadXML(file)) {
        std::fprintf(stderr, "ERROR: screen %s: cannot load layout %s: %s\n", m_name.c_str(), file.c_str(),
                     m_controls->LastError.c_str());
        m_controls->Clear();
        return false;
    }
    m_layoutFile = file;
    ResetLayoutState();

    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const auto& entry : m_controls->Objects) {
        const VisualComponent* control = entry->GetComponent();
        if (!control)
            continue;
        left = std::min(left, control->Left);
        top = std::min(top, control->Top);
        right = std::max(right, control->Left + control->Width);
        bottom = std::max(bottom, control->Top + control->Height);
    }
    if (left <= right) {
        m_anchorX = left;
        m_anchorY = top;
        m_clientWidth = right - left;
        m_clientHeight = bottom - top;
    } else if (m_manager) {
        m_manager->GetScreenSize(m_clientWidth, m_clientHeight);
    }

    OnCreate(m_context);
    WireDialogButtons();
    AttachToManager();
    return true;
}

void UI::AttachToManager()
{
    if (!m_manager)
        return;
    m_manager->AddScreen(this);
    int32_t width = 0, height = 0;
    m_manager->GetScreenSize(width, height);
    OnResize(width, height);
}

void UI::WireDialogButtons()
{
    m_loaded = true;
    VCObject* buttons[DialogButtonCount] = { m_context.close, m_context.ok, m_context.cancel, m_context.yes,
                                             m_context.no };
    for (int i = 0; i < DialogButtonCount; ++i) {
        if (!ListHolds(*m_controls, buttons[i]) || !buttons[i]->GetComponent())
            continue;
        VisualComponent* control = buttons[i]->GetComponent();
        m_savedClicks[i] = control->ClickHandler;
        control->Listener = this;
        control->ClickHandler = [this](VisualComponent* pressed) { OnDialogButton(pressed); };
    }
    if (VisualComponent* handle = ListHolds(*m_controls, m_context.dragDrop) ? ControlOf(m_context.dragDrop) : nullptr) {
        handle->Draggable = true;
        handle->Listener = this;
        handle->DragMoveHandler = [this](VisualComponent* dragged, int32_t dx, int32_t dy) { OnDrag(dragged, dx, dy); };
    }
    if (VisualComponent* anchor = ListHolds(*m_controls, m_context.anchor) ? ControlOf(m_context.anchor) : nullptr) {
        m_anchorX = anchor->Left;
        m_anchorY = anchor->Top;
        m_clientWidth = anchor->Width;
        m_clientHeight = anchor->Height;
    }
    SetAnchorPoint(m_anchorX, m_anchorY);
    SetAlign(m_hAlign, m_vAlign);
}

bool UI::SaveLayoutXML(const std::string& file)
{
    return m_controls->SaveXML(file, false);
}

void UI::GetPosition(int32_t& x, int32_t& y)
{
    m_controls->GetOrigin(x, y);
}

void UI::SetPosition(int32_t x, int32_t y)
{
    if (!m_loaded)
        return;
    int32_t oldX = 0, oldY = 0;
    m_controls->GetOrigin(oldX, oldY);
    if (oldX != x || oldY != y)
        MarkRedraw();
    m_controls->SetOrigin(x, y);
    m_anchorX = x;
    m_anchorY = y;
}

VCObjectList* UI::GetObjectList()
{
    return m_loaded ? m_controls.get() : nullptr;
}

void UI::SetAnchorPoint(int32_t x, int32_t y)
{
    m_anchorX = x;
    m_anchorY = y;
    if (m_loaded) {
        m_controls->OriginX = x;
        m_controls->OriginY = y;
    }
}

void UI::SetClientSize(int32_t width, int32_t height)
{
    MarkRedraw();
    m_clientWidth = width;
    m_clientHeight = height;
}

void UI::SetAlign(int32_t horizontal, int32_t vertical)
{
    m_hAlign = horizontal;
    m_vAlign = vertical;
    if (!m_loaded || !m_manager)
        return;
    int32_t width = 0, height = 0;
    m_manager->GetScreenSize(width, height);
    int32_t x = 0, y = 0;
    GetPosition(x, y);
    auto place = [](int32_t align, int32_t screen, int32_t client, int32_t current) {
        switch (align) {
        case AlignCenter:
            return (screen - client) / 2;
        case AlignEnd:
            return screen - client;
        case AlignStart:
            return 0;
        default:
            return current;
        }
    };
    SetPosition(place(horizontal, width, m_clientWidth, x), place(vertical, height, m_clientHeight, y));
}

void UI::ClampToScreen(int32_t& x, int32_t& y, int32_t width, int32_t height) const
{
    auto clamp = [](int32_t& value, int32_t screen, int32_t client) {
        if (value >= screen - kKeepVisible)
            value = screen - kKeepVisible;
        else if (value + client < kKeepVisible)
            value = kKeepVisible - client;
    };
    clamp(x, width, m_clientWidth);
    clamp(y, height, m_clientHeight);
}

void UI::OnResize(int32_t width, int32_t height)
{
    if (!m_loaded)
        return;
    SetAlign(m_hAlign, m_vAlign);
    int32_t x = 0, y = 0;
    GetPosition(x, y);
    int32_t cx = x, cy = y;
    ClampToScreen(cx, cy, width, height);
    if (m_hAlign != AlignNone)
        cx = x;
    if (m_vAlign != AlignNone)
        cy = y;
    if (cx != x || cy != y)
        SetPosition(cx, cy);
}

void UI::OnDrag(VisualComponent* control, int32_t dx, int32_t dy)
{
    if (!m_loaded)
        return;
    int32_t oldX = 0, oldY = 0;
    GetPosition(oldX, oldY);
    int32_t x = oldX + dx, y = oldY + dy;
    int32_t width = 0, height = 0;
    if (m_manager)
        m_manager->GetScreenSize(width, height);
    ClampToScreen(x, y, width, height);
    m_controls->SetOrigin(x, y);
    m_anchorX = x;
    m_anchorY = y;
    if (control) {
        control->Left = x;
        control->Top = y;
    }
    OnMoved(oldX, oldY, x, y);
}

bool UI::TakeShownChanged()
{
    const bool changed = m_shownChanged;
    m_shownChanged = false;
    return changed;
}

void UI::SetVisible(bool visible)
{
    if (!m_loaded || visible == m_visible) {
        m_visible = visible;
        return;
    }
    m_visible = visible;
    m_shownChanged = true;
    MarkRedraw();
    if (visible)
        m_controls->AttachAll();
    else
        m_controls->DetachAll();
    OnShow(visible);
    if (m_released)
        return;
    if (m_manager)
        m_manager->OnScreenShown(this, visible);
    if (!visible) {
        Activate(false);
        for (UI* child : m_children->Snapshot())
            child->SetVisible(false);
        if (m_modal) {
            m_modal = false;
            ReenableAncestors();
            if (m_parent) {
                if (m_parent->IsVisible() && m_manager)
                    m_manager->SetActiveScreen(m_parent, true);
                m_parent->OnChildClosed(this, m_result);
            }
        }
        return;
    }
    if (HasStyle(TopMost))
        BringToFront();
}

void UI::ReenableAncestors()
{
    // A released ancestor is passed over, not a reason to stop, so no screen
    // above it stays disabled for good. (Release hides a screen before it
    // counts as released, so its own children still give it back too.)
    for (UI* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor->m_released)
            continue;
        ancestor->SetEnabled(true);
        if (ancestor->m_modal)
            break;
    }
}

int32_t UI::FrontPlace()
{
    int32_t front = INT32_MAX;
    for (int32_t i = 0; i < m_controls->Count(); ++i) {
        VCObject* entry = m_controls->GetItem(i);
        VisualComponent* control = entry ? entry->GetComponent() : nullptr;
        if (control && control->Desktop && control->ZOrder < front)
            front = control->ZOrder;
    }
    return front;
}

bool UI::IsActive() const
{
    return m_manager && m_manager->ActiveScreen() == this;
}

void UI::Activate(bool active)
{
    MarkRedraw();
    if (!m_loaded || !HasStyle(Activatable) || !m_manager)
        return;
    if (active == IsActive())
        return;
    if (active) {
        SetVisible(true);
        if (m_released)
            return;
        BringToFront();
        VCDesktop* desktop = m_manager->Desktop();
        if (VisualComponent* focus = ControlOf(m_context.focus))
            if (!OwnsControl(desktop->Focus))
                desktop->SetFocus(focus);
    }
    m_manager->SetActiveScreen(this, active);
    OnActivate(active);
}

void UI::SetEnabled(bool enabled)
{
    MarkRedraw();
    if (!m_loaded || enabled == m_enabled) {
        m_enabled = enabled;
        return;
    }
    m_enabled = enabled;
    const int32_t count = m_controls->Count();
    if (!enabled) {
        m_savedEnabled.clear();
        for (int32_t i = 0; i < count; ++i) {
            VisualComponent* control = m_controls->GetItem(i)->GetComponent();
            m_savedEnabled.push_back(control && control->Enabled);
            if (control)
                control->SetEnabled(false);
        }
    } else {
        for (int32_t i = 0; i < count && size_t(i) < m_savedEnabled.size(); ++i)
            if (VisualComponent* control = m_controls->GetItem(i)->GetComponent())
                control->SetEnabled(m_savedEnabled[size_t(i)]);
    }
    OnEnable(enabled);
}

void UI::ShowModal(bool disableAncestors)
{
    if (!m_loaded)
        return;
    if (disableAncestors)
        for (UI* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent)
            ancestor->SetEnabled(false);
    m_modal = true;
    m_result = ResultOpen;
    Activate(true);
}

bool UI::ShowModalByName(const std::string& childName)
{
    UI* child = FindChild(childName);
    if (!child)
        return false;
    child->ShowModal(true);
    return true;
}

void UI::SetStyle(uint32_t bit, bool on)
{
    MarkRedraw();
    if (on) {
        m_styles |= bit;
        if (bit & TopMost)
            m_styles &= ~uint32_t(BottomMost);
        if (bit & BottomMost)
            m_styles &= ~uint32_t(TopMost);
    } else {
        m_styles &= ~bit;
    }
}

void UI::BringToFront(UI* relative)
{
    MarkRedraw();
    if (HasStyle(BottomMost))
        return;
    if (HasStyle(TopMost))
        relative = nullptr;
    VisualComponent* reference = nullptr;
    if (relative) {
        for (auto it = relative->m_controls->Objects.rbegin(); it != relative->m_controls->Objects.rend(); ++it)
            if ((reference = (*it)->GetComponent()))
                break;
    }
    if (reference) {
        for (const auto& entry : m_controls->Objects) {
            VisualComponent* control = entry->GetComponent();
            if (!control)
                continue;
            control->PlaceBefore(reference);
            reference = control;
        }
    } else {
        m_controls->BringToFront();
    }
    for (UI* child : m_children->Snapshot())
        if (child != relative)
            child->BringToFront(this);
}

void UI::SendToBack(UI* relative)
{
    MarkRedraw();
    if (HasStyle(TopMost))
        return;
    VisualComponent* reference = nullptr;
    if (relative) {
        for (const auto& entry : relative->m_controls->Objects)
            if ((reference = entry->GetComponent()))
                break;
    }
    if (reference) {
        for (auto it = m_controls->Objects.rbegin(); it != m_controls->Objects.rend(); ++it) {
            VisualComponent* control = (*it)->GetComponent();
            if (!control)
                continue;
            control->PlaceAfter(reference);
            reference = control;
        }
    } else {
        m_controls->SendToBack();
    }
    for (UI* child : m_children->Snapshot())
        if (child != relative)
            child->BringToFront(this);
}

void UI::OnDialogButton(VisualComponent* control)
{
    VCObject* buttons[DialogButtonCount] = { m_context.close, m_context.ok, m_context.cancel, m_context.yes,
                                             m_context.no };
    int index = -1;
    for (int i = 0; i < DialogButtonCount; ++i)
        if (control && ControlOf(buttons[i]) == control)
            index = i;
    if (index > CloseButton) {
        m_result = index; // Ok 1, Cancel 2, Yes 3, No 4
        IButtonSound* sound = m_manager ? m_manager->ButtonSound() : nullptr;
        const VCButton* button = dynamic_cast<const VCButton*>(control);
        if (sound && !(button && !button->SoundName.empty()))
            sound->Play(index + 1);
    }
    if (index >= 0 && m_savedClicks[index]) {
        // A copy: the handler may rewire the buttons.
        VCNotifyHandler saved = m_savedClicks[index];
        saved(control);
    }
    SetVisible(false);
}

bool UI::ShowMessageBox(const std::string& text, const std::string& title, int32_t mode, void* user,
                        bool disableAncestors)
{
    if (!m_messageBox) {
        MessageBoxUI* box = CreateMessageBox(text, title, mode, user, disableAncestors);
        if (!box)
            return false;
        m_messageBox = box;
        m_children->Add(box);
        if (box->Parent() != this) {
            m_messageBox = nullptr;
            return false;
        }
    }
    MessageBoxRequest request;
    request.title = title;
    request.text = text;
    request.user = user;
    request.mode = mode;
    if (std::find(m_boxQueue.begin(), m_boxQueue.end(), request) != m_boxQueue.end())
        return false;
    if (m_messageBox->IsVisible() && m_messageBox->Request() == request)
        return false;
    m_boxQueue.push_back(std::move(request));
    if (!m_messageBox->IsVisible())
        ShowNextMessageBox(disableAncestors);
    return true;
}

void UI::AdoptMessageBox(MessageBoxUI* box)
{
    if (!box)
        return;
    m_children->Add(box);
    if (box->Parent() == this)
        m_messageBox = box;
}

void UI::ShowNextMessageBox(bool disableAncestors)
{
    if (m_boxQueue.empty() || !m_messageBox)
        return;
    MessageBoxRequest request = std::move(m_boxQueue.front());
    m_boxQueue.pop_front();
    bool proceed = true;
    OnBeforeMessageBox(request, proceed);
    if (!proceed || !m_messageBox)
        return;
    m_messageBox->SetRequest(request);
    m_messageBox->ShowModal(disableAncestors);
}

void UI::OnChildClosed(UI* child, int32_t result)
{
    (void)result;
    if (!child || child != m_messageBox)
        return;
    OnMessageBoxResult(m_messageBox->Request(), m_messageBox->DialogResult());
    if (!m_released)
        ShowNextMessageBox(true);
}

bool UI::SendMessage(int32_t id, int64_t p1, int64_t p2)
{
    if (!m_loaded || !m_manager)
        return false;
    return m_manager->SendMessage(id, p1, p2, this);
}

UI* UI::FindChild(const std::string& name) const
{
    return m_children->FindByName(name);
}

UI* UI::FindDescendant(const std::string& name) const
{
    if (UI* child = m_children->FindByName(name))
        return child;
    for (UI* child : m_children->Snapshot())
        if (UI* found = child->FindDescendant(name))
            return found;
    return nullptr;
}

bool UI::OwnsControl(const VisualComponent* control) const
{
    if (!control)
        return false;
    for (const auto& entry : m_controls->Objects) {
        const VisualComponent* own = entry->GetComponent();
        if (own && own->IsSelfOrDescendant(control))
            return true;
    }
    return false;
}

void UI::Release()
{
    if (m_released || m_releasing)
        return;
    // Hidden before it counts as released, so the hide runs its whole course:
    // a modal screen gives back its ancestors, the active one hands over.
    m_releasing = true;
    if (m_loaded)
        SetVisible(false);
    m_released = true;
    if (m_loaded) {
        m_loaded = false;
        OnRelease();
    }
    m_children->Clear(true);
    if (m_parent)
        m_parent->Children().Remove(this);
    m_parent = nullptr;
    if (m_manager)
        m_manager->ReleaseScreen(this);
}

bool UI::Serialize(DataNode& node, bool save)
{
    if (save) {
        node.name = ClassName();
        node.Child("Name").value = m_name;
        node.Child("PrjFile").value = m_layoutFile;
        node.Child("IsVisible").value = m_visible ? "1" : "0";
        node.Child("IsEnabled").value = m_enabled ? "1" : "0";
        int32_t x = 0, y = 0;
        GetPosition(x, y);
        node.Child("Position").value = PairText(x, y);
        node.Child("AnchorPoint").value = PairText(m_anchorX, m_anchorY);
        node.Child("ClientSize").value = PairText(m_clientWidth, m_clientHeight);
        node.Child("HAlign").value = std::to_string(m_hAlign);
        node.Child("VAlign").value = std::to_string(m_vAlign);
        if (m_children->Count() > 0) {
            DataNode children;
            m_children->Serialize(children, true);
            DataNode& child = node.Child("Child");
            child.children.push_back(std::move(children.Child("UIList")));
        }
        DataNode& context = node.Child("CreateContext");
        const std::pair<const char*, VCObject*> named[] = {
            { "Focus", m_context.focus }, { "Anchor", m_context.anchor }, { "DragDrop", m_context.dragDrop },
            { "Close", m_context.close }, { "Ok", m_context.ok },         { "Cancel", m_context.cancel },
            { "Yes", m_context.yes },     { "No", m_context.no },
        };
        for (const auto& [key, entry] : named)
            context.Child(key).value = entry ? entry->GetName() : std::string();
        context.Child("MessageBox").value = m_messageBox ? m_messageBox->Name() : std::string();
        return true;
    }

    if (m_released)
        return false;
    DataNode* project = node.FindChild("PrjFile");
    if (!project)
        return false;
    const std::string file = project->value;
    if (m_visible)
        m_controls->DetachAll();
    m_visible = false;
    m_controls->Clear();
    if (!m_controls->LoadBinary(file)) {
        std::fprintf(stderr, "ERROR: screen %s: cannot load layout %s: %s\n", m_name.c_str(), file.c_str(),
                     m_controls->LastError.c_str());
        m_controls->Clear();
        return false;
    }
    m_layoutFile = file;
    ResetLayoutState();
    auto text = [&node](const char* key) -> std::string {
        DataNode* child = node.FindChild(key);
        return child ? child->value : std::string();
    };
    if (DataNode* name = node.FindChild("Name"))
        m_name = name->value;
    bool enabled = true;
    ParseLeadingBool(text("IsEnabled"), enabled);
    int32_t pair[2] = { 0, 0 };
    ParseIntPairPrefix(text("AnchorPoint"), pair);
    m_anchorX = pair[0];
    m_anchorY = pair[1];
    pair[0] = pair[1] = 0;
    ParseIntPairPrefix(text("ClientSize"), pair);
    m_clientWidth = pair[0];
    m_clientHeight = pair[1];
    ParseIntPrefix(text("HAlign"), m_hAlign);
    ParseIntPrefix(text("VAlign"), m_vAlign);
    if (DataNode* child = node.FindChild("Child"))
        m_children->Serialize(*child, false);
    if (DataNode* context = node.FindChild("CreateContext")) {
        auto lookup = [&](const char* key) -> VCObject* {
            DataNode* entry = context->FindChild(key);
            return entry && !entry->value.empty() ? m_controls->FindByName(entry->value) : nullptr;
        };
        m_context.focus = lookup("Focus");
        m_context.anchor = lookup("Anchor");
        m_context.dragDrop = lookup("DragDrop");
        m_context.close = lookup("Close");
        m_context.ok = lookup("Ok");
        m_context.cancel = lookup("Cancel");
        m_context.yes = lookup("Yes");
        m_context.no = lookup("No");
        if (DataNode* box = context->FindChild("MessageBox"); box && !box->value.empty())
            m_messageBox = dynamic_cast<MessageBoxUI*>(m_children->FindByName(box->value));
    }
    OnCreate(m_context);
    WireDialogButtons();
    pair[0] = m_anchorX;
    pair[1] = m_anchorY;
    ParseIntPairPrefix(text("Position"), pair);
    SetPosition(pair[0], pair[1]);
    SetEnabled(enabled);
    if (m_manager)
        m_manager->AddScreen(this);
    bool visible = false;
    ParseLeadingBool(text("IsVisible"), visible);
    if (visible)
        SetVisible(true);
    return true;
}

namespace {

std::vector<std::unique_ptr<UI>>& Prototypes()
{
    static std::vector<std::unique_ptr<UI>> prototypes;
    return prototypes;
}

} // namespace

void RegisterUIPrototype(std::unique_ptr<UI> prototype)
{
    if (!prototype)
        return;
    // The registry is the program's and outlives every window's manager (the
    // program's shut-down clears it). A prototype only names its class and
    // makes fresh screens: it keeps no desktop, which ends with its window.
    prototype->Controls().Desktop = nullptr;
    auto& prototypes = Prototypes();
    const std::string name = prototype->ClassName();
    for (auto& existing : prototypes) {
        if (existing->ClassName() == name) {
            existing = std::move(prototype);
            return;
        }
    }
    prototypes.push_back(std::move(prototype));
}

UI* CreateUIByClassName(const std::string& className)
{
    for (const auto& prototype : Prototypes())
        if (prototype->ClassName() == className)
            return prototype->New();
    return nullptr;
}

void ClearUIPrototypes()
{
    Prototypes().clear();
}
