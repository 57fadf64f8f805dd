/*
 * Signs a user in to a social service, fetches the profile and friends list over HTTP, and keeps
 * both in a file in the documents folder. One fetcher exists at a time, held in g_fetcher; replies
 * arrive in static callbacks that look it up again instead of keeping a pointer. Control runs from
 * SignIn, which shows a page, to ReceiveToken, which stores the token and starts the profile
 * request, whose reply settles the state as signed in or failed. Changes are announced as messages
 * to the current UIManager. The friends list is guarded by m_lock, and friends are fetched page by
 * page.
 */
#include "net/FBFriendFetcher.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/text/TextEncoding.h"
#include "net/HTTPConnection.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cctype>

namespace {

// Set by the base constructor and cleared by the base destructor, so it follows the object's life
// without help from Get or Destroy.
FBFriendFetcher* g_fetcher = nullptr;
HTTPConnection* g_connection = nullptr;

// Without a current UIManager the message is dropped, not kept for later.
void PostToCurrent(int32_t id, int64_t p1)
{
    if (UIManager* manager = UIManager::Current())
        manager->PostMessage(id, p1, 0);
}

// A missing child and an empty one both give an empty string, so callers test only for empty.
std::string ChildText(DataNode& node, const char* name)
{
    DataNode* child = node.FindChild(name);
    return child ? child->value : std::string();
}

// The address sits two levels down, as in {"picture":{"data":{"url":"..."}}}; a reply lacking any
// level gives an empty string.
std::string PictureUrl(DataNode& node)
{
    DataNode* picture = node.FindChild("picture");
    DataNode* data = picture ? picture->FindChild("data") : nullptr;
    return data ? ChildText(*data, "url") : std::string();
}

// The largest profile reply is a page of the friends list: at most every
// friend an account may have, each an id, a name and a picture of a few
// members.
constexpr size_t kMostFriends = 5000;
constexpr size_t kFriendCells = 12;

// A reply parsed as JSON; false for a failed request, a body that is not
// UTF-8, or one that does not parse or passes the cap of its shape.
bool ParseReply(HTTPRequest* request, DataNode& root)
{
    if (request->status != HTTPRequest::Done || !request->Reply())
        return false;
    std::string text(reinterpret_cast<const char*>(request->Reply()), static_cast<size_t>(request->ReplyLength()));
    if (!IsWellFormedUtf8(text.data(), text.size()))
        return false;
    return ParseCappedJson(text, root, JsonNodeCap(kMostFriends, kFriendCells));
}

// The web-image cache's rule: the last path part, lower case, in the
// documents folder.
std::string CachePath(const std::string& fileName)
{
    // With no separator, find_last_of gives npos and npos + 1 wraps to 0, so the whole name is
    // kept. "Cache/Me.XML" has its slash at 5, so the name starts at 6 and becomes "me.xml".
    std::string name = fileName.substr(fileName.find_last_of("/\\") + 1);
    // The parameter is unsigned char because tolower is undefined for negative char values, which
    // bytes above 127 can be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string root = iosFileSystem::Instance().DocumentsRoot();
    if (!root.empty() && root.back() != '/')
        root += '/';
    return root + name;
}

// Null for a kind without a page; SignIn then shows nothing.
const char* SignInPage(const std::string& kind)
{
    if (kind == "facebook")
        return "fblogin_mac.html";
    if (kind == "google")
        return "google_login_mac.html";
    return nullptr;
}

} // namespace

FBFriend::FBFriend() { RefMutex::Create(m_lock); }

FBFriend::~FBFriend()
{
    // Has to come before the release, since ResetPicture takes the lock.
    ResetPicture();
    RefMutex::Release(m_lock);
}

void FBFriend::ResetPicture()
{
    RefMutexLock guard(m_lock);
    pictureRequest = nullptr;
    pictureState = 0;
}

// One field table serves both directions, so a key cannot differ between saving and loading. Empty
// values are not written, and a key absent on reading leaves the field as it was.
void FBFriend::Exchange(DataNode& node, bool write)
{
    struct Field {
        const char* key;
        std::string* value;
    } fields[] = { { "id", &id }, { "name", &name }, { "email", &email }, { "birthday", &birthday },
                   { "gender", &gender }, { "cached_pic_url", &cachedPictureUrl } };
    for (const Field& field : fields) {
        if (write) {
            if (!field.value->empty())
                node.Child(field.key).value = *field.value;
        } else if (DataNode* child = node.FindChild(field.key)) {
            *field.value = child->value;
        }
    }
    // Only the cached address is stored in the file, so after a load it also serves as the
    // picture's address until a reply brings a new one.
    if (!write && node.FindChild("cached_pic_url"))
        pictureUrl = cachedPictureUrl;
}

// Returns the running fetcher when its kind matches, otherwise replaces it. An empty kind means
// "facebook". Pointers from earlier calls are dead once another kind is asked for.
FBFriendFetcher* FBFriendFetcher::Get(const std::string& kind)
{
    std::string wanted = kind.empty() ? "facebook" : kind;
    if (g_fetcher && g_fetcher->GetKind() == wanted)
        return g_fetcher;
    // The old fetcher goes before the new kind is checked, so asking for an unknown kind returns
    // null and also leaves no current fetcher.
    Destroy();
    if (wanted != "facebook" && wanted != "google")
        return nullptr;
    auto* fetcher = new FBFriendFetcherImp(wanted, g_connection); // owned through g_fetcher
    // Called after construction so that the virtual SerializeFriends reaches the derived class.
    // The result is ignored: without a file the fetcher starts empty, but the path is set and Save
    // can use it.
    fetcher->Load(kProfileFileName);
    return fetcher;
}

FBFriendFetcher* FBFriendFetcher::Current() { return g_fetcher; }

// Reaches only fetchers made afterwards: each takes its copy of the pointer when Get constructs
// it. Nothing here deletes the connection.
void FBFriendFetcher::SetConnection(HTTPConnection* connection) { g_connection = connection; }

// The pointer is cleared by the destructor, and deleting null does nothing, so repeated calls do
// no harm.
void FBFriendFetcher::Destroy() { delete g_fetcher; }

FBFriendFetcher::FBFriendFetcher()
{
    RefMutex::Create(m_lock);
    g_fetcher = this;
}

FBFriendFetcher::~FBFriendFetcher()
{
    // Another fetcher may have registered itself since; its entry must stay.
    if (g_fetcher == this)
        g_fetcher = nullptr;
    m_user.ResetPicture();
    // Takes m_lock, so it must run before the release below.
    ClearFriends();
    RefMutex::Release(m_lock);
}

void FBFriendFetcher::SerializeFriends(DataNode& node, bool write)
{
    if (write) {
        m_user.Exchange(node.Child("me"), true);
        DataNode& friends = node.Child("friends");
        RefMutexLock guard(m_lock);
        for (const auto& user : m_friends) {
            // Appended directly, since every entry carries the same name, "friend".
            friends.children.emplace_back();
            friends.children.back().name = "friend";
            user->Exchange(friends.children.back(), true);
        }
        return;
    }
    if (DataNode* me = node.FindChild("me"))
        m_user.Exchange(*me, false);
    // The list is replaced only if the node has a "friends" child; otherwise the friends already
    // held stay.
    if (DataNode* friends = node.FindChild("friends")) {
        ClearFriends();
        for (DataNode& child : friends->children) {
            auto user = std::make_unique<FBFriend>();
            user->Exchange(child, false);
            AddFriend(std::move(user));
        }
    }
}

// Signing out forgets the id and name at once. The id matters most: OnProfileReply takes a known
// id as enough to sign in even when its request failed.
void FBFriendFetcher::SetState(int state)
{
    m_state = state;
    if (state == SignedOut) {
        m_user.id.clear();
        m_user.name.clear();
    }
    PostToCurrent(StateChanged, state);
}

void FBFriendFetcher::OnProfileFetched(bool ok) { PostToCurrent(ProfileFetched, ok ? 1 : 0); }

// Called with true after the last page only. A failure posts no message and leaves
// m_friendsComplete as it was.
void FBFriendFetcher::OnFriendsFetched(bool ok)
{
    if (!ok)
        return;
    m_friendsComplete = true;
    PostToCurrent(FriendsComplete, 0);
}

void FBFriendFetcher::OnFeedPosted(bool) {}

bool FBFriendFetcher::Load(const std::string& fileName)
{
    // Set before reading, so that a first run without a file can still save to this path.
    m_profilePath = CachePath(fileName);
    DataNode root;
    // An unreadable file and one without children are treated alike, and the data in memory stays
    // untouched.
    if (!root.Load(m_profilePath) || root.children.empty())
        return false;
    SerializeFriends(root, false);
    return true;
}

bool FBFriendFetcher::Save()
{
    if (m_profilePath.empty())
        return false;
    DataNode root;
    root.name = "facebook";
    SerializeFriends(root, true);
    return root.Save(m_profilePath, false, true);
}

// Destroys the friends, so pointers from GetFriend and FindUser are invalid afterwards.
void FBFriendFetcher::ClearFriends()
{
    RefMutexLock guard(m_lock);
    m_friends.clear();
    // A list refilled from the file stays marked incomplete until a fetch reaches its end.
    m_friendsComplete = false;
}

size_t FBFriendFetcher::FriendCount() const
{
    RefMutexLock guard(m_lock);
    return m_friends.size();
}

// The lock covers the lookup only, not later use of the pointer. Each friend is allocated on its
// own, so AddFriend may grow the vector without moving it.
FBFriend* FBFriendFetcher::GetFriend(size_t index)
{
    RefMutexLock guard(m_lock);
    return index < m_friends.size() ? m_friends[index].get() : nullptr;
}

// Looks at the signed-in user first, then the friends in order. An empty id is refused because a
// user not yet known has an empty id and would match.
FBFriend* FBFriendFetcher::FindUser(const std::string& id)
{
    if (id.empty())
        return nullptr;
    if (m_user.id == id)
        return &m_user;
    RefMutexLock guard(m_lock);
    for (const auto& user : m_friends) {
        if (user->id == id)
            return user.get();
    }
    return nullptr;
}

void FBFriendFetcher::AddFriend(std::unique_ptr<FBFriend> user)
{
    RefMutexLock guard(m_lock);
    m_friends.push_back(std::move(user));
}

FBFriendFetcherImp::FBFriendFetcherImp(const std::string& kind, HTTPConnection* connection)
    : m_kind(kind)
    , m_connection(connection)
{
}

// The page is taken down here because the presenter belongs to this class and is gone by the time
// the base destructor runs.
FBFriendFetcherImp::~FBFriendFetcherImp() { HidePage(); }

// An empty address tells the presenter to take the page down. It is sent only while a page from
// SignIn is up, so repeated calls are harmless.
void FBFriendFetcherImp::HidePage()
{
    if (m_pageShown && m_presenter)
        m_presenter(std::string());
    m_pageShown = false;
}

void FBFriendFetcherImp::SignIn()
{
    if (GetState() == SignedIn)
        return;
    SetStateQuietly(SignedOut);
    HidePage();
    const char* page = SignInPage(m_kind);
    std::string url = page ? std::string(GetSignInPageBase()) + page : std::string();
    if (m_presenter && !url.empty()) {
        m_presenter(url);
        m_pageShown = true;
    }
}

// Clearing the flags lets a later sign-in start new requests even if a reply to an old one is
// still due.
void FBFriendFetcherImp::SignOut()
{
    SetState(SignedOut);
    m_fetchingMe = false;
    m_fetchingFriends = false;
    HidePage();
}

void FBFriendFetcherImp::ReceiveToken(const std::string& token)
{
    // The token goes into a header line: one that could end the line and
    // add another header is refused, as every service's token is.
    if (!IsHeaderSafe(token)) {
        m_accessToken.clear();
        m_fetchingMe = false;
        m_fetchingFriends = false;
        SetState(SignInFailed);
        return;
    }
    // The state must be TokenReceived before FetchMe, because OnProfileReply moves to SignedIn or
    // SignInFailed only from that state.
    SetState(TokenReceived);
    m_accessToken = token;
    // A flag left over from an earlier fetch would make FetchMe return without asking for the new
    // profile.
    m_fetchingMe = false;
    m_fetchingFriends = false;
    ClearFriends();
    FetchMe();
}

// Hands the token out only once the state is SignedIn; while the profile reply is awaited it
// returns false and leaves the argument alone.
bool FBFriendFetcherImp::GetAccessToken(std::string& token) const
{
    if (GetState() != SignedIn || m_accessToken.empty())
        return false;
    token = m_accessToken;
    return true;
}

void FBFriendFetcherImp::SerializeFriends(DataNode& node, bool write)
{
    FBFriendFetcher::SerializeFriends(node, write);
    // The token lives in memory only: it is never written, and one read from
    // an older file is only a placeholder until the next sign-in.
    if (!write) {
        if (DataNode* token = node.FindChild("access_token"))
            m_accessToken = IsHeaderSafe(token->value) ? token->value : std::string();
    }
}

RefPtr<HTTPRequest> FBFriendFetcherImp::GraphRequest(const std::string& path, bool get) const
{
    auto request = MakeRef<HTTPRequest>(std::string(GetGraphApiBase()) + path, get, false);
    // The token travels in a header, never in an address that may be logged.
    if (!m_accessToken.empty() && IsHeaderSafe(m_accessToken))
        request->headerText = "Authorization:Bearer " + m_accessToken;
    return request;
}

void FBFriendFetcherImp::FetchMe()
{
    if (m_fetchingMe || !m_connection)
        return;
    auto request = GraphRequest("me", true);
    request->SetField("fields", "id,name,picture");
    request->SetCompletionCallback(&FBFriendFetcherImp::OnProfileReply);
    // The flag is set only if the request started, so a refused start does not block the next try.
    if (m_connection->Start(request.Get()))
        m_fetchingMe = true;
}

void FBFriendFetcherImp::OnProfileReply(HTTPRequest* request)
{
    // The fetcher that sent the request may be gone by now. The cast gives null for no fetcher as
    // well as for one of another class, and the reply is then ignored.
    auto* fetcher = dynamic_cast<FBFriendFetcherImp*>(g_fetcher);
    if (!fetcher)
        return;
    fetcher->m_fetchingMe = false;
    DataNode root;
    std::string id, name, birthday, picture;
    if (ParseReply(request, root)) {
        id = ChildText(root, "id");
        name = ChildText(root, "name");
        birthday = ChildText(root, "birthday");
        picture = PictureUrl(root);
    }
    // Three outcomes: a reply with id and name replaces the user's data; a failed or incomplete
    // one still counts as success if an id is known, for instance from the profile file; with
    // neither, the sign-in fails. In each case the state moves only from TokenReceived, so a
    // refresh while signed in does not change it.
    if (!id.empty() && !name.empty()) {
        if (fetcher->GetState() == TokenReceived)
            fetcher->SetState(SignedIn);
        FBFriend& user = fetcher->User();
        user.id = id;
        user.name = name;
        user.birthday = birthday;
        user.pictureUrl = picture;
        fetcher->OnProfileFetched(true);
    } else if (!fetcher->User().id.empty()) {
        if (fetcher->GetState() == TokenReceived)
            fetcher->SetState(SignedIn);
        fetcher->OnProfileFetched(true);
    } else {
        if (fetcher->GetState() == TokenReceived)
            fetcher->SetState(SignInFailed);
        fetcher->OnProfileFetched(false);
    }
}

void FBFriendFetcherImp::FetchFriends()
{
    if (m_fetchingFriends || !m_connection)
        return;
    auto request = GraphRequest("me/friends", true);
    request->SetField("fields", "id,name,picture,birthday");
    request->SetCompletionCallback(&FBFriendFetcherImp::OnFriendsReply);
    if (m_connection->Start(request.Get()))
        m_fetchingFriends = true;
}

// Handles one page and, if the reply names another, starts it with this same function as callback.
// Friends from earlier pages stay if a later page fails.
void FBFriendFetcherImp::OnFriendsReply(HTTPRequest* request)
{
    auto* fetcher = dynamic_cast<FBFriendFetcherImp*>(g_fetcher);
    if (!fetcher)
        return;
    fetcher->m_fetchingFriends = false;
    DataNode root;
    if (!ParseReply(request, root)) {
        fetcher->OnFriendsFetched(false);
        return;
    }
    // NextChild takes no name, so the place in the walk is held by root. Lookups inside the loop
    // go to the entry, not to root.
    for (DataNode* entry = root.FindChild("data"); entry; entry = root.NextChild()) {
        std::string id = ChildText(*entry, "id");
        std::string name = ChildText(*entry, "name");
        if (id.empty() || name.empty())
            continue;
        // A friend already held, from the file or an earlier page, is updated in place and not
        // added twice.
        FBFriend* user = fetcher->FindUser(id);
        if (!user) {
            fetcher->AddFriend(std::make_unique<FBFriend>());
            // The new friend is the last one: with three held before, the count is now 4 and the
            // index 3.
            user = fetcher->GetFriend(fetcher->FriendCount() - 1);
        }
        user->id = id;
        user->name = name;
        user->birthday = ChildText(*entry, "birthday");
        user->pictureUrl = PictureUrl(*entry);
    }
    DataNode* paging = root.FindChild("paging");
    std::string next = paging ? ChildText(*paging, "next") : std::string();
    // The next page only from the same Graph address: the reply must not send
    // our token elsewhere.
    if (!next.empty() && next.compare(0, std::char_traits<char>::length(GetGraphApiBase()), GetGraphApiBase()) == 0) {
        auto page = MakeRef<HTTPRequest>(next, true, false);
        page->headerText = request->headerText;
        page->SetCompletionCallback(&FBFriendFetcherImp::OnFriendsReply);
        if (fetcher->m_connection && fetcher->m_connection->Start(page.Get())) {
            // Raised again because it was cleared above: the fetch as a whole goes on, and
            // FetchFriends must not start a second one beside it.
            fetcher->m_fetchingFriends = true;
            return;
        }
    }
    fetcher->OnFriendsFetched(true);
}

// The result says only whether the request was started. Without a recipient the "to" field is left
// out.
bool FBFriendFetcherImp::PostToFeed(const Post& post, const std::string& recipientId)
{
    if (!m_connection)
        return false;
    auto request = GraphRequest("me/feed", false);
    request->SetField("link", post.link);
    request->SetField("picture", post.picture);
    request->SetField("name", post.name);
    request->SetField("caption", post.caption);
    request->SetField("description", post.description);
    if (!recipientId.empty())
        request->SetField("to", recipientId);
    request->SetCompletionCallback([](HTTPRequest* done) {
        FBFriendFetcher* fetcher = FBFriendFetcher::Current();
        if (!fetcher)
            return;
        DataNode root;
        if (ParseReply(done, root))
            fetcher->OnFeedPosted(true);
        fetcher->OnFeedPosted(false);
    });
    return m_connection->Start(request.Get());
}
