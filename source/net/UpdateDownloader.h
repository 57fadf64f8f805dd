#pragma once

#include "engine/core/RefCountable.h"
#include "net/HTTPRequest.h"

#include <cstdint>
#include <string>
#include <vector>

class HTTPConnection;

// One file to fetch.
struct DownloadEntry {
    std::string versionText;
    int version { 0 };
    std::string folder;
    std::string subfolder;
    std::string name;
};

// Fetches the installer package (or any queue of files) from the service's
// "files/" folder into the documents folder, one GET at a time, and tells
// every window through UI messages 341 to 344. Any failure abandons the whole
// batch: every file already saved is deleted.
//
// Threads: the frame thread (the screens and the HTTP completions); the lock
// is recursive, so a completion may broadcast and start the next request.
class UpdateDownloader {
public:
    enum MessageId : int32_t {
        FileSaved = 341,
        AllSaved = 342, // text: the first saved file's name
        BatchFailed = 343,
        Progress = 344, // p1 bytes so far, p2 bytes expected
    };

    // The program's one downloader, made on first use.
    static UpdateDownloader& Instance();

    UpdateDownloader();
    ~UpdateDownloader();
    UpdateDownloader(const UpdateDownloader&) = delete;
    UpdateDownloader& operator=(const UpdateDownloader&) = delete;

    // Stores the connection and takes the documents folder as download root.
    void SetSender(HTTPConnection* sender);
    // Where files go ("/" appended unless present) and where they come from
    // (a base ending in "/"); SetSender and the settings give both.
    void SetDownloadRoot(const std::string& root);
    void SetDownloadBase(const std::string& base) { m_downloadBase = base; }

    // Queues the file part of `path` from its folder, unless a pending entry
    // has the same name; returns the number of pending entries.
    int Add(const std::string& path, int version);
    // Sends the first pending entry's request when idle.
    void StartNext();
    // Abandons the batch (its files deleted, 343 broadcast).
    void Cancel();

    bool IsIdle() const;
    size_t PendingCount() const;
    size_t CompletedCount() const;
    const std::string& DownloadRoot() const { return m_downloadRoot; }
    // The local file of an entry; empty when the name is not a plain file
    // name that stays in the download root.
    std::string LocalPath(const std::string& name) const;

private:
    void SendFirst();
    std::string UrlOf(const DownloadEntry& entry) const;
    void OnFileDone(HTTPRequest* request);
    void OnProgress(HTTPRequest* request, int64_t received, int64_t expected);
    bool Save(const std::string& path, HTTPRequest* request);
    void Abandon();

    RefMutex* m_lock { nullptr };
    HTTPConnection* m_sender { nullptr }; // not owned
    std::string m_downloadRoot;
    std::string m_downloadBase;
    std::vector<DownloadEntry> m_pending;
    std::vector<DownloadEntry> m_completed;
    bool m_idle { true };
    RefPtr<HTTPRequest> m_currentRequest;
};
