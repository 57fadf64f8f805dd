/*
 * Draws one header cell of a list box, on one line or, where its text holds a separator, as two
 * centred lines about the cell's middle.
 */
#include "screens/common/ChipsTwoLineHeader.h"

#include "graphics/controls/VCListBox.h"

#include <string>

void DrawChipsTwoLineHeader(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Headers.size())
        return;
    const std::string& header = list->Headers[size_t(args.Index)];
    // The separator is a backslash followed by the letter n, not a newline, hence the two
    // characters skipped below.
    const size_t cut = header.find("\\n");
    if (cut == std::string::npos) {
        list->Canvas.DrawText(header);
        return;
    }
    const std::string first = header.substr(0, cut), second = header.substr(cut + 2);
    VCCanvas& canvas = list->Canvas;
    canvas.Font.HAlign = VCFontStyle::ALIGN_CENTER;
    canvas.Font.VAlign = VCFontStyle::VALIGN_MIDDLE;
    int32_t tw = 0, th = 0;
    // An empty first line would give no useful height, so the second is measured instead.
    canvas.MeasureText(first.empty() ? second : first, tw, th);
    const int32_t cx = (args.Rect.left + args.Rect.right) / 2;
    const int32_t cy = (args.Rect.top + args.Rect.bottom) / 2;
    // With the middle at 30 and a text height of 12, the lines centre on 24 and 36.
    canvas.MoveTo(cx, cy - th / 2);
    canvas.DrawText(first);
    canvas.MoveTo(cx, cy + th / 2);
    canvas.DrawText(second);
}
