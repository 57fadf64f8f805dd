#pragma once

#include "engine/core/RefCountable.h"

#include <cstdint>
#include <string>

// A web page or an HTML text shown for a screen: laid over the form's
// drawing view at a rectangle, or in a window of its own; links may go to the
// system browser instead. The platform layer implements it
// (WebViewDialogImp); screens reach it through their game form.
//
// Threads: the frame thread only.
class WebViewDialog : public RefCountable {
public:
    // Asked before each navigation with the full address; clearing *allow
    // refuses it. The flag starts true.
    using UrlHook = void (*)(const char* url, bool* allow);
    using PageHook = void (*)(const char* text);
    using CommandHook = int (*)(const char* command);
    using FactoryHook = WebViewDialog* (*)(void* argument);
    // The form's drawing view: on this platform the X window id of the
    // form's window (0: none).
    using ParentView = uintptr_t;

    ~WebViewDialog() override = default;

    virtual bool OpenURL(const std::string& url, bool ownWindow) = 0;
    virtual bool OpenHTML(const std::string& html, bool ownWindow) = 0;
    // True when a page was shown.
    virtual bool Hide() = 0;
    virtual bool OpenWithBody(const std::string& url, const std::string& body, const std::string& text1,
                              const std::string& text2) = 0;
    // Pixels of the parent view; a width or height of 0 or below takes the
    // screen's.
    virtual void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual bool OpenInBrowser(const std::string& url) = 0;
    // The last page ended because the view behind it died (crashed or hung);
    // cleared by the next page.
    virtual bool PageFailed() const { return false; }

    void SetParentView(ParentView view) { m_parentView = view; }
    ParentView GetParentView() const { return m_parentView; }

    void SetUrlHook(UrlHook hook) { m_urlHook = hook; }
    UrlHook GetUrlHook() const { return m_urlHook; }
    // Screens set these; this platform never calls them.
    void SetPageHook(PageHook hook) { m_pageHook = hook; }
    void SetCommandHook(CommandHook hook) { m_commandHook = hook; }
    void SetFactoryHook(FactoryHook hook) { m_factoryHook = hook; }

    int32_t X() const { return m_x; }
    int32_t Y() const { return m_y; }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

protected:
    WebViewDialog() = default;

    UrlHook m_urlHook { nullptr };
    PageHook m_pageHook { nullptr };
    CommandHook m_commandHook { nullptr };
    FactoryHook m_factoryHook { nullptr };
    ParentView m_parentView { 0 };
    int32_t m_x { 0 };
    int32_t m_y { 0 };
    int32_t m_width { 0 };
    int32_t m_height { 0 };
};
