#include "ui/TextDialogs.h"

#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

namespace {

std::function<void(const std::string&)>& LinkOpener()
{
    static std::function<void(const std::string&)> opener;
    return opener;
}

const UIPoint* PointOf(int64_t p)
{
    return reinterpret_cast<const UIPoint*>(static_cast<intptr_t>(p));
}

} // namespace

void SetTextDialogLinkOpener(std::function<void(const std::string&)> opener)
{
    LinkOpener() = std::move(opener);
}

bool OpenTextDialogLink(const std::string& url)
{
    if (!LinkOpener())
        return false;
    LinkOpener()(url);
    return true;
}

// --- WarningUI ---------------------------------------------------------------

void WarningUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    m_boundary = BindControl(*this, "BoundaryPanel");
    m_title = BindControl(*this, "TitleLabel");
    m_ok = BindControl(*this, "OkButton");
    m_cancel = BindControl(*this, "CancelButton");
    m_viewer = dynamic_cast<VCHTMLViewer*>(BindControl(*this, "HTMLViewer"));
    if (m_ok)
        m_ok->ClickHandler = [this](VisualComponent*) { Close(ResultOk); };
    if (m_cancel)
        m_cancel->ClickHandler = [this](VisualComponent*) { Close(ResultCancel); };
    AdoptMessageBox(CMessageBoxUI::Make());
    if (m_viewer)
        AddScrollRegion(m_viewer, m_viewer->VScrollBar);
}

void WarningUI::Close(int32_t result)
{
    SetDialogResult(result);
    SetVisible(false);
}

void WarningUI::SetLines(const std::vector<std::string>& lines, bool centred)
{
    if (!m_viewer || !m_boundary)
        return;
    MoveControl(m_viewer, m_viewer->Left, m_boundary->Top);
    m_viewer->Document.clear();
    if (centred)
        m_viewer->Document.push_back("<center>");
    for (const std::string& line : lines)
        m_viewer->Document.push_back(line + "<br>");
    if (centred)
        m_viewer->Document.push_back("</center>");
    m_viewer->UpdateDocument(false, 0);
    const int32_t c = m_viewer->ContentHeight;
    if (centred && c < m_boundary->Height)
        MoveControl(m_viewer, m_viewer->Left, m_boundary->Top + (m_boundary->Height - c) / 2);
    if (VCBitmapManager* bitmaps = VCBitmapManager::GetCurrent())
        bitmaps->ReleaseTextures();
}

void WarningUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case UIMessageId::KeyDown:
        if (message.p1 == VKey::Return) {
            Close(ResultOk);
            handled = true;
            return;
        }
        break;
    case UIMessageId::Wheel: {
        const UIPoint* point = PointOf(message.p1);
        if (!point || !m_viewer)
            break;
        if (m_viewer->HitTest(point->x, point->y) != m_viewer) {
            handled = true; // over a form control of the text, or elsewhere
            return;
        }
        break;
    }
    case UIMessageId::Back:
        Close(ResultCancel);
        handled = true;
        return;
    default:
        break;
    }
    CustomUI::OnMessage(message, handled);
}

void UpdateAskUI::SetTexts(const std::string& title, const std::string& message, int32_t mode)
{
    if (auto* label = dynamic_cast<VCLabel*>(m_title))
        label->Caption = title;
    if (m_boundary && m_ok) {
        const int32_t bx = m_boundary->Left, bw = m_boundary->Width, ow = m_ok->Width;
        if (mode == Offered) {
            if (m_cancel) {
                m_cancel->Show();
                MoveControl(m_ok, bx + bw / 2 - (3 * ow) / 2, m_ok->Top);
                MoveControl(m_cancel, m_ok->Left + 2 * ow, m_cancel->Top);
            }
        } else if (mode == Required) {
            if (m_cancel)
                m_cancel->Hide();
            MoveControl(m_ok, bx + (bw - ow) / 2, m_ok->Top);
        }
    }
    SetLines({ "<b>", message, "</b>" }, true);
}

// --- agreement and consent ---------------------------------------------------

void DraggedTextUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    m_viewer = dynamic_cast<VCHTMLViewer*>(BindControl(*this, "DescHTML"));
    if (!m_viewer)
        return;
    m_viewer->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
        GetScrollCtrl()->OnPress(c->Left + x, c->Top + y);
    };
    m_viewer->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) {
        if (GetScrollCtrl()->Dragging)
            GetScrollCtrl()->OnDrag(c->Left + x, c->Top + y);
    };
    m_viewer->MouseUpHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
        if (GetScrollCtrl()->Dragging)
            GetScrollCtrl()->OnRelease(c->Left + x, c->Top + y);
    };
    m_viewer->LinkClickHandler = [](VisualComponent*, const VCHandlerArgs& args) {
        if (args.Text)
            OpenTextDialogLink(args.Text);
    };
}

void EULA_UI::OnCreate(UICreateContext& context)
{
    DraggedTextUI::OnCreate(context);
    VisualComponent* ok = BindControl(*this, "OkButton");
    VisualComponent* cancel = BindControl(*this, "CancelButton");
    if (ok)
        ok->ClickHandler = [this](VisualComponent*) {
            SetDialogResult(ResultOk);
            SetVisible(false);
        };
    if (cancel)
        cancel->ClickHandler = [this](VisualComponent*) {
            SetDialogResult(ResultCancel);
            SetVisible(false);
        };
    if (m_viewer)
        AddScrollRegion(m_viewer, m_viewer->VScrollBar);
}

void EULA_UI::OnShow(bool visible)
{
    if (!visible || !m_viewer)
        return;
    m_viewer->UpdateDocument(false, 0);
    VCScrollBar* bar = m_viewer->VScrollBar;
    if (bar->Max < 0)
        bar->Max = 0;
    bar->Position = 0;
    GetScrollCtrl()->SetTarget(bar);
}

void EULA_UI::OnMessage(UIMessage& message, bool& handled)
{
    if (message.id == UIMessageId::Back && IsVisible()) {
        SetDialogResult(ResultCancel);
        SetVisible(false);
        handled = true;
        return;
    }
    CustomUI::OnMessage(message, handled);
}

void ServiceUI::OnCreate(UICreateContext& context)
{
    DraggedTextUI::OnCreate(context);
    BindControl(*this, "MainLabel");
    if (VisualComponent* yes = BindControl(*this, "YesButton"))
        yes->ClickHandler = [this](VisualComponent*) {
            SetDialogResult(ResultOk);
            SetVisible(false);
        };
}

void ServiceUI::OnShow(bool visible)
{
    if (!visible || !m_viewer)
        return;
    GetScrollCtrl()->SetTarget(m_viewer->VScrollBar);
    m_viewer->VScrollBar->Position = 0;
}

void ServiceUI::OnMessage(UIMessage& message, bool& handled)
{
    if (message.id == UIMessageId::Back && IsVisible()) {
        SetDialogResult(ResultOk);
        SetVisible(false);
        handled = true;
        return;
    }
    CustomUI::OnMessage(message, handled);
}

// --- help pages ----------------------------------------------------------------

void ManualUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    BindControl(*this, "BoundaryPanel");
    BindControl(*this, "HTMLViewer");
    for (const char* name : { "OkButton", "CancelButton" })
        if (VisualComponent* button = BindControl(*this, name))
            button->ClickHandler = [this](VisualComponent*) { Close(); };
    AdoptMessageBox(CMessageBoxUI::Make());
}

void ManualUI::Close()
{
    SetDialogResult(ResultOk);
    SetVisible(false);
}

void ManualUI::OnMessage(UIMessage& message, bool& handled)
{
    if (IsVisible()) {
        if (message.id == UIMessageId::KeyDown &&
            (message.p1 == VKey::Return || message.p1 == VKey::Up || message.p1 == VKey::Down)) {
            if (message.p1 == VKey::Return)
                Close();
            handled = true;
            return;
        }
        if (message.id == UIMessageId::Wheel) {
            handled = true;
            return;
        }
        if (message.id == UIMessageId::Back) {
            Close();
            handled = true;
            return;
        }
    }
    CustomUI::OnMessage(message, handled);
}

void Manual2UI::OnCreate(UICreateContext& context)
{
    ManualUI::OnCreate(context);
    if (VisualComponent* list = BindControl(*this, "DataListBox"))
        list->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& args) {
            DrawCell(c, args.Index, args.Rect);
        };
}

void Manual2UI::DrawCell(VisualComponent* control, int32_t index, const DisplayRect& cell)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || index < 0 || size_t(index) >= list->Items.size())
        return;
    const std::string& text = list->Items[size_t(index)];
    if (index % 4 != 1) {
        list->Canvas.DrawText(text);
        return;
    }
    list->Canvas.MoveTo((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    list->Canvas.Font = list->Font;
    list->Canvas.Font.HAlign = VCFontStyle::ALIGN_CENTER;
    list->Canvas.Font.VAlign = VCFontStyle::VALIGN_MIDDLE;
    list->Canvas.DrawText(text);
}
