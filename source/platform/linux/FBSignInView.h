#pragma once

#include "platform/linux/WebViewHelper.h"

#include <memory>
#include <string>

class FBFriendFetcherImp;

// The social sign-in page for the fetcher: a helper window restricted to the
// sign-in origins (GetSignInOrigins) that hands the page's "login" message
// back. A text "login_failed" or "cancel" (any case) sets state 3 or 5; an
// object with "accessToken" hands the token to the fetcher, one without sets
// state 3; after any message the page closes. Without the helper, or when it
// crashes or hangs, the sign-in reports failure (state 3) instead of waiting.
//
// Threads: the frame thread only (WebViewHelper::PumpAll drives it).
class FBSignInView final : private WebViewHelper::Listener {
public:
    // Becomes the fetcher's page presenter until destroyed. A fetcher that is
    // no longer the program's (FBFriendFetcher::Current) is left alone.
    explicit FBSignInView(FBFriendFetcherImp* fetcher);
    ~FBSignInView() override;
    FBSignInView(const FBSignInView&) = delete;
    FBSignInView& operator=(const FBSignInView&) = delete;

    // The client's window to lay the page over (X window id; 0: own window).
    void SetParentView(uintptr_t view) { m_parent = view; }
    bool Shown() const { return m_helper != nullptr; }
    pid_t HelperPid() const { return m_helper ? m_helper->Pid() : -1; }

private:
    FBFriendFetcherImp* Fetcher() const;
    void Show(const std::string& url);
    void Hide();

    void OnScriptText(const std::string& text) override;
    void OnScriptJson(const std::string& json) override;
    void OnClosed(bool failed) override;

    FBFriendFetcherImp* m_fetcher; // not owned
    uintptr_t m_parent { 0 };
    std::unique_ptr<WebViewHelper> m_helper;
};
