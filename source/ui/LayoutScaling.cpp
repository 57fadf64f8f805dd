#include "ui/LayoutScaling.h"

#include "engine/documents/DataNode.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCMemo.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

int32_t Saturate(double value)
{
    return TruncToInt(value);
}

bool ReadInt(DataNode& property, const char* name, int32_t& value)
{
    DataNode* node = property.FindChild(name);
    if (!node)
        return false;
    ParseIntPrefix(node->value, value);
    return true;
}

bool ReadFloat(DataNode& property, const char* name, float& value)
{
    DataNode* node = property.FindChild(name);
    if (!node)
        return false;
    ParseFloatPrefix(node->value, value);
    return true;
}

// The column widths a list box's "Hint" gives: blank-separated fractions of
// its width. False when the hint is empty.
bool ColumnsFromHint(const std::string& hint, int32_t width, std::vector<int32_t>& columns)
{
    if (hint.find_first_not_of(" \t\r\n") == std::string::npos)
        return false;
    std::vector<int32_t> widths;
    std::string rest = hint;
    while (rest.find_first_not_of(" \t\r\n") != std::string::npos) {
        float fraction = 0;
        const std::string after = ParseFloatPrefix(rest, fraction);
        if (after.size() >= rest.size())
            break; // not a number: stop rather than loop
        widths.push_back(Saturate(double(width) * double(fraction)));
        rest = after;
    }
    if (widths.empty())
        return false;
    columns = std::move(widths);
    return true;
}

// A list without a hint has one item width a column (as its layout loads
// it): they follow the item width to the new size, or the last column is cut
// at the list's edge. Columns a screen set itself are the screen's to place.
void ColumnsFollowItemWidth(VCListBox& list, int32_t before)
{
    if (list.AutoItemWidth || list.ItemWidth == before || list.ColumnWidths.empty())
        return;
    for (int32_t width : list.ColumnWidths)
        if (width != before)
            return;
    list.ColumnWidths.assign(list.ColumnWidths.size(), list.ItemWidth);
    list.LayoutDirty = true;
}

} // namespace

Letterbox Letterbox::Of(int32_t width, int32_t height, bool fitWidth)
{
    Letterbox box;
    const int64_t w = width;
    const int64_t h = height;
    const int64_t designWide = int64_t(DesignSize::Width) * h / DesignSize::Height;
    // Within kMostStretch of the design's shape (16:9, 16:10) the content
    // fills the area: no bands.
    const int64_t designTall = w * DesignSize::Height / DesignSize::Width;
    if (w > 0 && h > 0 && double(h) <= double(designTall) * kMostStretch &&
        double(h) * kMostStretch >= double(designTall)) {
        box.contentWidth = width;
        box.contentHeight = height;
    } else if (!fitWidth && w >= designWide) {
        box.marginX = int32_t((w - designWide) / 2);
        box.contentWidth = int32_t(w - 2 * int64_t(box.marginX));
        box.contentHeight = height;
    } else {
        box.marginY = int32_t((h - w * DesignSize::Height / DesignSize::Width) / 2);
        box.contentWidth = width;
        box.contentHeight = int32_t(h - 2 * int64_t(box.marginY));
    }
    box.ratioX = double(box.contentWidth) / DesignSize::Width;
    box.ratioY = double(box.contentHeight) / DesignSize::Height;
    return box;
}

DisplayRect Letterbox::Rect(int32_t width, int32_t height) const
{
    return DisplayRect { marginX, marginY, width - marginX, height - marginY };
}

DisplayRect CoverRect(int32_t width, int32_t height)
{
    const int64_t w = width;
    const int64_t h = height;
    // Narrower than the design aspect: full height, wider than the window.
    if (w * DesignSize::Height < h * DesignSize::Width) {
        const int32_t left = int32_t((w - h * DesignSize::Width / DesignSize::Height) / 2);
        return DisplayRect { left, 0, width - left, height };
    }
    const int32_t top = int32_t((h - w * DesignSize::Height / DesignSize::Width) / 2);
    return DisplayRect { 0, top, width, height - top };
}

DisplayRect BackgroundPictureRect(int32_t w, int32_t h, int32_t pw, int32_t ph)
{
    int64_t width = pw;
    int64_t height = ph;
    const bool roomX = int64_t(w) - pw >= 2;
    const bool roomY = int64_t(h) - ph >= 2;
    if (pw > 0 && ph > 0) {
        if (roomX && roomY) {
            // pw / w > ph / h, in integers.
            if (int64_t(pw) * h > int64_t(ph) * w) {
                height = h;
                width = int64_t(pw) * h / ph;
            } else {
                width = w;
                height = int64_t(ph) * w / pw;
            }
        } else if (roomX) {
            width = w;
            height = int64_t(ph) * w / pw;
        } else if (roomY) {
            height = h;
            width = int64_t(pw) * h / ph;
        }
    }
    const int32_t left = int32_t((int64_t(w) - width) / 2);
    const int32_t top = int32_t((int64_t(h) - height) / 2);
    return DisplayRect { left, top, int32_t(left + width), int32_t(top + height) };
}

int32_t ScalePosition(int32_t v, double ratio)
{
    return Saturate(std::round(double(v) * ratio));
}

int32_t ScaleSize(int32_t v, double ratio)
{
    return Saturate(double(v) * ratio + 0.5);
}

int32_t ScaleByRatio(int32_t v, int32_t size, int32_t design)
{
    if (design == 0)
        return v;
    const int64_t scaled = int64_t(v) * size / design;
    return int32_t(std::clamp<int64_t>(scaled, INT32_MIN, INT32_MAX));
}

void FitOneColumnList(VCListBox& list)
{
    if (list.ItemHeight <= 0)
        return;
    list.ItemWidth = list.Width;
    list.ColumnWidths.assign(1, list.Width);
    int32_t rows = list.Height / list.ItemHeight;
    if (rows == 0 && list.Height > 0)
        rows = 1;
    list.Height = rows * list.ItemHeight;
    list.LayoutDirty = true;
    if (list.HScrollBar)
        list.HScrollBar->Update();
    if (list.VScrollBar)
        list.VScrollBar->Update();
}

void MoveControl(VisualComponent* control, int32_t left, int32_t top)
{
    if (!control)
        return;
    const int32_t dx = left - control->Left;
    const int32_t dy = top - control->Top;
    // Kept in place every frame by some screens: staying put is no change
    // to draw.
    if (dx == 0 && dy == 0)
        return;
    control->Left = left;
    control->Top = top;
    control->OffsetChildren(dx, dy);
}

void LayoutPropertyScaler::Apply(VCObject& entry, DataNode& property, bool sublayout) const
{
    VisualComponent* control = entry.GetComponent();
    if (!control)
        return;
    int32_t value = 0;
    // Reads a property and stores it scaled; keeps the field without one.
    auto scaled = [&](const char* name, int32_t& field, bool vertical) {
        if (ReadInt(property, name, value))
            field = Scale(value, vertical);
    };
    auto labelPaddings = [&](VCLabel& label) {
        if (ReadInt(property, "FollowPadding", value) && (sublayout || value > 0))
            label.FollowPadding = Scale(value, false);
        if (ReadInt(property, "FitCaptionPadding", value) && (sublayout || value >= 1))
            label.FitCaptionPadding = Scale(value, false);
    };
    auto scrollBarParts = [&](VCScrollBar& bar, bool withDragBar) {
        scaled("MinusButton.Width", bar.MinusButton->Width, false);
        scaled("PlusButton.Width", bar.PlusButton->Width, false);
        scaled("MinusButton.Height", bar.MinusButton->Height, true);
        scaled("PlusButton.Height", bar.PlusButton->Height, true);
        if (!withDragBar)
            return;
        if (bar.Orientation == kHorizontalBar) {
            scaled("DragBar.Height", bar.DragBar->Height, true);
            bar.PageSize = bar.Width / 10;
        } else {
            scaled("DragBar.Width", bar.DragBar->Width, false);
            bar.PageSize = bar.Height / 10;
        }
    };

    switch (entry.GetType()) {
    case VCControlFactory::Button:
    case VCControlFactory::BitButton:
        if (auto* button = dynamic_cast<VCButton*>(control)) {
            if (!button->Caption.empty())
                scaled("FitCaptionPadding", button->FitCaptionPadding, false);
            if (!sublayout)
                labelPaddings(*button);
        }
        break;
    case VCControlFactory::Label:
        if (auto* label = dynamic_cast<VCLabel*>(control))
            labelPaddings(*label);
        break;
    case VCControlFactory::CheckBox:
    case VCControlFactory::BitCheckBox:
        if (auto* box = dynamic_cast<VCCheckBox*>(control))
            scaled("CaptionPadding", box->CaptionPadding, false);
        break;
    case VCControlFactory::Scrollbar:
        if (auto* bar = dynamic_cast<VCScrollBar*>(control))
            scrollBarParts(*bar, true);
        break;
    case VCControlFactory::Listbox:
        if (auto* list = dynamic_cast<VCListBox*>(control)) {
            const int32_t itemWidth = list->ItemWidth;
            scaled("ItemHeight", list->ItemHeight, true);
            scaled("ItemWidth", list->ItemWidth, false);
            scaled("HeaderHeight", list->HeaderHeight, false);
            scaled("TextPadding", list->TextPadding, false);
            if (list->ScrollType == VCListBox::SCROLL_VERTICAL && list->VScrollBar) {
                scaled("VScrollBar.Width", list->VScrollBar->Width, false);
                if (sublayout) {
                    scaled("VScrollBar.MinusButton.Width", list->VScrollBar->MinusButton->Width, false);
                    scaled("VScrollBar.MinusButton.Height", list->VScrollBar->MinusButton->Height, true);
                    scaled("VScrollBar.PlusButton.Width", list->VScrollBar->PlusButton->Width, false);
                    scaled("VScrollBar.PlusButton.Height", list->VScrollBar->PlusButton->Height, true);
                }
                list->VScrollBar->PageSize = list->ItemHeight;
            }
            if (!ColumnsFromHint(list->Hint, list->Width, list->ColumnWidths))
                ColumnsFollowItemWidth(*list, itemWidth);
        }
        break;
    case VCControlFactory::Memo:
    case VCControlFactory::RichEdit:
        if (sublayout)
            break;
        if (auto* memo = dynamic_cast<VCMemo*>(control))
            scaled("LineHeight", memo->LineHeight, true);
        break;
    case VCControlFactory::BitLabel:
        if (sublayout)
            break;
        if (auto* label = dynamic_cast<VCBitLabel*>(control)) {
            float padding = 0;
            if (ReadFloat(property, "IndexTextPadding", padding))
                label->IndexTextPadding = float(double(padding) * Factor(label->Orientation != 0));
            if (ReadInt(property, "FollowPadding", value) && value > 0)
                label->FollowPadding = Scale(value, false);
        }
        break;
    case VCControlFactory::HTMLViewer:
        if (auto* viewer = dynamic_cast<VCHTMLViewer*>(control)) {
            scaled("ClientMargin", viewer->ClientMargin, false);
            scaled("LineSpacing", viewer->LineSpacing, false);
        }
        break;
    default:
        break;
    }
}
