/*
 * Shows the social sign-in page in a separate web view helper and turns what comes back into
 * states of the fetcher. The fetcher asks for the page through a presenter callback: an address
 * shows it, an empty one hides it. Page messages arrive in OnScriptText and OnScriptJson, and the
 * end of the helper in OnClosed. The fetcher is not owned and may be replaced, so after
 * construction it is reached through Fetcher().
 */
#include "platform/linux/FBSignInView.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/settings/ServiceConstants.h"
#include "net/FBFriendFetcher.h"
#include "platform/linux/WebViewProtocol.h"

#include <cstdio>
#include <sstream>
#include <strings.h>

namespace {

std::vector<std::string> SignInOrigins()
{
    std::vector<std::string> origins;
    std::istringstream list(GetSignInOrigins());
    for (std::string word; list >> word;) {
        // Kept in the form OriginOf gives, so both ends compare alike.
        std::string origin = webview::OriginOf(word);
        // Accepts only an entry whose origin comes out the same when parsed again with a path
        // behind it. A bad entry is skipped and the rest of the list still counts.
        if (!origin.empty() && origin == webview::OriginOf(origin + "/"))
            origins.push_back(origin);
        else
            std::fprintf(stderr, "settings: SignInOrigins holds an entry that is not an origin; skipped\n");
    }
    return origins;
}

bool Allowed(const std::string& url)
{
    // Compares whole origins rather than address prefixes, so a host that merely begins like an
    // allowed one does not match. An address without an origin is refused, as is everything when
    // the list is empty.
    std::string origin = webview::OriginOf(url);
    if (origin.empty())
        return false;
    for (const std::string& allowed : SignInOrigins()) {
        if (origin == allowed)
            return true;
    }
    return false;
}

} // namespace

FBSignInView::FBSignInView(FBFriendFetcherImp* fetcher)
    : m_fetcher(fetcher)
{
    // The callback captures `this`, so the destructor has to take it back. `fetcher` must be
    // non-null and alive here, as it is used without the Fetcher() check.
    m_fetcher->SetPagePresenter([this](const std::string& url) {
        if (url.empty())
            Hide();
        else
            Show(url);
    });
}

FBSignInView::~FBSignInView()
{
    Hide();
    if (FBFriendFetcherImp* fetcher = Fetcher())
        fetcher->SetPagePresenter(nullptr);
}

FBFriendFetcherImp* FBSignInView::Fetcher() const
{
    // Compares pointers without touching the object, so a fetcher that is no longer the current
    // one yields null instead of being used. Callers must check for null.
    return FBFriendFetcher::Current() == m_fetcher ? m_fetcher : nullptr;
}

void FBSignInView::Show(const std::string& url)
{
    // Retires the earlier page first, so a second request does not leave two helpers reporting to
    // this view.
    Hide();
    WebViewHelper::Options options;
    options.signIn = true;
    // Without a parent window (0) the page gets a window of its own.
    options.ownWindow = m_parent == 0;
    options.parent = m_parent;
    options.allowedOrigins = SignInOrigins();
    // The first address is checked here, and the helper gets the same origin list through its
    // options. A refused address and a helper that does not start both end in the failure branch
    // below, so the fetcher is not left waiting.
    if (Allowed(url))
        m_helper = WebViewHelper::Start(options, this);
    if (!m_helper) {
        std::fprintf(stderr, "sign-in: the sign-in page is unavailable\n");
        if (FBFriendFetcherImp* fetcher = Fetcher())
            fetcher->SetState(FBFriendFetcher::SignInFailed);
        return;
    }
    m_helper->LoadURL(url);
}

void FBSignInView::Hide() { WebViewHelper::Retire(std::move(m_helper)); }

void FBSignInView::OnScriptText(const std::string& text)
{
    FBFriendFetcherImp* fetcher = Fetcher();
    if (!fetcher)
        return;
    // Case is ignored, so "Cancel" and "CANCEL" count too. Other texts leave the state as it is,
    // but the page is hidden after any text.
    if (strcasecmp(text.c_str(), "login_failed") == 0) {
        std::fprintf(stderr, "sign-in: receive string: login_failed\n");
        fetcher->SetState(FBFriendFetcher::SignInFailed);
    } else if (strcasecmp(text.c_str(), "cancel") == 0) {
        std::fprintf(stderr, "sign-in: receive string: cancel\n");
        fetcher->SetState(FBFriendFetcher::SignInCancelled);
    } else {
        // Other texts are not written out: they may carry anything.
        std::fprintf(stderr, "sign-in: receive string of %zu bytes\n", text.size());
    }
    fetcher->HideSignInPage();
}

void FBSignInView::OnScriptJson(const std::string& json)
{
    FBFriendFetcherImp* fetcher = Fetcher();
    if (!fetcher)
        return;
    // The sign-in page's message: a token and a few members.
    constexpr size_t kSignInCells = 16;
    DataNode root;
    // Only text that starts with "{" is parsed, and the node cap bounds what a page can make the
    // parser build; "[1]" is passed over without a state change.
    if (!json.empty() && json.front() == '{' && ParseCappedJson(json, root, JsonNodeCap(1, kSignInCells))) {
        std::fprintf(stderr, "sign-in: receive dict: %zu\n", root.children.size());
        // An object without "accessToken" counts as a failed sign-in.
        DataNode* token = root.FindChild("accessToken");
        if (token)
            fetcher->ReceiveToken(token->value);
        else
            fetcher->SetState(FBFriendFetcher::SignInFailed);
    }
    fetcher->HideSignInPage();
}

void FBSignInView::OnClosed(bool failed)
{
    // The helper is retired whether or not it failed; a plain close sets no state on the fetcher.
    Hide();
    if (failed) {
        std::fprintf(stderr, "sign-in: the sign-in page failed\n");
        if (FBFriendFetcherImp* fetcher = Fetcher())
            fetcher->SetState(FBFriendFetcher::SignInFailed);
    }
}
