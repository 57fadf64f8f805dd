#pragma once

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCRichEdit.h"

#include <string>

class VCHTMLViewer;
struct HTMLItem;

// The controls a viewer makes for the form items of its document. Each
// keeps its item's text as "name=value" with its current value, draws itself
// over the item's place in the viewer, and lives until the viewer shows a
// document again. They are not attached to the desktop.

// What every form control keeps: the viewer, its item and the field name.
struct VCHTMLFormField {
    VCHTMLFormField(VCHTMLViewer* viewer, HTMLItem* item);
    // The control's rectangle over the item at the viewer's scroll offsets.
    void Place(VisualComponent& control) const;
    // Draws `draw` clipped to the viewer.
    template<typename DrawFunction>
    void DrawClipped(DrawFunction draw) const;
    void SetValue(const std::string& value) const;

    VCHTMLViewer* Viewer; // not owned
    HTMLItem* Item; // not owned: an item of the viewer's shown document
    std::string FieldName;
    std::string InitialValue;
};

// The submit button: a click sends the form's fields as a query to the
// viewer's LinkClickHandler, like a link.
class VCHTMLButton : public VCBitButton, public VCHTMLFormField {
public:
    VCHTMLButton(VCHTMLViewer* viewer, HTMLItem* item);
    ~VCHTMLButton() override = default;

    void Draw() override;
    void Click() override;
    // form action "?" the texts of the form's fields joined by '&'.
    std::string BuildQuery() const;

    std::string FormAction;
};

class VCHTMLCheckBox : public VCCheckBox, public VCHTMLFormField {
public:
    VCHTMLCheckBox(VCHTMLViewer* viewer, HTMLItem* item);
    ~VCHTMLCheckBox() override = default;

    void Draw() override;
    void Click() override;
};

// A one-line text field: every change of its text becomes the item's value.
class VCHTMLEdit : public VCEdit, public VCHTMLFormField {
public:
    VCHTMLEdit(VCHTMLViewer* viewer, HTMLItem* item);
    ~VCHTMLEdit() override = default;

    void Draw() override;
    void OnTextChanged() override;
};

// A text area: its lines, joined as they are (line feeds kept), are the value.
class VCHTMLRichEdit : public VCRichEdit, public VCHTMLFormField {
public:
    VCHTMLRichEdit(VCHTMLViewer* viewer, HTMLItem* item);
    ~VCHTMLRichEdit() override = default;

    void Draw() override;
    void OnTextChanged() override;
};
