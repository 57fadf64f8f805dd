/*
 * Builds the windows and web views that both page controllers use, and runs the dialog's page.
 * Show comes first, as the loads and SetBounds work on the window and view it creates. A
 * navigation with an acceptable scheme is parked in m_pending and sent to the client as a
 * question; the page waits until Decide brings the answer for that id. Failed replies, committed
 * addresses and the closing of the window are reported through helper::Send.
 */
#include "platform/linux/webview/WkWebViewController.h"

#include "platform/linux/WebViewProtocol.h"
#include "platform/linux/webview/HelperChannel.h"

#include <algorithm>
#include <cstdio>
#include <gdk/gdkx.h>
#include <strings.h>

namespace {

// The division drops the remainder: 1001 pixels at scale 2 give 500 points. Without a window, or
// with a scale of 0, pixels count as points.
int Points(GtkWidget* window, int32_t pixels)
{
    int scale = window ? gtk_widget_get_scale_factor(window) : 1;
    return pixels / (scale > 0 ? scale : 1);
}

// A service answers an address it cannot serve with an error status or a
// JSON body ({"message": "not found"}); the page would show that body as
// text, so the client is told and shows a message in its own words.
gboolean RefuseFailedReply(WebKitPolicyDecision* decision)
{
    auto* reply = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    // Only the reply that would become the page itself is judged; a failing image or frame leaves
    // the page standing.
    if (!webkit_response_policy_decision_is_main_frame_main_resource(reply))
        return FALSE;
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(reply);
    // A missing response counts as status 0 and has no type, so it passes. A JSON body is refused
    // whatever its status: a 200 reply of application/json is reported as 200.
    const guint status = response ? webkit_uri_response_get_status_code(response) : 0;
    const char* mime = response ? webkit_uri_response_get_mime_type(response) : nullptr;
    const bool data = mime && (strcasecmp(mime, "application/json") == 0 || strcasecmp(mime, "text/json") == 0);
    if (status < webview::kFirstErrorStatus && !data)
        return FALSE;
    webkit_policy_decision_ignore(decision);
    helper::Send("refused-reply", std::to_string(status));
    return TRUE;
}

std::string SchemeOf(const std::string& url)
{
    size_t colon = url.find(':');
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

} // namespace

GtkWidget* CreatePageWindow(const ViewOptions& options, const char* title)
{
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), title);
    // A side of 0 or less falls back to 800 or 600 pixels before scaling, so at scale 2 the window
    // starts at 400 x 300 points.
    int width = Points(window, options.width > 0 ? options.width : 800);
    int height = Points(window, options.height > 0 ? options.height : 600);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    if (options.ownWindow) {
        gtk_window_set_resizable(GTK_WINDOW(window), TRUE);
        gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    } else {
        gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
        gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
    }
    return window;
}

// Call it once the window is shown: before that there is no GDK window, and the link to the parent
// would be skipped. A page with its own window is left where it is.
void PlaceOverParent(GtkWidget* window, const ViewOptions& options)
{
    if (options.ownWindow)
        return;
    // The origin stays at 0, 0 when no parent was given, the display is not X11 or the parent
    // window no longer exists; the rectangle then counts from the screen's corner.
    int originX = 0, originY = 0;
    GdkDisplay* display = gtk_widget_get_display(window);
    if (options.parent && GDK_IS_X11_DISPLAY(display)) {
        GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, options.parent);
        if (parent) {
            gdk_window_get_origin(parent, &originX, &originY);
            if (GdkWindow* own = gtk_widget_get_window(window))
                gdk_window_set_transient_for(own, parent);
            g_object_unref(parent);
        }
    }
    // GDK's origin is added as it comes and only the rectangle is scaled: origin 100 and x 50 at
    // scale 2 give 125.
    gtk_window_move(GTK_WINDOW(window), originX + Points(window, options.x), originY + Points(window, options.y));
    // GTK wants sizes above zero. There is no 800 x 600 fallback here, so a width of 0 asks for
    // one point.
    gtk_window_resize(GTK_WINDOW(window), std::max(1, Points(window, options.width)),
                      std::max(1, Points(window, options.height)));
}

WebKitWebView* CreateEphemeralWebView(WebKitUserContentManager* content)
{
    // Each call makes a new context, so two views share no cookies even within one helper.
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    // Both properties can be set only at construction, hence g_object_new.
    WebKitWebView* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                                       "user-content-manager", content, nullptr));
    // The view keeps the context alive from here on.
    g_object_unref(context);
    return view;
}

WkWebViewController::WkWebViewController(const ViewOptions& options)
    : m_options(options)
{
}

void WkWebViewController::Show()
{
    m_window = CreatePageWindow(m_options, "");
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    m_webView = CreateEphemeralWebView(content);
    g_object_unref(content);
    gtk_container_add(GTK_CONTAINER(m_window), GTK_WIDGET(m_webView));
    g_signal_connect(m_webView, "decide-policy", G_CALLBACK(DecidePolicy), this);
    g_signal_connect(m_webView, "load-changed", G_CALLBACK(LoadChanged), this);
    g_signal_connect(m_window, "delete-event", G_CALLBACK(WindowWillClose), this);
    gtk_widget_show_all(m_window);
    PlaceOverParent(m_window, m_options);
}

void WkWebViewController::LoadURL(const std::string& url)
{
    // Set before the load starts, because DecidePolicy reads it for this very navigation. A value
    // left from an earlier HTML text would let other schemes through to the client.
    m_htmlLoaded = false;
    webkit_web_view_load_uri(m_webView, url.c_str());
}

void WkWebViewController::LoadHTMLString(const std::string& html)
{
    m_htmlLoaded = true;
    // No base: the text gets an opaque origin and reaches no local file.
    webkit_web_view_load_html(m_webView, html.c_str(), nullptr);
}

void WkWebViewController::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The rectangle is stored as well as applied, since PlaceOverParent reads it from m_options.
    m_options.x = x;
    m_options.y = y;
    m_options.width = width;
    m_options.height = height;
    // An own window keeps its place and size until it is shown again.
    if (!m_options.ownWindow)
        PlaceOverParent(m_window, m_options);
}

void WkWebViewController::Decide(const std::string& id, bool allow)
{
    // An id that is unknown or already answered is ignored, so each decision is settled at most
    // once.
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    if (allow)
        webkit_policy_decision_use(it->second);
    else
        webkit_policy_decision_ignore(it->second);
    // Gives back the reference DecidePolicy took, before the entry holding the pointer is erased.
    g_object_unref(it->second);
    m_pending.erase(it);
}

gboolean WkWebViewController::DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                           WebKitPolicyDecisionType type, gpointer data)
{
    auto* self = static_cast<WkWebViewController*>(data);
    // Replies are handled first: the cast further down fits only navigation decisions.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
        return RefuseFailedReply(decision);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        // A dialog opens no further windows.
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    std::string url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    std::string scheme = SchemeOf(url);
    bool web = strcasecmp(scheme.c_str(), "http") == 0 || strcasecmp(scheme.c_str(), "https") == 0;
    // After LoadURL, "mailto:" and about:blank are refused here; after LoadHTMLString both go on
    // to the client as questions. A file address is refused in either case.
    if ((!self->m_htmlLoaded && !web) || strcasecmp(scheme.c_str(), "file") == 0) {
        std::fprintf(stderr, "vc-webview: refused a %s address\n", scheme.c_str());
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    // The client's URL hook decides; the page waits for the answer.
    std::string id = std::to_string(self->m_nextId++);
    // The extra reference keeps the decision alive after this handler returns. TRUE without a use
    // or ignore tells WebKit that the answer comes later, from Decide.
    self->m_pending[id] = WEBKIT_POLICY_DECISION(g_object_ref(decision));
    // The id comes first and has no space in it, so the first space separates it from the address.
    helper::Send("navigate", id + " " + url);
    return TRUE;
}

void WkWebViewController::LoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer)
{
    // At the commit redirects are done and the view's address is that of the page now arriving, so
    // a load is reported once, with its final address.
    if (event != WEBKIT_LOAD_COMMITTED)
        return;
    const char* uri = webkit_web_view_get_uri(view);
    helper::Send("committed", uri ? uri : "");
}

gboolean WkWebViewController::WindowWillClose(GtkWidget*, GdkEvent*, gpointer)
{
    helper::Send("closed");
    gtk_main_quit();
    // TRUE stops GTK from destroying the window, so m_window and m_webView stay valid while the
    // loop winds down.
    return TRUE;
}
