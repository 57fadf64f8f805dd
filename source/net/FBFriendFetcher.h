#pragma once

#include "engine/core/RefCountable.h"
#include "net/HTTPRequest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DataNode;
class HTTPConnection;

// The signed-in user or one friend on the social network.
class FBFriend {
public:
    FBFriend();
    ~FBFriend();
    FBFriend(const FBFriend&) = delete;
    FBFriend& operator=(const FBFriend&) = delete;

    // Drops the picture download and marks the picture not loaded.
    void ResetPicture();
    // The profile file's children ("id", "name", "email", "birthday",
    // "gender", "cached_pic_url"); written only when not empty. Reading sets
    // the picture URL from "cached_pic_url" too.
    void Exchange(DataNode& node, bool write);

    std::string id;
    std::string name;
    std::string email;
    std::string birthday;
    std::string gender;
    std::string pictureUrl;
    std::string cachedPictureUrl;
    RefPtr<HTTPRequest> pictureRequest;
    int pictureState { 0 };

private:
    RefMutex* m_lock { nullptr }; // guards the picture fields
};

// A member's sign-in with a social network ("facebook" or "google"): the
// access token the sign-in page hands back, the user's profile and friends,
// kept in "fb_profile.xml". Changes reach the screens as UI messages 36
// (state), 37 (profile fetched) and 38 (friends complete), posted to the
// current UI manager.
//
// Threads: the frame thread (start-up, the main frame, the sign-in page's
// messages, HTTP completions); the lock guards the friend list.
class FBFriendFetcher {
public:
    enum State { SignedOut = 0, TokenReceived = 1, SignedIn = 2, SignInFailed = 3, SignInCancelled = 5 };
    enum MessageId : int32_t { StateChanged = 36, ProfileFetched = 37, FriendsComplete = 38 };
    static constexpr const char* kProfileFileName = "fb_profile.xml";

    struct Post {
        std::string name, link, picture, caption, description;
    };

    // The program's fetcher of `kind` (empty: "facebook"), replacing one of
    // another kind; null, with no fetcher left, for an unknown kind. A new
    // fetcher works on the connection given to SetConnection and loads the
    // profile file at once.
    static FBFriendFetcher* Get(const std::string& kind);
    static FBFriendFetcher* Current();
    static void SetConnection(HTTPConnection* connection);
    // Deletes the program's fetcher (shut-down, tests).
    static void Destroy();

    virtual ~FBFriendFetcher();

    virtual std::string GetKind() const = 0;
    virtual void SignIn() = 0;
    virtual void SignOut() = 0;
    virtual void FetchMe() = 0;
    virtual void FetchFriends() = 0;
    virtual bool PostToFeed(const Post& post, const std::string& recipientId) = 0;
    int GetState() const { return m_state; }
    // True with the token only once a sign-in reached state 2.
    virtual bool GetAccessToken(std::string& token) const = 0;
    virtual bool IsFetchingMe() const = 0;
    virtual bool IsFetchingFriends() const = 0;
    bool AreFriendsComplete() const { return m_friendsComplete; }
    virtual void SerializeFriends(DataNode& node, bool write);
    // Stores the state (0 also empties the user's id and name) and posts 36.
    virtual void SetState(int state);
    virtual void OnProfileFetched(bool ok);
    virtual void OnFriendsFetched(bool ok);
    virtual void OnFeedPosted(bool ok);

    // The profile file in the documents folder; false when it is missing or
    // unreadable (the user, friends and token then stay empty).
    bool Load(const std::string& fileName);
    bool Save();
    void ClearFriends();
    size_t FriendCount() const;
    FBFriend* GetFriend(size_t index);
    // The signed-in user first, then the friends.
    FBFriend* FindUser(const std::string& id);
    void AddFriend(std::unique_ptr<FBFriend> user);
    FBFriend& User() { return m_user; }
    const std::string& ProfilePath() const { return m_profilePath; }

protected:
    FBFriendFetcher();
    void SetStateQuietly(int state) { m_state = state; }
    void SetFriendsComplete(bool complete) { m_friendsComplete = complete; }

private:
    int m_state { SignedOut };
    FBFriend m_user;
    std::vector<std::unique_ptr<FBFriend>> m_friends;
    std::string m_profilePath;
    bool m_friendsComplete { false };
    RefMutex* m_lock { nullptr };
};

// The fetcher over the network's Graph API on the program's HTTP connection.
// The sign-in page itself is shown by the shell's web view, which hands the
// outcome back through ReceiveToken and SetState.
class FBFriendFetcherImp : public FBFriendFetcher {
public:
    // Shows the sign-in page at `url` (the shell's web view); empty hides it.
    using PagePresenter = std::function<void(const std::string& url)>;

    FBFriendFetcherImp(const std::string& kind, HTTPConnection* connection);
    ~FBFriendFetcherImp() override;

    std::string GetKind() const override { return m_kind; }
    void SignIn() override;
    void SignOut() override;
    void FetchMe() override;
    void FetchFriends() override;
    bool PostToFeed(const Post& post, const std::string& recipientId) override;
    bool GetAccessToken(std::string& token) const override;
    bool IsFetchingMe() const override { return m_fetchingMe; }
    bool IsFetchingFriends() const override { return m_fetchingFriends; }
    void SerializeFriends(DataNode& node, bool write) override;

    // The page handed back a token: state 1, friends cleared, profile query.
    // A token with a control byte (it would end the header line) is refused:
    // state 3, nothing sent.
    void ReceiveToken(const std::string& token);
    void SetPagePresenter(PagePresenter presenter) { m_presenter = std::move(presenter); }
    // The page's outcome arrived: its window goes.
    void HideSignInPage() { HidePage(); }

private:
    RefPtr<HTTPRequest> GraphRequest(const std::string& path, bool get) const;
    static void OnProfileReply(HTTPRequest* request);
    static void OnFriendsReply(HTTPRequest* request);
    void HidePage();

    std::string m_kind;
    std::string m_accessToken;
    bool m_fetchingMe { false };
    bool m_fetchingFriends { false };
    HTTPConnection* m_connection; // not owned
    PagePresenter m_presenter;
    bool m_pageShown { false };
};
