#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

// How the client asked for the page (the helper's command line).
struct ViewOptions {
    bool signIn { false };
    bool ownWindow { false };
    unsigned long parent { 0 };            // X window id of the client's window
    int32_t x { 0 }, y { 0 }, width { 0 }, height { 0 }; // pixels of the parent
    std::vector<std::string> allowedOrigins; // sign-in only
};

// The window the page lives in: decorated and centred when it is the page's
// own, else undecorated over the client's window at the rectangle. Bounds
// arrive in pixels and become points by the window's scale.
GtkWidget* CreatePageWindow(const ViewOptions& options, const char* title);
void PlaceOverParent(GtkWidget* window, const ViewOptions& options);
// A web view whose cookies and storage live only as long as this helper,
// so every page shown starts without the cookies of an earlier one.
WebKitWebView* CreateEphemeralWebView(WebKitUserContentManager* content);

// The page of a web-view dialog: loads an address or an HTML text, asks the
// client (the dialog's URL hook) before each navigation and reports what the
// page shows. While an address is loaded only http and https are followed;
// an HTML text loads with an opaque base (about:blank), never a file origin,
// and file addresses are never followed.
class WkWebViewController {
public:
    explicit WkWebViewController(const ViewOptions& options);

    void Show();
    void LoadURL(const std::string& url);
    void LoadHTMLString(const std::string& html);
    void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    // The client's answer to a navigate question.
    void Decide(const std::string& id, bool allow);

private:
    static gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer self);
    static void LoadChanged(WebKitWebView*, WebKitLoadEvent, gpointer self);
    static gboolean WindowWillClose(GtkWidget*, GdkEvent*, gpointer self);

    ViewOptions m_options;
    GtkWidget* m_window { nullptr };
    WebKitWebView* m_webView { nullptr };
    bool m_htmlLoaded { false };
    uint64_t m_nextId { 1 };
    std::map<std::string, WebKitPolicyDecision*> m_pending; // one reference each
};
