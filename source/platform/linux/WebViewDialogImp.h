#pragma once

#include "platform/linux/WebViewHelper.h"
#include "ui/WebViewDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The web-view dialog over the helper program: one helper run per page
// shown. Without the helper no page opens and the open call fails, so the
// caller shows its fallback (OpenInBrowser hands http and https addresses to
// the system browser).
//
// Threads: the frame thread only (WebViewHelper::PumpAll drives it).
class WebViewDialogImp final : public WebViewDialog, private WebViewHelper::Listener {
public:
    // Reference count 1, owned by the caller.
    static WebViewDialogImp* New();

    ~WebViewDialogImp() override;

    bool OpenURL(const std::string& url, bool ownWindow) override;
    bool OpenHTML(const std::string& html, bool ownWindow) override;
    bool Hide() override;
    bool OpenWithBody(const std::string& url, const std::string& body, const std::string& text1,
                      const std::string& text2) override;
    void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) override;
    bool OpenInBrowser(const std::string& url) override;

    // A page is held (shown, or closed by the user and not yet hidden).
    bool HoldsPage() const { return m_helper != nullptr || m_detached; }
    // The last page ended because its helper crashed or hung.
    bool PageFailed() const override { return m_failed; }
    // The running helper's process (-1: none).
    pid_t HelperPid() const { return m_helper ? m_helper->Pid() : -1; }
    // Addresses the page has shown, in order (the last is the current one).
    const std::vector<std::string>& Committed() const { return m_committed; }
    // The message the page shows in place of a reply it refused (an error
    // status or data); empty until the page refuses one.
    const std::string& RefusedReplyText() const { return m_refusedText; }
    // That message, for a reply of `status` (0: data at a status below 400).
    static std::string RefusedReplyMessage(int32_t status);

    // The main screen's size in pixels, for the default rectangle and for
    // bounds of 0 or below (set by the shell).
    static void SetScreenSize(int32_t width, int32_t height);

    // Opens an http or https address in the user's browser: xdg-open with the
    // address as its one argument. False for any other address or when the
    // browser cannot be started.
    static bool OpenInSystemBrowser(const std::string& url);
    // Replaces starting the browser (tests record the call instead).
    using BrowserLauncher = std::function<bool(const std::vector<std::string>& argv)>;
    static void SetBrowserLauncher(BrowserLauncher launcher);

private:
    WebViewDialogImp();
    bool Open(const std::string& content, bool html, bool ownWindow);

    void OnNavigate(const std::string& url, bool* allow) override;
    void OnCommitted(const std::string& url) override;
    void OnRefusedReply(int32_t status) override;
    void OnClosed(bool failed) override;

    std::unique_ptr<WebViewHelper> m_helper;
    bool m_detached { false }; // the user closed the window; held until Hide
    bool m_failed { false };
    std::vector<std::string> m_committed;
    std::string m_refusedText;
};
