/*
 * Shows the sign-in page in a GTK window and holds it, and any pop-up it opens, to the origins in
 * m_options.allowedOrigins. Show has to run before LoadURL or LoadHTMLString, since both load into
 * the view it creates. The first view and the pop-up are both built by NewPageView, so the same
 * policy, script and close handlers apply to them. GTK and WebKit call the static handlers from
 * the main loop, and the page's result and its closing go to the client through helper::Send.
 */
#include "platform/linux/webview/FBWebViewController.h"

#include "platform/linux/WebViewProtocol.h"
#include "platform/linux/webview/HelperChannel.h"

#include <algorithm>
#include <cstdio>

FBWebViewController::FBWebViewController(const ViewOptions& options)
    : m_options(options)
{
}

bool FBWebViewController::AllowedOrigin(const std::string& url) const
{
    // The match is on the whole string, so an allowed entry has to be spelled exactly as
    // webview::OriginOf writes an origin. An address without an origin is refused before the loop,
    // and an empty list refuses every address.
    std::string origin = webview::OriginOf(url);
    if (origin.empty())
        return false;
    for (const std::string& allowed : m_options.allowedOrigins) {
        if (origin == allowed)
            return true;
    }
    return false;
}

// Each view has a content manager of its own, so a message tells which view
// (and so which page's origin) posted it.
WebKitWebView* FBWebViewController::NewPageView()
{
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    WebKitWebView* view = CreateEphemeralWebView(content);
    // Connected before the handler is registered, so no message can arrive while nobody listens.
    // The user data is the view, whose address ScriptMessage checks.
    g_signal_connect(content, "script-message-received::login", G_CALLBACK(ScriptMessage), view);
    webkit_user_content_manager_register_script_message_handler(content, "login");
    // ScriptMessage gets the view, not the controller, so the view carries this pointer. It holds
    // no ownership: the controller must outlive the view.
    g_object_set_data(G_OBJECT(view), "controller", this);
    // The view holds its own reference by now, so the content manager lives as long as the view
    // does.
    g_object_unref(content);
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_enable_javascript(settings, TRUE);
    // Without this, WebKit blocks a window.open that no user action caused, and CreateWebView
    // would not be called for it.
    webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
    g_signal_connect(view, "decide-policy", G_CALLBACK(DecidePolicy), this);
    g_signal_connect(view, "create", G_CALLBACK(CreateWebView), this);
    g_signal_connect(view, "close", G_CALLBACK(WebViewDidClose), this);
    return view;
}

void FBWebViewController::Show()
{
    m_hostWindow = CreatePageWindow(m_options, "");
    m_webView = NewPageView();
    gtk_container_add(GTK_CONTAINER(m_hostWindow), GTK_WIDGET(m_webView));
    g_signal_connect(m_hostWindow, "delete-event", G_CALLBACK(WindowWillClose), this);
    gtk_widget_show_all(m_hostWindow);
    // Placed after showing, because the link to the parent needs the GDK window that exists only
    // once the widget is realized.
    PlaceOverParent(m_hostWindow, m_options);
}

void FBWebViewController::LoadURL(const std::string& url) { webkit_web_view_load_uri(m_webView, url.c_str()); }

void FBWebViewController::LoadHTMLString(const std::string& html)
{
    // An opaque origin: no message from it is ever accepted.
    webkit_web_view_load_html(m_webView, html.c_str(), nullptr);
}

// FALSE leaves the decision to WebKit, which goes on with the load; TRUE means it was settled
// here. Replies pass, as their address was already judged as a navigation.
gboolean FBWebViewController::DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                           WebKitPolicyDecisionType type, gpointer data)
{
    auto* self = static_cast<FBWebViewController*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
        return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    std::string url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // about:blank is accepted by name because it is the address of a page loaded by LoadHTMLString
    // without a base.
    if (url == "about:blank" || self->AllowedOrigin(url))
        return FALSE; // allowed
    // Only the origin is printed, which keeps the path and query of a sign-in address out of the
    // log.
    std::fprintf(stderr, "vc-webview: sign-in refused %s\n", webview::OriginOf(url).empty()
                                                                ? "a non-web address"
                                                                : webview::OriginOf(url).c_str());
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

GtkWidget* FBWebViewController::CreateWebView(WebKitWebView* opener, WebKitNavigationAction* action, gpointer data)
{
    auto* self = static_cast<FBWebViewController*>(data);
    std::string url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (!self->AllowedOrigin(url))
        return nullptr;
    // The two pop-up members hold a single window, so an earlier pop-up goes before the next is
    // built.
    self->HidePopup();
    GtkAllocation frame;
    gtk_widget_get_allocation(GTK_WIDGET(opener), &frame);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Facebook");
    // The pop-up takes the opener's size with a floor of 200 a side: an opener of 150 x 600 gives
    // 200 x 600.
    gtk_window_set_default_size(GTK_WINDOW(window), std::max(frame.width, 200), std::max(frame.height, 200));
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    WebKitWebView* popup = self->NewPageView();
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(popup));
    g_signal_connect(window, "delete-event", G_CALLBACK(PopupWillClose), self);
    std::fprintf(stderr, "vc-webview: navigation url=%s\n", webview::Loggable(url).c_str());
    webkit_web_view_load_uri(popup, url.c_str());
    gtk_widget_show_all(window);
    self->m_window = window;
    self->m_popupWebView = popup;
    // The page keeps no handle on the pop-up: it talks to us, not to it.
    return nullptr;
}

// Destroying the window takes its view along and emits no "delete-event", so PopupWillClose does
// not run and the helper keeps going. With the pointers cleared, a second call does nothing.
void FBWebViewController::HidePopup()
{
    if (m_window)
        gtk_widget_destroy(m_window);
    m_window = nullptr;
    m_popupWebView = nullptr;
}

void FBWebViewController::WebViewDidClose(WebKitWebView* view, gpointer data)
{
    auto* self = static_cast<FBWebViewController*>(data);
    std::fprintf(stderr, "vc-webview: webViewDidClose called\n");
    // A script closing the pop-up only removes the pop-up and leaves the sign-in page running;
    // closing the first view ends the helper.
    if (view == self->m_popupWebView) {
        self->HidePopup();
    } else if (view == self->m_webView) {
        helper::Send("closed");
        gtk_main_quit();
    }
}

void FBWebViewController::ScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data)
{
    auto* view = WEBKIT_WEB_VIEW(data);
    auto* self = static_cast<FBWebViewController*>(g_object_get_data(G_OBJECT(view), "controller"));
    // The address is read when the message arrives, so a view that has moved on is judged by where
    // it is now. It is null before the first load.
    const char* uri = webkit_web_view_get_uri(view);
    if (!self || !uri || !self->AllowedOrigin(uri)) {
        std::fprintf(stderr, "vc-webview: ignored a sign-in message from outside the sign-in origins\n");
        return;
    }
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    // A string travels as its bare text and an object as JSON: "ok" is sent as ok, { a: 1 } as
    // {"a":1}. Numbers, null, arrays and functions match neither branch and are dropped without a
    // log line.
    if (jsc_value_is_string(value)) {
        char* text = jsc_value_to_string(value);
        helper::Send("message-text", text ? text : "");
        g_free(text);
    } else if (jsc_value_is_object(value) && !jsc_value_is_array(value) && !jsc_value_is_function(value)) {
        // Indent 0 keeps the JSON on one line. The result is null for an object that cannot be
        // serialized, such as one that contains itself.
        char* json = jsc_value_to_json(value, 0);
        if (json)
            helper::Send("message-json", json);
        else
            std::fprintf(stderr, "vc-webview: Got an error: the message is not JSON\n");
        g_free(json);
    }
}

gboolean FBWebViewController::WindowWillClose(GtkWidget*, GdkEvent*, gpointer)
{
    // Send writes the line before it returns, so the client has been told before the loop ends.
    // TRUE then keeps GTK from destroying the window.
    helper::Send("closed");
    gtk_main_quit();
    return TRUE;
}

// Closing the pop-up ends the sign-in page with it.
gboolean FBWebViewController::PopupWillClose(GtkWidget*, GdkEvent*, gpointer data)
{
    // FALSE lets GTK destroy the window after this handler, so the pointers are cleared first and
    // HidePopup cannot destroy it again.
    auto* self = static_cast<FBWebViewController*>(data);
    self->m_window = nullptr;
    self->m_popupWebView = nullptr;
    helper::Send("closed");
    gtk_main_quit();
    return FALSE;
}
