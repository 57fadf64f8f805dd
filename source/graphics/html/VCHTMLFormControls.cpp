/*
 * Backs the form items of a shown document with working controls that draw over their items and
 * write each change back as name=value. The submit button later collects those texts from the
 * document into one query. Reactions to input run between the viewer's BeginFormEvent and
 * EndFormEvent, since a handler may replace the document and with it the control.
 */
#include "graphics/html/VCHTMLFormControls.h"

#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"

VCHTMLFormField::VCHTMLFormField(VCHTMLViewer* viewer, HTMLItem* item) : Viewer(viewer), Item(item)
{
    const size_t equals = item->Text.find('=');
    // Only the first '=' splits: "q=a=b" gives the name q and the value a=b. Without one the whole
    // text is the name.
    FieldName = item->Text.substr(0, equals);
    if (equals != std::string::npos)
        InitialValue = item->Text.substr(equals + 1);
}

void VCHTMLFormField::Place(VisualComponent& control) const
{
    // 6 and 4 are fixed insets; they do not follow ClientMargin.
    const int32_t left = HTMLClamp(int64_t(Viewer->Left) + Item->X - Viewer->HorizontalOffset() + 6);
    // An item at X 20 in a viewer at Left 100, scrolled by 30, puts the control at 100 + 20 - 30 +
    // 6 = 96.
    const int32_t top = HTMLClamp(int64_t(Viewer->Top) + Item->Y - Viewer->VerticalOffset() + 4);
    // Children (an editor, scroll bars) keep absolute places: they move along.
    control.OffsetChildren(left - control.Left, top - control.Top);
    control.Left = left;
    control.Top = top;
    control.Width = Item->Width - 4;
    control.Height = Item->Height - 4;
}

template<typename DrawFunction>
void VCHTMLFormField::DrawClipped(DrawFunction draw) const
{
    const DisplayRect saved = Viewer->Canvas.GetClipRect();
    const DisplayRect own { 0, 0, Viewer->Width, Viewer->Height };
    Viewer->Canvas.SetClipRect(&own);
    draw();
    Viewer->Canvas.SetClipRect(&saved);
}

void VCHTMLFormField::SetValue(const std::string& value) const
{
    Item->Text = FieldName + "=" + value;
}

VCHTMLButton::VCHTMLButton(VCHTMLViewer* viewer, HTMLItem* item) : VCHTMLFormField(viewer, item)
{
    Caption = InitialValue;
    FormAction = item->Link;
    Font = viewer->Font;
}

void VCHTMLButton::Draw()
{
    Place(*this);
    DrawClipped([this] { VCBitButton::Draw(); });
}

std::string VCHTMLButton::BuildQuery() const
{
    std::string query;
    bool first = true;
    if (HTMLDocument* document = Viewer->GetDocument()) {
        for (HTMLItem* item : document->GetItems()) {
            // The items that share this button's action make up its form. Kinds from
            // HTML_ITEM_EDIT up carry values, hidden ones included; the submit item itself stays
            // out. Action "/go" with a=1 and b=2 gives "/go?a=1&b=2".
            if (item->Link != FormAction || item->Kind < HTML_ITEM_EDIT)
                continue;
            if (!first)
                query += '&';
            query += item->Text;
            first = false;
        }
    }
    return FormAction + "?" + query;
}

void VCHTMLButton::Click()
{
    VCHTMLViewer* viewer = Viewer;
    viewer->BeginFormEvent();
    // Built before any handler runs, because a handler may replace the document whose items it
    // reads.
    const std::string query = BuildQuery();
    viewer->CallLinkClick(query.c_str());
    VCBitButton::Click();
    viewer->EndFormEvent(); // may delete this control: nothing after it
}

VCHTMLCheckBox::VCHTMLCheckBox(VCHTMLViewer* viewer, HTMLItem* item) : VCHTMLFormField(viewer, item)
{
    Font = viewer->Font;
    Checked = false;
    Caption.clear();
}

void VCHTMLCheckBox::Draw()
{
    Place(*this);
    DrawClipped([this] { VCCheckBox::Draw(); });
}

void VCHTMLCheckBox::Click()
{
    VCHTMLViewer* viewer = Viewer;
    viewer->BeginFormEvent();
    // Checked is read before the base class handles the click, so the opposite of the present
    // state is stored.
    SetValue(Checked ? "off" : "on");
    VCCheckBox::Click();
    viewer->EndFormEvent();
}

VCHTMLEdit::VCHTMLEdit(VCHTMLViewer* viewer, HTMLItem* item) : VCHTMLFormField(viewer, item)
{
    Font = viewer->Font;
    AutoSize = false;
    SetText(InitialValue);
}

void VCHTMLEdit::Draw()
{
    Place(*this);
    DrawClipped([this] { VCEdit::Draw(); });
}

void VCHTMLEdit::OnTextChanged()
{
    VCHTMLViewer* viewer = Viewer;
    viewer->BeginFormEvent();
    // Stored before the base class reacts, so a handler it calls finds the new value in the item.
    SetValue(Text);
    VCEdit::OnTextChanged();
    viewer->EndFormEvent();
}

VCHTMLRichEdit::VCHTMLRichEdit(VCHTMLViewer* viewer, HTMLItem* item) : VCHTMLFormField(viewer, item)
{
    Font = viewer->Font;
    Lines.SetText(InitialValue, false);
    ScrollType = 1;
    // Place sets the size only when drawing, and the wrapping below comes before that.
    Width = item->Width - 4;
    Height = item->Height - 4;
    WrapAll();
}

void VCHTMLRichEdit::Draw()
{
    Place(*this);
    DrawClipped([this] { VCRichEdit::Draw(); });
}

void VCHTMLRichEdit::OnTextChanged()
{
    std::string value;
    Lines.GetText(value, false);
    VCHTMLViewer* viewer = Viewer;
    viewer->BeginFormEvent();
    SetValue(value);
    VCRichEdit::OnTextChanged();
    viewer->EndFormEvent();
}
