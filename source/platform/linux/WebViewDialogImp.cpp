#include "platform/linux/WebViewDialogImp.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "graphics/html/HTMLGrammar.h"
#include "platform/linux/ChildProcess.h"
#include "platform/linux/WebViewProtocol.h"

#include <cstdio>

namespace {

int32_t g_screenWidth = 0;
int32_t g_screenHeight = 0;
WebViewDialogImp::BrowserLauncher g_launcher;

constexpr int32_t kLastErrorStatus = 599;
// The message page: the player's black, the text centred.
const char* const kMessagePageHead = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
                                     "<body style=\"margin:0;background:#000;color:#fff;font-family:sans-serif\">"
                                     "<p style=\"padding:2em;text-align:center\">";
const char* const kMessagePageTail = "</p></body></html>";

} // namespace

void WebViewDialogImp::SetScreenSize(int32_t width, int32_t height)
{
    g_screenWidth = width;
    g_screenHeight = height;
}

void WebViewDialogImp::SetBrowserLauncher(BrowserLauncher launcher) { g_launcher = std::move(launcher); }

bool WebViewDialogImp::OpenInSystemBrowser(const std::string& url)
{
    if (webview::OriginOf(url).empty()) {
        std::fprintf(stderr, "web view: not opening a non-web address in the browser\n");
        return false;
    }
    std::vector<std::string> argv { "xdg-open", url };
    if (g_launcher)
        return g_launcher(argv);
    // The browser outlives us: its pid is not waited for here, it is a
    // child of ours only until xdg-open hands over and exits.
    pid_t pid = SpawnProgram(argv, WebViewHelper::CleanEnvironment(), true, -1, -1);
    KeepLaunchedChild(pid);
    return pid > 0;
}

WebViewDialogImp* WebViewDialogImp::New() { return new WebViewDialogImp(); }

WebViewDialogImp::WebViewDialogImp()
{
    // Single-precision factors, truncated.
    const float side = 0.7f, margin = 0.15f;
    m_x = m_y = static_cast<int32_t>(margin * static_cast<float>(g_screenHeight));
    m_width = static_cast<int32_t>(side * static_cast<float>(g_screenWidth));
    m_height = static_cast<int32_t>(side * static_cast<float>(g_screenHeight));
}

WebViewDialogImp::~WebViewDialogImp() { Hide(); }

bool WebViewDialogImp::Open(const std::string& content, bool html, bool ownWindow)
{
    // A page still shown is replaced without being hidden first, as callers
    // hide it themselves; its helper goes.
    WebViewHelper::Retire(std::move(m_helper));
    m_detached = false;
    m_failed = false;
    m_committed.clear();
    m_refusedText.clear();

    WebViewHelper::Options options;
    options.ownWindow = ownWindow || m_parentView == 0;
    options.parent = m_parentView;
    options.x = m_x;
    options.y = m_y;
    options.width = m_width;
    options.height = m_height;
    m_helper = WebViewHelper::Start(options, this);
    if (!m_helper) {
        // Reported as a failure: the caller shows its own fallback (the
        // browser, a title and a button that tries again).
        std::fprintf(stderr, "web view: the web-view helper is not available; the page is not shown\n");
        return false;
    }
    if (html)
        m_helper->LoadHTML(content);
    else
        m_helper->LoadURL(content);
    return true;
}

bool WebViewDialogImp::OpenURL(const std::string& url, bool ownWindow) { return Open(url, false, ownWindow); }

bool WebViewDialogImp::OpenHTML(const std::string& html, bool ownWindow) { return Open(html, true, ownWindow); }

bool WebViewDialogImp::Hide()
{
    if (!m_helper && !m_detached)
        return false;
    WebViewHelper::Retire(std::move(m_helper));
    m_detached = false;
    return true;
}

bool WebViewDialogImp::OpenWithBody(const std::string&, const std::string&, const std::string&, const std::string&)
{
    return false;
}

void WebViewDialogImp::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height)
{
    m_x = x;
    m_y = y;
    m_width = width > 0 ? width : g_screenWidth;
    m_height = height > 0 ? height : g_screenHeight;
    // The helper turns pixels into its window's points.
    if (m_helper)
        m_helper->SetBounds(m_x, m_y, m_width, m_height);
}

bool WebViewDialogImp::OpenInBrowser(const std::string& url) { return OpenInSystemBrowser(url); }

void WebViewDialogImp::OnNavigate(const std::string& url, bool* allow)
{
    if (m_urlHook)
        m_urlHook(url.c_str(), allow);
}

void WebViewDialogImp::OnCommitted(const std::string& url) { m_committed.push_back(url); }

std::string WebViewDialogImp::RefusedReplyMessage(int32_t status)
{
    // An error status says what the request boxes say for it; a body of data
    // is a reply that could not be read as a page.
    const bool error = status >= int32_t(webview::kFirstErrorStatus) && status <= kLastErrorStatus;
    const std::string own = error ? GetText(status) : std::string();
    return own.empty() ? GetText(GameCenter::ResultUnreadable) : own;
}

void WebViewDialogImp::OnRefusedReply(int32_t status)
{
    m_refusedText = RefusedReplyMessage(status);
    std::fprintf(stderr, "web view: a reply of status %d was not shown\n", int(status));
    if (m_helper)
        m_helper->LoadHTML(kMessagePageHead + HtmlEscape(m_refusedText) + kMessagePageTail);
}

void WebViewDialogImp::OnClosed(bool failed)
{
    // The helper is held until Hide or the next page, as a closed window is.
    m_detached = true;
    m_failed = failed;
    if (failed)
        std::fprintf(stderr, "web view: the page was closed because its helper failed\n");
    WebViewHelper::Retire(std::move(m_helper));
}
