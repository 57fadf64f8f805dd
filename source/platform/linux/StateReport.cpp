#include "platform/linux/StateReport.h"

#include "engine/core/Clock.h"
#include "engine/files/FileRewrite.h"
#include "platform/linux/GameForm.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/GameContext.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIList.h"
#include "ui/CustomUIManager.h"
#include "ui/UIManager.h"

#include <cstdlib>

namespace {

constexpr uint64_t kReportIntervalMs = 1000;

// Message texts are one line each in the report.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

void CollectBoxes(UI* screen, std::string& out)
{
    if (!screen)
        return;
    if (auto* box = dynamic_cast<MessageBoxUI*>(screen); box && box->IsVisible())
        out += "message: " + OneLine(box->Request().text) + "\n";
    for (UI* child : screen->Children().Snapshot())
        CollectBoxes(child, out);
}

} // namespace

StateReportHooks& GetStateReportHooks()
{
    static StateReportHooks hooks;
    return hooks;
}

std::string StateReportText()
{
    std::string text;
    GameForm* form = GameForm::GetMain();
    UIManager* manager = form && form->Context() ? form->Context()->Manager() : nullptr;
    if (!manager)
        return text;
    const std::vector<UI*> screens = manager->Snapshot();
    text += "screens:";
    for (UI* screen : screens)
        if (screen->IsVisible())
            text += " " + screen->ClassName();
    text += "\n";
    text += "active: " + (manager->ActiveScreen() ? manager->ActiveScreen()->ClassName() : std::string()) + "\n";
    CustomUI* page = nullptr;
    if (MainFrameUI* frame = MainFrameUI::Instance())
        for (const FramePageEntry& entry : frame->Pages())
            if (entry.shown && entry.page) {
                page = entry.page;
                break;
            }
    text += "page: " + (page ? page->ClassName() : std::string()) + "\n";
    std::string boxes;
    for (UI* screen : screens)
        CollectBoxes(screen, boxes);
    text += boxes;
    if (page && GetStateReportHooks().describePage) {
        std::string code, quote;
        GetStateReportHooks().describePage(page, code, quote);
        if (!code.empty())
            text += "code: " + OneLine(code) + "\n";
        if (!quote.empty())
            text += "quote: " + OneLine(quote) + "\n";
    }
    return text;
}

void TickStateReport()
{
    static const char* path = std::getenv("VC_STATE_REPORT");
    static uint64_t last = 0;
    static bool written = false;
    if (!path || !*path)
        return;
    const uint64_t now = GetTickMs();
    if (written && now - last < kReportIntervalMs)
        return;
    written = true;
    last = now;
    RewriteTextFile(path, StateReportText(), false);
}
