#pragma once

#include "net/HTTPConnection.h"

#include <cstdint>
#include <curl/curl.h>
#include <string>
#include <vector>

// How every transfer of a connection is secured and bounded.
struct HttpTransferOptions {
    // Trusted roots (PEM file); empty for the system store. Chain and host
    // name are always verified.
    std::string certificateFile;
    // Host names and the public-key pin of each; a pinned host whose pin
    // file is empty or unreadable is refused. Hosts compare as curl sees
    // them (any case, IDNA, a trailing dot).
    std::vector<std::pair<std::string, std::string>> pins;
    int64_t replyCapBytes { int64_t(64) << 20 };
    // No data for this long ends the transfer with a time-out (also the
    // connect time-out); so does a request that has not ended this long
    // after it began.
    int timeoutSeconds { 60 };
    // The deadline of a download (a raw-reply request), which also ends
    // when no data comes for timeoutSeconds.
    static constexpr int kDownloadDeadlineFactor = 20;
    int downloadTimeoutSeconds { 60 * kDownloadDeadlineFactor };

    static HttpTransferOptions FromSettings();
};

// How a transfer ended, as the frame thread gets it: status and code of
// HTTPRequest, and on success the reply, ready to move into the request.
struct HttpOutcome {
    int status { HTTPRequest::Failed };
    int code { 0 };
    HttpReply reply;
    // HTTPRequest::Refusal: why a TLS connection was refused.
    int refusal { HTTPRequest::NotRefused };

    // Not made, or not handed to curl: status 3, code 400.
    static HttpOutcome Refused() { return { HTTPRequest::Failed, 400, {} }; }
};

// One report of a transfer's progress.
struct HttpProgress {
    bool download { true };
    int64_t bytes { 0 };
    int64_t total { 0 }; // -1: the server gave no length
};

// One request's transfer through libcurl (an easy handle on the worker's
// multi handle), built from a copy of the request's call: it never sees the
// HTTPRequest. It gathers the response and at the end turns it into an
// outcome (text checked as UTF-8, pictures decoded), all on the connection's
// worker thread.
//
// Threads: the connection's worker only.
class HttpDownloader {
public:
    // rawReply keeps the reply as bytes and reports download progress;
    // reportUpload reports the body's upload.
    HttpDownloader(uint64_t id, HttpUrlRequest urlRequest, bool rawReply, bool reportUpload);
    ~HttpDownloader();
    HttpDownloader(const HttpDownloader&) = delete;
    HttpDownloader& operator=(const HttpDownloader&) = delete;

    // Makes the transfer (sharing what `share` holds, if any); false when it
    // cannot be made (the outcome is then HttpOutcome::Refused()).
    bool Prepare(CURLSH* share, const HttpTransferOptions& options);
    // Hands the prepared transfer to `multi`; false on failure, as Prepare.
    bool Admit(CURLM* multi);
    bool IsAdmitted() const { return m_admitted; }
    // The next report of progress gathered since the last one, download
    // first; false when there is none.
    bool TakeProgress(HttpProgress& progress);
    // The transfer ended with `result` and was removed from the multi handle.
    HttpOutcome Complete(CURLcode result);
    // The call it was built from, once curl no longer reads it (ended, or
    // never handed to curl): for the thread that made it to free.
    HttpUrlRequest TakeCall() { return std::move(m_urlRequest); }

    uint64_t Id() const { return m_id; }
    CURL* Handle() const { return m_easy; }

private:
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnData(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                          curl_off_t uploaded);
    bool Configure(const HttpTransferOptions& options);
    // The refusal a failed transfer's result stands for; a refusal also
    // writes one line on standard error with the host and libcurl's reason.
    int RefusalOf(CURLcode result) const;

    uint64_t m_id;
    HttpUrlRequest m_urlRequest;
    bool m_rawReply;
    bool m_reportUpload;
    CURL* m_easy { nullptr };
    curl_slist* m_headers { nullptr };
    int64_t m_sendingBytes;
    int64_t m_bytesWritten { 0 };
    int64_t m_reportedWritten { 0 };
    int64_t m_replyCap { 0 };

    std::vector<uint8_t> m_received;
    int64_t m_expectedLength { 0 };
    int64_t m_reportedLength { 0 };
    int m_statusCode { 0 };
    std::string m_contentType;
    bool m_haveResponse { false };
    bool m_overCap { false };
    // Hosts that need a pin this transfer does not carry: a redirect there
    // is refused, since the pin cannot be applied to it.
    std::vector<std::string> m_otherPinnedHosts;
    std::string m_location; // of the response being read, while needed
    // libcurl's own words on why the transfer failed.
    std::vector<char> m_errorText = std::vector<char>(CURL_ERROR_SIZE, '\0');
    bool m_admitted { false };
};
