/*
 * Runs a modal message box: it scales the layout to the window, shows a request's text and
 * buttons, and fades in and out. OnCreate binds the controls and loads the layout data, OnResize
 * places everything from that data and records the measures OnShow needs, and OnShow fills in the
 * text, picks the buttons and starts the fade. Clicks and keys both end in OnDialogButton, which
 * starts the fade-out, after which Update steps the fade. Because OnShow moves the text and the OK
 * button, the layout values saved in OnResize are the reference for each later showing.
 */
#include "ui/CMessageBoxUI.h"

#include "engine/text/TextParse.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/UI_FadeCtrl.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/display/ShapeDisplay.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/LayoutScaling.h"
#include "ui/UIManager.h"

#include <cmath>

namespace {

// Gives null for a name the layout lacks, so a layout may leave controls out; the users of the
// bound pointers test for null.
VisualComponent* Bind(VCObjectList& list, const char* name)
{
    VCObject* entry = list.FindByName(name);
    return entry ? entry->GetComponent() : nullptr;
}

// A property that is absent from the layout reads as 0.
int32_t PropertyInt(DataNode& property, const char* name)
{
    int32_t value = 0;
    if (DataNode* node = property.FindChild(name))
        ParseIntPrefix(node->value, value);
    return value;
}

// Half away from zero, in float arithmetic.
int32_t RoundPosition(float v)
{
    // The cast drops the fraction, so the half must carry the sign of the value: 2.5 becomes 3 and
    // -2.5 becomes -3. Adding 0.5 to both would turn -2.5 into -2.
    return int32_t(v < 0 ? v - 0.5f : v + 0.5f);
}

} // namespace

CMessageBoxUI::CMessageBoxUI() : CMessageBoxUI("CMessageBoxUI") { }

CMessageBoxUI::CMessageBoxUI(std::string name)
{
    SetName(std::move(name));
    m_fade = std::make_unique<UI_FadeCtrl>(this);
}

// Defined here because the header only declares UI_FadeCtrl, and the unique_ptr needs the full
// type to destroy it.
CMessageBoxUI::~CMessageBoxUI() = default;

CMessageBoxUI* CMessageBoxUI::Make(const std::string& layout)
{
    auto* box = new CMessageBoxUI();
    if (!box->LoadLayout(layout)) {
        box->Release();
        return nullptr;
    }
    return box;
}

void CMessageBoxUI::OnCreate(UICreateContext& context)
{
    VCObjectList& list = Controls();
    m_board = Bind(list, "BoardPanel");
    m_basePanel = Bind(list, "BasePanel");
    if (m_basePanel) {
        // A panel filling its own rectangle under a painter filling the
        // window would dim the window unevenly: the painter alone dims.
        if (auto* plain = dynamic_cast<VCPanel*>(m_basePanel)) {
            // The colour must be saved before its alpha is cleared. In the other order m_dimColor
            // would have alpha 0 and PaintDimming would fill nothing.
            m_dimColor = plain->Color;
            plain->Color.a = 0;
        }
        m_basePanel->Listener = this;
        m_basePanel->PaintHandler = [this](VisualComponent* panel) { PaintDimming(panel); };
    }
    m_viewer = dynamic_cast<VCHTMLViewer*>(Bind(list, "HTMLViewer"));
    m_separator1 = Bind(list, "SeperatorPanel1");
    m_separator2 = Bind(list, "SeperatorPanel2");
    context.ok = list.FindByName("OkButton");
    context.cancel = list.FindByName("CancelButton");
    context.yes = list.FindByName("YesButton");
    context.no = list.FindByName("NoButton");
    // Stays null until OnResize looks the button up; OnShow skips the button placement while it is
    // null.
    m_ok = nullptr;
    SetStyle(TopMost, true);
    m_document = DataNode();
    // The layout data is kept so that each resize scales the controls from the design coordinates
    // and not from already scaled ones. The qualified call matters: the static LayoutFile of this
    // class hides the base's and gives one fixed name. After a failed load the document is empty
    // and OnResize leaves the controls where they are.
    if (!m_document.Load(UI::LayoutFile()))
        m_document = DataNode();
}

VisualComponent* CMessageBoxUI::Button(VCObject* entry) const
{
    return entry ? entry->GetComponent() : nullptr;
}

// Paints over the whole surface and not just the box's own area: the viewport is widened to the
// surface for the fill and put back afterwards, so that later painting keeps its coordinates. A
// dim colour with alpha 0 skips the fill.
void CMessageBoxUI::PaintDimming(VisualComponent* panel)
{
    ShapeDisplay* display = CurrentDisplay;
    auto* plain = dynamic_cast<VCPanel*>(panel);
    if (!display || !plain)
        return;
    int32_t w = 0, h = 0;
    display->GetSurfaceSize(w, h);
    const DisplayRect saved = display->GetViewport();
    const DisplayRect whole { 0, 0, w, h };
    display->SetViewport(&whole);
    display->SetClipRect(nullptr);
    if (m_dimColor.a > 0) {
        plain->Left = 0;
        plain->Top = 0;
        plain->Width = w;
        plain->Height = h;
        plain->Canvas.MoveTo(0, 0);
        plain->Canvas.Color = m_dimColor;
        plain->Canvas.FillRect(w, h);
    }
    display->SetViewport(&saved);
}

// Order matters here: controls are scaled first, then the text area and button positions are
// measured from the result, and only then may OnShow move them.
void CMessageBoxUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    SetPosition(0, 0);
    const Letterbox box = Letterbox::Of(width, height, true);
    const DisplayRect r = box.Rect(width, height);
    const float W = float(box.contentWidth), H = float(box.contentHeight);
    if (!m_document.children.empty()) {
        DataNode& objects = m_document.children.front();
        for (const auto& entry : Controls().Objects) {
            VisualComponent* control = entry->GetComponent();
            if (!control)
                continue;
            // Controls are matched to layout objects by name. At half the design width a Left of
            // 101 gives 50.5 and lands on 51; a Width of 75 gives 37.5 and becomes 38.
            for (DataNode& object : objects.children) {
                DataNode* name = object.FindChild("Name");
                DataNode* property = object.FindChild("Property");
                if (!name || !property || name->value != entry->GetName())
                    continue;
                const int32_t left = PropertyInt(*property, "Left"), top = PropertyInt(*property, "Top");
                const int32_t w = PropertyInt(*property, "Width"), h = PropertyInt(*property, "Height");
                MoveControl(control, RoundPosition(float(left) * W / DesignSize::Width),
                            RoundPosition(float(top) * H / DesignSize::Height));
                control->Width = int32_t(float(w) * W / DesignSize::Width + 0.5f);
                control->Height = int32_t(float(h) * H / DesignSize::Height + 0.5f);
            }
        }
    }
    int32_t x = 0, y = 0, cw = 0, ch = 0;
    GetAnchorPoint(x, y);
    GetClientSize(cw, ch);
    // The 64-bit factors keep the products below from overflowing before the division, which drops
    // the fraction.
    const int64_t iw = box.contentWidth, ih = box.contentHeight;
    SetAnchorPoint(int32_t(x * iw / DesignSize::Width), int32_t(y * ih / DesignSize::Height));
    SetClientSize(int32_t(cw * iw / DesignSize::Width), int32_t(ch * ih / DesignSize::Height));
    SetPosition(r.left, r.top);
    // The text area is stored relative to the board while the viewer still has its layout size.
    // OnShow shrinks or grows the viewer to its content, so the area could not be read back from
    // it later.
    if (m_viewer && m_board) {
        m_textTop = m_viewer->Top - m_board->Top;
        m_textBottom = m_textTop + m_viewer->Height;
    }
    // OnShow may move OK to the middle, so its layout position is saved for the two-button modes.
    // The spacing is the gap between the buttons: OK at 100 with width 80 and Cancel at 200 give
    // 20. Without a Cancel button the former spacing stays.
    m_ok = Button(CreateContext().ok);
    VisualComponent* cancel = Button(CreateContext().cancel);
    if (m_ok) {
        m_okLayoutLeft = m_ok->Left;
        if (cancel)
            m_buttonSpacing = cancel->Left - (m_ok->Left + m_ok->Width);
    }
    // Done after the scaling loop, so that the base panel ends up with the full window size and
    // not its scaled layout size.
    if (m_basePanel) {
        MoveControl(m_basePanel, 0, 0);
        m_basePanel->Width = width;
        m_basePanel->Height = height;
    }
    // A box on screen needs its text centred and its OK button placed again for the new measures;
    // this also restarts the fade-in.
    if (IsVisible())
        OnShow(true);
}

// Showing rebuilds the box from the current request, so a reused box carries nothing over from its
// last text or mode. Hiding puts OK back at its layout position.
void CMessageBoxUI::OnShow(bool visible)
{
    if (!visible) {
        SendMessage(UIMessageId::MessageBoxHidden, 0, 0);
        if (m_ok)
            m_ok->Left = m_okLayoutLeft;
        return;
    }
    SendMessage(UIMessageId::MessageBoxShown, 0, 0);
    if (m_viewer && m_board) {
        m_viewer->Document.clear();
        m_viewer->Document.push_back("<center>");
        // The text goes in as HTML, so plain text has to be escaped by whoever fills the request,
        // as the offline notice does.
        m_viewer->Document.push_back(Request().text);
        m_viewer->Document.push_back("</center>");
        m_viewer->UpdateDocument(false, 0);
        const int32_t c = m_viewer->ContentHeight;
        const int32_t a = m_textTop, b = m_textBottom;
        // Text that fits is centred, longer text keeps its bottom edge on the area's bottom and
        // grows upwards. With an area from 20 to 120, a content height of 40 gives 20 + 60 / 2 =
        // 50, and a height of 130 gives 120 - 130 = -10.
        const int32_t top = b - a - c >= 0 ? a + (b - a - c) / 2 : b - c;
        MoveControl(m_viewer, m_viewer->Left, m_board->Top + top);
        m_viewer->Height = c;
    }
    const int32_t mode = Request().mode;
    if (m_ok && m_separator2) {
        if (mode == MessageBoxRequest::Ok) {
            m_separator2->Hide();
            // A lone OK button is centred on the separator's left edge: separator at 300 and width
            // 80 give 260.
            m_ok->Left = m_separator2->Left - m_ok->Width / 2;
        } else if (mode >= MessageBoxRequest::OkCancel && mode <= MessageBoxRequest::YesNoCancel) {
            m_separator2->Show();
            m_ok->Left = m_okLayoutLeft;
        }
    }
    m_fade->SetSpeed(kFadeInSpeed);
    m_fade->Start(0, 1);
    // Clears the flag a former fade-out left set. With it still set, IsClosing would hold during
    // the fade-in and the buttons would be ignored.
    m_fade->SetHideWhenDone(false);
    m_fade->Update(0); // every control starts transparent
    const UICreateContext& context = CreateContext();
    VisualComponent* ok = Button(context.ok);
    VisualComponent* cancel = Button(context.cancel);
    VisualComponent* yes = Button(context.yes);
    VisualComponent* no = Button(context.no);
    // All four are hidden first, since the last request may have shown a different set.
    for (VisualComponent* button : { ok, cancel, yes, no })
        if (button)
            button->Hide();
    auto show = [](VisualComponent* button) {
        if (button)
            button->Show();
    };
    switch (mode) {
    case MessageBoxRequest::Ok: show(ok); break;
    case MessageBoxRequest::OkCancel: show(ok); show(cancel); break;
    case MessageBoxRequest::YesNo: show(yes); show(no); break;
    case MessageBoxRequest::YesNoCancel: show(ok); show(cancel); show(no); break;
    default: break;
    }
}

// A smaller FrontPlace lies further to the front. Only visible message boxes compete, so other
// screens do not count, and a box without a manager is in front.
bool CMessageBoxUI::IsInFront()
{
    UIManager* manager = Manager();
    if (!manager)
        return true;
    const int32_t mine = FrontPlace();
    for (UI* other : manager->Snapshot()) {
        if (other == this || !other->IsVisible() || !dynamic_cast<MessageBoxUI*>(other))
            continue;
        if (other->FrontPlace() < mine)
            return false;
    }
    return true;
}

// Both tests are needed: a fade-in also has a rate, but without the hide flag.
bool CMessageBoxUI::IsClosing() const
{
    return m_fade->Rate != 0 && m_fade->HideWhenDone;
}

// Clicks and keys share this path. The fade-out is started before the base class runs, so a button
// handler that leads back here finds the box closing and is turned away.
void CMessageBoxUI::OnDialogButton(VisualComponent* control)
{
    if (IsClosing())
        return; // the first answer stands
    m_fade->SetSpeed(kFadeOutSpeed);
    m_fade->Start(1, 0);
    m_fade->SetHideWhenDone(true);
    // The base stores the result and runs the button's own handler; its hide
    // waits for the end of the fade.
    SetVisibleFlag(false);
    MessageBoxUI::OnDialogButton(control);
    // The box counts as visible again, so it stays on screen until the fade ends.
    SetVisibleFlag(true);
}

// Does nothing when the layout has no such button.
void CMessageBoxUI::Press(VCObject* entry)
{
    if (VisualComponent* button = Button(entry))
        OnDialogButton(button);
}

void CMessageBoxUI::Update(float seconds)
{
    m_fade->Update(seconds);
    // The released test follows the fade step because the end of a fade-out hides the box, and its
    // owner may release it in response.
    if (m_basePanel && !IsReleased())
        MoveControl(m_basePanel, 0, 0);
}

void CMessageBoxUI::OnActivate(bool active)
{
    if (active)
        BringToFront();
}

void CMessageBoxUI::OnMessage(UIMessage& message, bool& handled)
{
    const UICreateContext& context = CreateContext();
    const int32_t mode = Request().mode;
    switch (message.id) {
    case UIMessageId::Back:
        // Keys answer the box in front, as clicks do; a box behind another
        // leaves them to it (the active screen or the order of the screens
        // may hand them to this one first).
        if (!IsVisible() || !IsInFront())
            return;
        // Back gives the most cautious answer of the mode: Cancel where that is the refusal, No
        // for a yes-or-no question, and OK when there is nothing else.
        switch (mode) {
        case MessageBoxRequest::Ok: Press(context.ok); break;
        case MessageBoxRequest::OkCancel: Press(context.cancel); break;
        case MessageBoxRequest::YesNo: Press(context.no); break;
        case MessageBoxRequest::YesNoCancel: Press(context.cancel); break;
        default: break;
        }
        handled = true;
        return;
    case UIMessageId::Confirm:
        if (!IsVisible() || !IsInFront())
            return;
        if (mode == MessageBoxRequest::Ok || mode == MessageBoxRequest::OkCancel)
            Press(context.ok);
        else if (mode == MessageBoxRequest::YesNo || mode == MessageBoxRequest::YesNoCancel)
            Press(context.yes);
        handled = true;
        return;
    // Only a box without a parent takes the notice. The number in p1 is the address of a C string,
    // which must stay valid while the message is handled; 0 means there is no text.
    case UIMessageId::Offline: {
        if (message.p1 == 0 || Parent())
            return;
        // The notice is plain text from the connection layer.
        const char* text = reinterpret_cast<const char*>(static_cast<intptr_t>(message.p1));
        MessageBoxRequest request;
        request.text = HtmlEscape(text);
        request.mode = MessageBoxRequest::Ok;
        SetRequest(request);
        // A box already on screen is filled again directly, so that the notice replaces the text
        // it was showing.
        if (IsVisible())
            OnShow(true);
        Activate(true);
        SetVisible(true);
        handled = true;
        return;
    }
    case UIMessageId::KeyDown:
        if (!IsVisible() || !IsInFront())
            return;
        // Return is passed on as Confirm, so the choice of button stays in one place. The arrows
        // do nothing here but are marked handled, to keep them from the screens behind.
        if (message.p1 == VKey::Return)
            SendMessage(UIMessageId::Confirm, 0, 0);
        if (message.p1 == VKey::Return || message.p1 == VKey::Up || message.p1 == VKey::Down)
            handled = true;
        return;
    default:
        return;
    }
}
