/*
 * Runs the tab screens of the settings page. Controls are bound once in OnCreate and may be null,
 * so the later steps test them before use. OnShow brings a tab up to date each time it appears: it
 * empties the password edits, picks the product's name and logo, or rebuilds the release notes.
 * The password change is a round trip, from Submit to the data center and back through OnMessage.
 * The resize handlers share FitSettingTab, and the release notes pass through plain text filters
 * before they reach the HTML view.
 */
#include "screens/settings/SettingTabs.h"

#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCPicture.h"
#include "graphics/controls/VCRichEdit.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/account/AccountRules.h"
#include "screens/frame/FrameCenter.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "ui/ControlBinding.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIMessage.h"

#include <cctype>

namespace {

// The edition the program runs as.
int32_t RunningEdition()
{
    // Without a data center the result is -1, which AccountUI rejects as out of range and which
    // matches no "App" number in the release notes.
    GameCenter* center = MainOrWindowCenter();
    return center ? center->edition : -1;
}

} // namespace

void FitSettingTab(CustomUI& screen, VisualComponent* bg, int32_t width, int32_t height)
{
    int32_t design[2] = { 0, 0 }; // the tab's own design size, from its hint
    if (bg)
        ParseIntPairPrefix(bg->Hint, design);
    // Without a background, the design size handed over stays 0 by 0.
    screen.ScaleLayout(width, height, design[0], design[1]);
    if (bg) {
        // Set after the scaling, so the background ends at exactly the screen's size whatever the
        // scaling made of it.
        bg->Width = width;
        bg->Height = height;
    }
    // The scaled controls start at (0, 0); the screen's position says so.
    screen.Controls().ResetOrigin();
}

// ---- ChangePasswordUI

void ChangePasswordUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bg = BindControl(*this, "BgPanel");
    // The cast gives null when the control is missing or of another type; Submit then reads that
    // edit as empty text.
    m_new = dynamic_cast<VCEdit*>(BindControl(*this, "NewCodeEdit"));
    m_check = dynamic_cast<VCEdit*>(BindControl(*this, "CheckCodeEdit"));
    for (VCEdit* edit : { m_new, m_check })
        if (edit)
            edit->PasswordChar = "*";
    SetControlVisible(BindControl(*this, "MainLabel"), false);
    if (VisualComponent* ok = BindControl(*this, "OkButton"))
        ok->ClickHandler = [this](VisualComponent*) { Submit(); };
}

void ChangePasswordUI::OnShow(bool visible)
{
    // Emptied at each showing, so a password typed on an earlier visit does not stay in the edits.
    if (visible)
        ClearEdits();
}

void ChangePasswordUI::ClearEdits()
{
    for (VCEdit* edit : { m_new, m_check })
        if (edit)
            edit->SetText(std::string());
}

void ChangePasswordUI::Submit()
{
    const std::string password = m_new ? m_new->Text : std::string();
    const std::string again = m_check ? m_check->Text : std::string();
    // The rule check returns the text number of the broken rule, or 0 when both entries pass. A
    // broken rule ends here and nothing is sent.
    if (const int32_t text = account::PasswordRuleText(password, again)) {
        ShowMessageBox(GetText(text), account::kInputErrorTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    // The class name goes along as the request's tag; the outcome comes back later as
    // kChangePasswordMessage.
    if (GameCenter* center = screen_kit::WindowCenter())
        center->ChangePassword(password, again, ClassName());
}

void ChangePasswordUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden tab leaves even its own reply to the base class.
    if (!IsVisible() || message.id != GameCenter::kChangePasswordMessage) {
        CustomUI::OnMessage(message, handled);
        return;
    }
    const int32_t code = static_cast<int32_t>(message.p1);
    if (code == 0) {
        if (Profile* profile = Profile::Current) {
            // The silent re-sign-in uses the profile's password; the store
            // (keyring or the secret file) keeps it only when the member
            // chose to remember it.
            profile->Password = m_new ? m_new->Text : std::string();
            if (profile->SavePassword)
                profile->Save();
        }
        ShowMessageBox(GetText(account::kPasswordChangedText), account::kSucceedTitle, MessageBoxRequest::Ok, nullptr,
                       true);
    } else {
        ShowErrorCode(code);
    }
    handled = true;
}

void ChangePasswordUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t)
{
    // Only the success box empties the edits. After a rule error or a service error the input
    // stays for the member to correct.
    if (request.title == account::kSucceedTitle)
        ClearEdits();
}

void ChangePasswordUI::OnResize(int32_t width, int32_t height)
{
    FitSettingTab(*this, m_bg, width, height);
}

// ---- SettingMailUI

void SettingMailUI::OnResize(int32_t width, int32_t height)
{
    FitSettingTab(*this, m_bg, width, height);
}

void SettingMailUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t)
{
    // The base handler is not called for any box, so closing one has no effect here beyond
    // emptying the text after a success.
    if (request.title == account::kSucceedTitle && m_content)
        m_content->Clear();
}

GameCenter* SettingMailUI::Center() const
{
    return screen_kit::WindowCenter();
}

// ---- AccountUI

void AccountUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bg = BindControl(*this, "BgPanel");
    BindControl(*this, "ItemBasePanel");
    m_logo = dynamic_cast<VCPicture*>(BindControl(*this, "LogoPanel"));
    if (m_logo) {
        // Kept before OnShow narrows the glyph to one cell. Computing from the glyph itself would
        // cut a smaller piece out of the last cell at each showing.
        m_stripU = m_logo->Glyph.U;
        m_stripWidth = m_logo->Glyph.UW;
    }
    m_name = dynamic_cast<VCLabel*>(BindControl(*this, "NameLabel"));
    SetControlVisible(BindControl(*this, "CancelButton"), false);
}

void AccountUI::OnShow(bool visible)
{
    if (!visible)
        return;
    const int32_t edition = RunningEdition();
    // An unknown edition leaves the name and the logo as they are.
    if (edition < 0 || edition >= GameCenter::kEditionCount)
        return;
    if (m_name)
        m_name->Caption = account::ProductTitle(edition);
    if (m_logo) {
        // A still picture of the edition's cell of the strip.
        const float cell = m_stripWidth / float(kLogoCells);
        // Always counted from the saved strip: with a strip that starts at 0 and is 700 wide,
        // edition 2 gets U 200 and UW 100.
        m_logo->Glyph.U = m_stripU + float(edition) * cell;
        m_logo->Glyph.UW = cell;
    }
}

void AccountUI::OnResize(int32_t width, int32_t height)
{
    FitSettingTab(*this, m_bg, width, height);
}

// ---- UpdateLogUI

namespace {

bool IsStylingTag(const std::string& tag)
{
    static const char* const kKept[] = { "b",  "strong", "i",  "em", "u",  "br", "p",  "font", "span", "center",
                                         "h1", "h2",     "h3", "h4", "h5", "h6", "ul", "ol",   "li" };
    // The text compared is everything between the angle brackets, so it can carry attributes or a
    // leading slash.
    for (const char* name : kKept)
        if (HTMLTagIs(tag, name))
            return true;
    return false;
}

// The leading digits of `text` as an unsigned number; 0 when it does not
// start with one.
uint32_t ReadEditionNumber(const std::string& text)
{
    // Wider than the result, so the range test after each digit runs before anything can overflow;
    // larger numbers stop at UINT32_MAX. "12a" gives 12, "a12" and an empty text give 0.
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > UINT32_MAX)
            return UINT32_MAX;
    }
    return static_cast<uint32_t>(value);
}

const NodeValue& ChildText(DataNode& node, const char* name)
{
    // Static, because the function returns a reference that must outlive the call when the child
    // is missing.
    static const NodeValue empty;
    DataNode* child = node.FindChild(name);
    return child ? child->value : empty;
}

} // namespace

std::string KeepStylingMarkup(const std::string& markup)
{
    std::string out;
    out.reserve(markup.size());
    for (size_t i = 0; i < markup.size();) {
        // Ordinary text is copied as it stands, apart from a closing bracket. An ampersand is not
        // escaped, so entities already written in a note keep working.
        if (markup[i] != '<') {
            if (markup[i] == '>')
                out += "&gt;";
            else
                out += markup[i];
            ++i;
            continue;
        }
        const size_t close = markup.find('>', i + 1);
        const char next = i + 1 < markup.size() ? markup[i + 1] : '\0';
        // The cast is needed because isalpha is undefined for negative char values, which bytes of
        // UTF-8 text can be.
        const bool opensTag = std::isalpha(static_cast<unsigned char>(next)) || next == '/';
        // A bracket that is never closed, or is followed by neither a letter nor a slash, is text.
        // Only that one character is consumed, so the rest is still scanned for tags.
        if (close == std::string::npos || !opensTag) {
            out += "&lt;";
            ++i;
            continue;
        }
        const std::string tag = markup.substr(i + 1, close - i - 1);
        // A tag with a second opening bracket inside is dropped even when its name is on the list,
        // since copying it would carry that inner bracket out unexamined.
        if (IsStylingTag(tag) && tag.find('<') == std::string::npos)
            out += markup.substr(i, close - i + 1);
        i = close + 1;
    }
    return out;
}

std::vector<std::string> UpdateLogLines(const std::string& updateList, int32_t edition)
{
    // The view's first line opens the bold run the last one closes.
    std::vector<std::string> lines { "<b>" };
    DataNode root;
    // The array is wrapped in an object so that its elements arrive as children named "updates".
    // An empty list text makes this invalid JSON, and only the two bold lines remain.
    if (ParseCappedJson("{\"updates\":" + updateList + "}", root,
                        JsonNodeCap(GameCenter::kUpdateNotes, GameCenter::kUpdateNoteCells))) {
        for (DataNode& entry : root.children) {
            if (entry.name != "updates" || entry.children.empty())
                continue; // not a note object
            // Starts as the wanted edition, so a note without "App" passes the test below. With
            // edition 2 and notes for 2, for 3 and without "App", the first and third stay and the
            // result has six lines. The 64-bit type keeps a large "App" number from turning into
            // -1.
            int64_t noteEdition = edition;
            if (DataNode* app = entry.FindChild("App"))
                noteEdition = ReadEditionNumber(app->value);
            if (noteEdition != edition)
                continue;
            lines.push_back(HtmlEscape(ChildText(entry, "Version")) + "<br>");
            lines.push_back(KeepStylingMarkup(ChildText(entry, "Content")) + "<br>");
        }
    }
    lines.push_back("</b>");
    return lines;
}

void UpdateLogUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bg = BindControl(*this, "BgPanel");
    m_viewer = dynamic_cast<VCHTMLViewer*>(BindControl(*this, "HTMLViewer"));
    // Joins the view to its own scroll bar as one scroll region.
    if (m_viewer)
        AddScrollRegion(m_viewer, m_viewer->VScrollBar);
}

void UpdateLogUI::OnShow(bool visible)
{
    if (!visible || !m_viewer)
        return;
    GameCenter* center = screen_kit::WindowCenter();
    // Built anew at each showing, so a list that arrived since the last visit is picked up.
    const std::vector<std::string> lines = UpdateLogLines(center ? center->updateListText : std::string(),
                                                          RunningEdition());
    m_viewer->Document.assign(lines.begin(), lines.end());
    m_viewer->UpdateDocument(false, 0);
}

void UpdateLogUI::OnResize(int32_t width, int32_t height)
{
    FitSettingTab(*this, m_bg, width, height);
    // Runs after the fitting, so the document is updated against the viewer's new size.
    if (m_viewer)
        m_viewer->UpdateDocument(false, 0);
}
