/*
 * Builds the title afresh on each call from the product title and the main frame's first shown
 * page.
 */
#include "platform/linux/WindowTitle.h"

#include "engine/core/BuildInfo.h"
#include "graphics/controls/VCLabel.h"
#include "screens/frame/MainFrameUI.h"

std::string MainWindowTitle()
{
    std::string title = GetProductTitle();
    MainFrameUI* frame = MainFrameUI::Instance();
    if (!frame || !frame->IsVisible())
        return title;
    for (const FramePageEntry& entry : frame->Pages()) {
        if (!entry.shown || !entry.page)
            continue;
        if (auto* key = dynamic_cast<const VCLabel*>(entry.key); key && !key->Caption.empty())
            title += " - " + key->Caption;
        // The first shown page ends the search even when its key gave no caption.
        break;
    }
    return title;
}
