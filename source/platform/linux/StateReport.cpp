#include "platform/linux/StateReport.h"

#include "engine/core/Clock.h"
#include "engine/settings/Profile.h"
#include "engine/files/FileRewrite.h"
#include "platform/linux/GameForm.h"
#include "platform/linux/OpenGLView.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCanvas.h"
#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/TextDrawn.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraStompClient.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PlaceholderPageUI.h"
#include "ui/GameContext.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIList.h"
#include "ui/CustomUIManager.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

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

// A box is both in the manager's list and a child of its owner: each is
// written once.
void CollectBoxes(UI* screen, std::set<const UI*>& seen, std::string& out)
{
    if (!screen || !seen.insert(screen).second)
        return;
    if (auto* box = dynamic_cast<MessageBoxUI*>(screen); box && box->IsVisible())
        out += "message: " + OneLine(box->Request().text) + "\n";
    for (UI* child : screen->Children().Snapshot())
        CollectBoxes(child, seen, out);
}

// The feed clients' live subscriptions: per client class the number of
// clients and of subscriptions, then every destination once per client that
// holds it (sorted, so a destination held twice shows twice).
std::string FeedLines()
{
    std::map<std::string, std::pair<size_t, size_t>> perClass;
    std::vector<std::string> destinations;
    for (const NydraStompClient* client : NydraStompClient::AllClients()) {
        std::vector<std::string> live = client->LiveDestinations();
        auto& counts = perClass[client->ClassName()];
        ++counts.first;
        counts.second += live.size();
        destinations.insert(destinations.end(), live.begin(), live.end());
    }
    std::string text = "feeds:";
    for (const auto& entry : perClass)
        text += " " + entry.first + "=" + std::to_string(entry.second.first) + "/" + std::to_string(entry.second.second);
    std::sort(destinations.begin(), destinations.end());
    text += "\nsubscribed:";
    for (std::string& destination : destinations) {
        std::replace(destination.begin(), destination.end(), ' ', '_');
        text += " " + OneLine(destination);
    }
    return text + "\n";
}

// The longest text of one control in the report.
constexpr size_t kLabelChars = 200;

// A control's text as one tab-free item of at most kLabelChars bytes.
std::string ReportText(std::string text)
{
    text = OneLine(text);
    std::replace(text.begin(), text.end(), '\t', ' ');
    if (text.size() > kLabelChars) {
        size_t cut = kLabelChars;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut; // not inside a character
        text.resize(cut);
    }
    return text;
}

// What a label or a markup viewer shows, on one line without markup.
std::string ShownText(VisualComponent* control)
{
    std::string text;
    if (auto* label = dynamic_cast<VCLabel*>(control))
        text = label->Caption;
    else if (auto* viewer = dynamic_cast<VCHTMLViewer*>(control)) {
        bool inTag = false;
        for (const std::string& line : viewer->Document) {
            for (char c : line) {
                if (c == '<')
                    inTag = true;
                else if (c == '>')
                    inTag = false;
                else if (!inTag)
                    text += c;
            }
            if (text.size() > kLabelChars)
                break;
        }
    }
    return ReportText(text);
}

// The texts the member reads on the window's visible screens: one line per
// screen with its visible labels, buttons and markup viewers as
// "<name>=<text>", tab-separated, in drawing order (a control made without
// a name of its own goes by its nearest named container's); then one line
// per visible screen whose area leaves the window. Controls are found from
// the desktop's panels down through visible controls only, so a text of a
// hidden panel is not named.
using ControlOwners = std::map<const VisualComponent*, std::pair<UI*, std::string>>;

void CollectLabels(VisualComponent* control, const ControlOwners& owners, const std::pair<UI*, std::string>* owner,
                   std::map<UI*, std::string>& out)
{
    if (!control || !control->Visible)
        return;
    if (auto own = owners.find(control); own != owners.end())
        owner = &own->second;
    if (owner)
        if (const std::string text = ShownText(control); !text.empty())
            out[owner->first] += "\t" + owner->second + "=" + text;
    for (VisualComponent* child : control->Children)
        CollectLabels(child, owners, owner, out);
}

// The texts the main window's last drawn frame drew, each once, in the
// order drawn (what a screen draws by hand, as a chart's axis or a list's
// cells, is in none of its controls); and every text of that frame with its
// place and colour, so the walk can tell a list's rows and a figure's colour.
// Kept only while the report is on.
constexpr size_t kDrawnTexts = 400;
constexpr size_t kPlacedTexts = 3000;
struct PlacedText {
    int32_t x { 0 };
    int32_t y { 0 };
    uint32_t color { 0 };
    std::string text;
};
// A text drawn near or under the smallest readable size: its pixel size
// and its design size tell how small it comes out at other window sizes.
constexpr float kSmallReportPixels = float(kSmallestTextPixels) + 1.0f;
struct SmallText {
    float pixels { 0 };
    int32_t size { 0 };
    std::string text;
};
struct DrawnTexts {
    uint64_t frame { ~uint64_t(0) };
    std::vector<std::string> texts;
    std::set<std::string> seen;
    std::vector<PlacedText> placed;
    // A frame drawn in passes (one a changed spot) draws a text once a pass:
    // each text of a place is told once.
    std::set<std::tuple<int32_t, int32_t, uint32_t, std::string>> placedSeen;
    std::vector<SmallText> small;
    std::set<std::string> smallSeen;
};

DrawnTexts& Drawn()
{
    static DrawnTexts drawn;
    return drawn;
}

void RecordDrawn(const ShapeDisplay& display, const std::string& text, int32_t x, int32_t y)
{
    GameForm* main = GameForm::GetMain();
    if (!main || GameForm::GetCurrent() != main || !main->View())
        return;
    DrawnTexts& drawn = Drawn();
    // Shown frames count up after the frame: the one being drawn has the
    // count of those before it.
    if (const uint64_t frame = main->View()->FramesShown(); frame != drawn.frame) {
        drawn.frame = frame;
        drawn.texts.clear();
        drawn.seen.clear();
        drawn.placed.clear();
        drawn.placedSeen.clear();
        drawn.small.clear();
        drawn.smallSeen.clear();
    }
    if (drawn.texts.size() < kDrawnTexts && drawn.seen.insert(text).second)
        drawn.texts.push_back(text);
    const int32_t placedX = display.GetViewport().left + x, placedY = display.GetViewport().top + y;
    if (drawn.placed.size() < kPlacedTexts
        && drawn.placedSeen.emplace(placedX, placedY, display.GetTextColor1(), text).second)
        drawn.placed.push_back({ placedX, placedY, display.GetTextColor1(), text });
    float scaleX = 1, scaleY = 1;
    display.GetTextScale(scaleX, scaleY);
    const float pixels = float(display.GetFontSize()) * scaleX;
    if (pixels < kSmallReportPixels && drawn.small.size() < kDrawnTexts && drawn.smallSeen.insert(text).second)
        drawn.small.push_back({ pixels, display.GetFontSize(), text });
}

std::string DrawnLine()
{
    std::string text = "drawn:";
    for (const std::string& caption : Drawn().texts)
        text += "\t" + ReportText(caption);
    text += "\nplaced:";
    char head[32];
    for (const PlacedText& placed : Drawn().placed) {
        // Text colours are kept with red in the low byte.
        std::snprintf(head, sizeof head, "\t%d,%d,%02x%02x%02x,", placed.x, placed.y, placed.color & 0xFFu,
                      (placed.color >> 8) & 0xFFu, (placed.color >> 16) & 0xFFu);
        text += head + ReportText(placed.text);
    }
    text += "\nsmall:";
    for (const SmallText& small : Drawn().small) {
        std::snprintf(head, sizeof head, "\t%.1f,%d,", double(small.pixels), small.size);
        text += head + ReportText(small.text);
    }
    return text + "\n";
}

std::string LabelLines(UIManager* manager, const std::string& window)
{
    std::string text;
    if (!manager || !manager->Desktop())
        return text;
    ControlOwners owners;
    const std::vector<UI*> screens = manager->Snapshot();
    for (UI* screen : screens) {
        if (!screen->IsVisible())
            continue;
        VCObjectList& controls = screen->Controls();
        for (int32_t i = 0; i < controls.Count(); ++i)
            if (VCObject* entry = controls.GetItem(i); entry && entry->GetComponent())
                owners.emplace(entry->GetComponent(), std::make_pair(screen, entry->GetName()));
    }
    std::map<UI*, std::string> found;
    for (VisualComponent* panel : manager->Desktop()->GetPanels())
        CollectLabels(panel, owners, nullptr, found);
    int32_t width = 0, height = 0;
    manager->GetScreenSize(width, height);
    std::string areas;
    for (UI* screen : screens) {
        if (!screen->IsVisible())
            continue;
        if (auto labels = found.find(screen); labels != found.end())
            text += "labels: " + window + " " + StateReportName(screen) + labels->second + "\n";
        int32_t x = 0, y = 0, w = 0, h = 0;
        screen->GetPosition(x, y);
        screen->GetClientSize(w, h);
        areas += "area: " + window + " " + StateReportName(screen) + " " + std::to_string(x) + "," +
                 std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h) + "\n";
        if (w > 0 && h > 0 && (x < 0 || y < 0 || x + w > width || y + h > height))
            text += "outside: " + window + " " + StateReportName(screen) + " " + std::to_string(x) + "," +
                    std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h) + " in " +
                    std::to_string(width) + "x" + std::to_string(height) + "\n";
    }
    return text + areas;
}

} // namespace

StateReportHooks& GetStateReportHooks()
{
    static StateReportHooks hooks;
    return hooks;
}

std::string StateReportName(const UI* screen)
{
    if (!screen)
        return std::string();
    if (dynamic_cast<const PlaceholderPageUI*>(screen))
        return "placeholder:" + screen->ClassName();
    return screen->ClassName();
}

std::string StateReportText()
{
    GameForm* form = GameForm::GetMain();
    UIManager* mainManager = form && form->Context() ? form->Context()->Manager() : nullptr;
    std::string text = StateReportText(mainManager);
    text += LabelLines(mainManager, "main");
    text += DrawnLine();
    if (form && form->View()) {
        text += "frames: " + std::to_string(form->View()->FramesShown()) + "\n";
        text += "pixels-shown: " + std::to_string(form->View()->PixelsShown()) + "\n";
    }
    text += FeedLines();
    // The member's watch-list groups as the profile keeps them.
    if (Profile::Current && !Profile::Current->poolDocument.empty())
        text += "pool: " + OneLine(Profile::Current->poolDocument) + "\n";
    // Each detached window: its type and its visible screens.
    for (GameForm* other : GameForm::Forms()) {
        if (other == form || !other->Context() || !other->Context()->Manager())
            continue;
        text += "detached: " + std::to_string(other->Type());
        for (UI* screen : other->Context()->Manager()->Snapshot())
            if (screen->IsVisible())
                text += " " + StateReportName(screen);
        text += "\n";
        text += LabelLines(other->Context()->Manager(), std::to_string(other->Type()));
    }
    return text;
}

std::string StateReportText(UIManager* manager)
{
    std::string text;
    if (!manager)
        return text;
    const std::vector<UI*> screens = manager->Snapshot();
    for (const bool visible : { true, false }) {
        text += visible ? "screens:" : "hidden:";
        for (UI* screen : screens)
            if (screen->IsVisible() == visible)
                text += " " + StateReportName(screen);
        text += "\n";
    }
    text += "active: " + StateReportName(manager->ActiveScreen()) + "\n";
    // What a shown screen of the window itself (not a page's) says it shows.
    for (UI* screen : screens)
        if (auto* custom = dynamic_cast<CustomUI*>(screen); custom && custom->IsVisible())
            if (const std::string state = custom->ReportedState(); !state.empty())
                text += "screen-state: " + StateReportName(custom) + " " + OneLine(state) + "\n";
    CustomUI* page = nullptr;
    if (MainFrameUI* frame = MainFrameUI::Instance())
        for (const FramePageEntry& entry : frame->Pages())
            if (entry.shown && entry.page) {
                page = entry.page;
                break;
            }
    text += "page: " + StateReportName(page) + "\n";
    if (MainFrameUI* frame = MainFrameUI::Instance(); frame && frame->IsVisible() && manager->Desktop()) {
        std::string menu;
        for (int32_t i = 0; i < MainFrameUI::kMenuButtons; ++i) {
            VCButton* button = frame->MenuButton(i);
            if (!button || !button->Visible)
                continue;
            const int32_t x = button->Left + button->Width / 2;
            const int32_t y = button->Top + button->Height / 2;
            if (manager->Desktop()->ControlAt(x, y) == button)
                menu += " " + std::to_string(i) + "@" + std::to_string(x) + "," + std::to_string(y);
        }
        if (!menu.empty())
            text += "menu:" + menu + "\n";
        // The frame's other buttons (title and tool bars), by name.
        std::string bar;
        for (int32_t i = 0; i < frame->Controls().Count(); ++i) {
            VCObject* entry = frame->Controls().GetItem(i);
            auto* button = entry ? dynamic_cast<VCButton*>(entry->GetComponent()) : nullptr;
            if (!button || !button->Visible || entry->GetName().empty() ||
                entry->GetName().compare(0, 10, "MenuButton") == 0)
                continue;
            const int32_t x = button->Left + button->Width / 2;
            const int32_t y = button->Top + button->Height / 2;
            if (manager->Desktop()->ControlAt(x, y) == button)
                bar += " " + entry->GetName() + "@" + std::to_string(x) + "," + std::to_string(y);
        }
        if (!bar.empty())
            text += "frame:" + bar + "\n";
    }
    if (page) {
        int32_t x = 0, y = 0;
        page->GetPosition(x, y);
        text += "origin: " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    const StateReportHooks& hooks = GetStateReportHooks();
    if (page && hooks.shownAnalysis)
        if (CustomUI* analysis = hooks.shownAnalysis(page)) {
            text += "analysis: " + StateReportName(analysis) + "\n";
            if (const std::string state = analysis->ReportedState(); !state.empty())
                text += "analysis-state: " + OneLine(state) + "\n";
            // Its buttons a member can click, by name.
            std::string buttons;
            for (int32_t i = 0; manager->Desktop() && i < analysis->Controls().Count(); ++i) {
                VCObject* entry = analysis->Controls().GetItem(i);
                auto* button = entry ? dynamic_cast<VCButton*>(entry->GetComponent()) : nullptr;
                if (!button || !button->Visible || entry->GetName().empty())
                    continue;
                const int32_t x = button->Left + button->Width / 2;
                const int32_t y = button->Top + button->Height / 2;
                if (manager->Desktop()->ControlAt(x, y) == button)
                    buttons += " " + entry->GetName() + "@" + std::to_string(x) + "," + std::to_string(y);
            }
            if (!buttons.empty())
                text += "buttons:" + buttons + "\n";
        }
    if (page && hooks.visibleTabs) {
        std::vector<std::string> tabs;
        hooks.visibleTabs(page, tabs);
        if (!tabs.empty()) {
            text += "tabs:";
            for (const std::string& tab : tabs)
                text += " " + OneLine(tab);
            text += "\n";
        }
    }
    std::string boxes;
    std::set<const UI*> seen;
    for (UI* screen : screens)
        CollectBoxes(screen, seen, boxes);
    text += boxes;
    if (page && hooks.describePage) {
        std::string code, quote;
        hooks.describePage(page, code, quote);
        if (!code.empty())
            text += "code: " + OneLine(code) + "\n";
        if (!quote.empty())
            text += "quote: " + OneLine(quote) + "\n";
    }
    if (page && hooks.quoteAgeSeconds) {
        const int64_t age = hooks.quoteAgeSeconds(page);
        if (age >= 0)
            text += "quote-age: " + std::to_string(age) + "\n";
    }
    if (page && hooks.visibleRows) {
        std::vector<std::string> rows;
        bool hasList = false;
        hooks.visibleRows(page, rows, hasList);
        if (hasList) {
            text += "rows:";
            for (const std::string& row : rows)
                text += " " + OneLine(row);
            text += "\n";
        }
    }
    return text;
}

void TickStateReport()
{
    static const char* path = std::getenv("VC_STATE_REPORT");
    static uint64_t last = 0;
    static bool written = false;
    // The main loop's turns: at rest one a frame period, so a test sees the
    // loop wake without anything to do.
    static uint64_t turns = 0;
    if (!path || !*path)
        return;
    ++turns;
    const uint64_t now = GetTickMs();
    if (written && now - last < kReportIntervalMs)
        return;
    if (!written)
        TextPlacedHook() = RecordDrawn;
    written = true;
    last = now;
    RewriteTextFile(path, StateReportText() + "turns: " + std::to_string(turns) + "\n", false);
}
