/*
 * Downloads a batch of files one after another into a single folder. Add queues entries, StartNext
 * sends the first, and OnFileDone saves each file, moves its entry from m_pending to m_completed
 * and sends the next. A failed transfer or save, like a Cancel, ends in Abandon, which removes
 * what the batch had saved and empties both lists. One lock guards this state, and callbacks count
 * only while their request is m_currentRequest. A sender has to be set before StartNext, or the
 * batch is abandoned at once.
 */
#include "net/UpdateDownloader.h"

#include "engine/files/FilePath.h"
#include "engine/files/FileRewrite.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/ServiceConstants.h"
#include "net/HTTPConnection.h"
#include "ui/CustomUIManager.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr size_t kMaxLocalPath = 511;
constexpr int32_t kAllManagers = -1;

// A name from outside input that may only name a file directly in a folder.
bool IsPlainFileName(const std::string& name)
{
    // Refuses separators, colons and the two dot names: "a.png" passes, "../a.png" does not. An
    // embedded zero would cut the name short once it is used as a C string.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:", 0) == std::string::npos
        && name.find('\0') == std::string::npos;
}

// Encodes segment by segment, so the separators themselves stay unencoded. Backslashes become
// slashes and empty segments vanish: "/a//b\c/" gives "a/b/c".
std::string EncodePath(const std::string& path)
{
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find_first_of("/\\", start);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > start) {
            if (!out.empty())
                out += '/';
            out += UrlEncode(path.substr(start, slash - start), true);
        }
        start = slash + 1;
    }
    return out;
}

} // namespace

UpdateDownloader& UpdateDownloader::Instance()
{
    // Lives until the process ends: completions may still arrive at exit.
    static UpdateDownloader* instance = new UpdateDownloader();
    return *instance;
}

UpdateDownloader::UpdateDownloader()
    : m_downloadBase(GetUpdateFilesBase())
{
    RefMutex::Create(m_lock);
}

UpdateDownloader::~UpdateDownloader()
{
    // A request still in flight must not call back into a dead downloader.
    if (m_currentRequest) {
        m_currentRequest->SetCompletionCallback(nullptr);
        m_currentRequest->SetDownloadProgressCallback(nullptr);
    }
    RefMutex::Release(m_lock);
}

void UpdateDownloader::SetSender(HTTPConnection* sender)
{
    RefMutexLock guard(m_lock);
    m_sender = sender;
    // Resets the root each time, so a different root must be set after the sender. The call takes
    // m_lock again, which therefore has to allow re-entry by its holder.
    SetDownloadRoot(iosFileSystem::Instance().DocumentsRoot());
}

void UpdateDownloader::SetDownloadRoot(const std::string& root)
{
    RefMutexLock guard(m_lock);
    m_downloadRoot = root;
    if (!m_downloadRoot.empty() && m_downloadRoot.back() != '/' && m_downloadRoot.back() != '\\')
        m_downloadRoot += '/';
}

int UpdateDownloader::Add(const std::string& path, int version)
{
    DownloadEntry entry;
    SplitPath(path, entry.folder, entry.name);
    entry.version = version;
    RefMutexLock guard(m_lock);
    bool queued = false;
    // Compared by name without the folder, since LocalPath puts files directly in the root:
    // "x/a.png" and "y/a.png" would share one local file. The first one queued stays, with its
    // version.
    for (const DownloadEntry& pending : m_pending)
        queued = queued || pending.name == entry.name;
    if (!queued)
        m_pending.push_back(std::move(entry));
    return static_cast<int>(m_pending.size());
}

void UpdateDownloader::StartNext()
{
    RefMutexLock guard(m_lock);
    if (!m_idle || m_pending.empty())
        return;
    m_idle = false;
    SendFirst();
}

void UpdateDownloader::Cancel()
{
    RefMutexLock guard(m_lock);
    // Abandon clears m_currentRequest, so this reference keeps the request at hand for the
    // sender's Cancel below.
    RefPtr<HTTPRequest> running = m_currentRequest;
    Abandon();
    // Stops the transfer too; its completion is no longer current.
    if (running && m_sender)
        m_sender->Cancel(running.Get());
}

bool UpdateDownloader::IsIdle() const
{
    RefMutexLock guard(m_lock);
    return m_idle;
}

size_t UpdateDownloader::PendingCount() const
{
    RefMutexLock guard(m_lock);
    return m_pending.size();
}

size_t UpdateDownloader::CompletedCount() const
{
    RefMutexLock guard(m_lock);
    return m_completed.size();
}

std::string UpdateDownloader::LocalPath(const std::string& name) const
{
    if (m_downloadRoot.empty() || !IsPlainFileName(name))
        return {};
    std::string path = m_downloadRoot + name;
    std::string normal, root;
    // A path of 511 characters still passes. The root is normalized too, so that both sides of the
    // comparison below have the same form.
    if (path.size() > kMaxLocalPath || !NormalizePathLexically(path, normal)
        || !NormalizePathLexically(m_downloadRoot, root))
        return {};
    std::string folder, file;
    SplitPath(normal, folder, file);
    // The normalized path must still split into the root and the unchanged name; otherwise the
    // result is empty, which callers take as a refusal.
    return folder == root && file == name ? normal : std::string();
}

std::string UpdateDownloader::UrlOf(const DownloadEntry& entry) const
{
    // The base is joined without a separator, so it has to bring its own trailing slash.
    std::string url = m_downloadBase;
    if (!entry.folder.empty())
        url += EncodePath(entry.folder) + "/";
    if (!entry.subfolder.empty())
        url += EncodePath(entry.subfolder) + "/";
    return url + UrlEncode(entry.name, true);
}

// Runs with m_lock held by the caller and expects a non-empty m_pending.
void UpdateDownloader::SendFirst()
{
    if (!m_sender) {
        Abandon();
        return;
    }
    auto request = MakeRef<HTTPRequest>(UrlOf(m_pending.front()), true, true);
    request->SetCompletionCallback([this](HTTPRequest* done) { OnFileDone(done); });
    request->SetDownloadProgressCallback(
        [this](HTTPRequest* r, int64_t received, int64_t expected) { OnProgress(r, received, expected); });
    // Set before Start, so that a callback arriving during that call is already recognized as
    // current.
    m_currentRequest = request;
    m_sender->Start(request.Get());
}

void UpdateDownloader::OnProgress(HTTPRequest* request, int64_t received, int64_t expected)
{
    RefMutexLock guard(m_lock);
    if (request == m_currentRequest.Get())
        CustomUIManager::Broadcast(Progress, received, expected, kAllManagers);
}

void UpdateDownloader::OnFileDone(HTTPRequest* request)
{
    RefMutexLock guard(m_lock);
    // A completion that arrives after a cancel or for an earlier request ends here and leaves the
    // batch alone.
    if (request != m_currentRequest.Get())
        return;
    if (request->status != HTTPRequest::Done) {
        Abandon();
        return;
    }
    if (m_pending.empty())
        return;
    std::string folder, file;
    SplitPath(request->url, folder, file);
    const DownloadEntry& first = m_pending.front();
    // UrlOf put the encoded name at the end of the address, so the entry's name is encoded before
    // comparing.
    if (file != UrlEncode(first.name, true))
        return;
    std::string path = LocalPath(first.name);
    if (path.empty() || !Save(path, request)) {
        Abandon();
        return;
    }
    // Copied before the erase, which invalidates the reference into m_pending.
    m_completed.push_back(first);
    m_pending.erase(m_pending.begin());
    CustomUIManager::Broadcast(FileSaved, 0, 0, kAllManagers);
    if (m_pending.empty()) {
        // Stays busy with its files listed until a cancel.
        m_currentRequest = nullptr;
        CustomUIManager::BroadcastText(AllSaved, m_completed.front().name, 0, kAllManagers);
        return;
    }
    SendFirst();
}

bool UpdateDownloader::Save(const std::string& path, HTTPRequest* request)
{
    if (request->ReplyKindOf() != HTTPRequest::BytesReply)
        return false;
    size_t length = static_cast<size_t>(request->ReplyLength());
    const uint8_t* bytes = request->Reply();
    // An empty reply counts as success without a write; a short write makes the callback return
    // false.
    return RewriteFile(path, [&](FILE* file) { return length == 0 || std::fwrite(bytes, 1, length, file) == length; });
}

// Called with m_lock held. The files go too when the batch had already announced AllSaved, because
// m_completed keeps them listed until then. BatchFailed is sent even if nothing was queued.
void UpdateDownloader::Abandon()
{
    for (const DownloadEntry& entry : m_completed) {
        std::string path = LocalPath(entry.name);
        if (!path.empty())
            unlink(path.c_str());
    }
    m_idle = true;
    m_currentRequest = nullptr;
    m_completed.clear();
    m_pending.clear();
    CustomUIManager::Broadcast(BatchFailed, 0, 0, kAllManagers);
}
