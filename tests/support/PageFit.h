#pragma once

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VisualComponent.h"
#include "screens/frame/MainFrameUI.h"
#include "support/DrawnTexts.h"
#include "ui/UIMessage.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// The window at w x h, the page of `className` opened in the frame and `step`
// run: the page shown, or null.
inline CustomUI* OpenPageAt(UIManager& manager, MainFrameUI& frame, const std::string& className, int32_t w,
                            int32_t h, const std::function<void()>& step)
{
    manager.Resize(w, h);
    manager.SendMessage(UIMessageId::Resized, 0, 0);
    frame.OpenPageByClass(className, false, std::string());
    step();
    CustomUI* page = nullptr;
    for (const FramePageEntry& entry : frame.Pages())
        if (entry.shown && entry.page && entry.page->ClassName() == className)
            page = entry.page;
    return page;
}

// Opens a page in the main frame at the windows members use, the index header
// shown over it as over a menu page, and tells where the page's area does not
// end at the frame's content (above the status bar): what the state report
// flags as a screen outside its window. The window goes back to its first
// size last: the page must lay out as it did there.
inline std::vector<std::string> PageOutsideTheFrame(UIManager& manager, MainFrameUI& frame, const std::string& className,
                                                    const std::function<void()>& step)
{
    std::vector<std::string> faults;
    frame.ChangePage(frame.MenuButton(0));
    std::vector<std::array<int32_t, 4>> first;
    for (const auto& [w, h] : { std::pair<int32_t, int32_t> { 1366, 768 }, { 1280, 683 }, { 1920, 1080 }, { 1366, 768 } }) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h) + ": ";
        CustomUI* page = OpenPageAt(manager, frame, className, w, h, step);
        if (!page) {
            faults.push_back(size + "not shown");
            continue;
        }
        int32_t x = 0, y = 0, cw = 0, ch = 0;
        page->GetPosition(x, y);
        page->GetClientSize(cw, ch);
        const DisplayRect content = frame.GetContentRect(true);
        if (x != content.left || y != content.top || x + cw != content.right || y + ch != content.bottom)
            faults.push_back(size + std::to_string(cw) + "x" + std::to_string(ch) + " at " + std::to_string(x) + "," +
                             std::to_string(y) + ", the content " + std::to_string(content.left) + "," +
                             std::to_string(content.top) + " to " + std::to_string(content.right) + "," +
                             std::to_string(content.bottom));
        std::vector<std::array<int32_t, 4>> boxes;
        for (const auto& entry : page->Controls().Objects)
            if (const VisualComponent* c = entry->GetComponent())
                boxes.push_back({ c->Left, c->Top, c->Width, c->Height });
        if (first.empty())
            first = boxes;
        else if (w == 1366 && boxes != first)
            faults.push_back(size + "laid out otherwise than the first time at this size");
    }
    return faults;
}

// Opens a page in the main frame at the windows members use and at the design
// size, `show` bringing up its stock list, and tells where the strip under
// that list (the add edit, "全部加入" where `addAll`, "返回") is not where a
// member sees it:
// a control hidden or outside the page's area (under the frame's bottom
// bar), the stock list running over the strip, a caption not drawn inside
// the page's area.
template<typename Display>
std::vector<std::string> AddStripOutOfSight(Display& display, UIManager& manager, MainFrameUI& frame,
                                            const std::string& className, const std::function<void()>& show,
                                            const std::pair<int32_t, int32_t>& design, bool addAll = true)
{
    std::vector<std::string> faults;
    frame.ChangePage(frame.MenuButton(0));
    for (const auto& [w, h] : { std::pair<int32_t, int32_t> { 1280, 683 }, { 1366, 768 }, { 1920, 1080 }, design }) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h) + ": ";
        CustomUI* page = OpenPageAt(manager, frame, className, w, h, show);
        if (!page) {
            faults.push_back(size + "not shown");
            continue;
        }
        const DisplayRect content = frame.GetContentRect(true);
        auto control = [&](const char* name) {
            VCObject* entry = page->Controls().FindByName(name);
            return entry ? entry->GetComponent() : nullptr;
        };
        for (const char* name : { "AddPanel", "AddEdit", "AddButton", "BackButton" }) {
            const VisualComponent* c = control(name);
            if (!addAll && name == std::string("AddButton"))
                continue;
            if (!c || !c->Visible) {
                faults.push_back(size + name + " not shown");
                continue;
            }
            if (c->Top < content.top || c->Top + c->Height > content.bottom)
                faults.push_back(size + name + " at " + std::to_string(c->Top) + " to " +
                                 std::to_string(c->Top + c->Height) + ", the page " + std::to_string(content.top) +
                                 " to " + std::to_string(content.bottom));
        }
        const VisualComponent* list = control("StockListPanel");
        const VisualComponent* strip = control("AddPanel");
        if (list && strip && list->Top + list->Height > strip->Top)
            faults.push_back(size + "the stock list ends at " + std::to_string(list->Top + list->Height) +
                             ", over the strip at " + std::to_string(strip->Top));
        const DrawnFrame drawn = DrawFrameTextColours(display, manager, w, h);
        for (const auto& [name, caption] : { std::pair<const char*, const char*> { "AddButton", "全部加入" },
                                              { "BackButton", "返回" } }) {
            if (!addAll && name == std::string("AddButton"))
                continue;
            const VisualComponent* c = control(name);
            bool seen = false;
            for (const DrawnText& t : drawn.texts)
                seen = seen || (c && t.text == caption && t.placed && t.y >= std::max(c->Top, content.top) &&
                                t.y < std::min(c->Top + c->Height, content.bottom));
            if (!seen)
                faults.push_back(size + caption + " not drawn on its button inside the page");
        }
    }
    return faults;
}
