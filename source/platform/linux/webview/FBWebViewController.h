#pragma once

#include "platform/linux/webview/WkWebViewController.h"

// The social sign-in page: navigation (pages, frames and pop-ups) only to the
// sign-in origins the client passed, scripts may open pop-up windows, and the
// page's result arrives as a script message "login", accepted only while the
// view that posted it shows a sign-in origin. A text goes to the client as
// message-text, an object as message-json; anything else is dropped.
class FBWebViewController {
public:
    explicit FBWebViewController(const ViewOptions& options);

    void Show();
    void LoadURL(const std::string& url);
    void LoadHTMLString(const std::string& html);

private:
    bool AllowedOrigin(const std::string& url) const;
    WebKitWebView* NewPageView();
    void HidePopup();

    static gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer self);
    static GtkWidget* CreateWebView(WebKitWebView*, WebKitNavigationAction*, gpointer self);
    static void WebViewDidClose(WebKitWebView*, gpointer self);
    static void ScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer view);
    static gboolean WindowWillClose(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean PopupWillClose(GtkWidget*, GdkEvent*, gpointer self);

    ViewOptions m_options;
    GtkWidget* m_hostWindow { nullptr };
    WebKitWebView* m_webView { nullptr };
    GtkWidget* m_window { nullptr }; // the pop-up window
    WebKitWebView* m_popupWebView { nullptr };
};
