#pragma once

#include "engine/core/RefCountable.h"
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

// One HTTPRequest carried through libcurl (an easy handle on the
// connection's multi handle). It gathers the response, and at the end stores
// the reply (text, RGBA image or bytes) and finishes the request through its
// sender. The connection drives it from the frame thread and removes it
// before anything is reported, so nothing here runs inside a curl callback
// except buffering.
class HttpDownloader : public RefCountable {
public:
    HttpDownloader(HTTPConnection* sender, HTTPRequest* request, HttpUrlRequest urlRequest, int64_t sendingBytes);
    ~HttpDownloader() override;

    // Makes the transfer (sharing what `share` holds, if any). When it cannot
    // be made, finishes the request with status 3 and code 400 at once and
    // returns false.
    bool Prepare(CURLSH* share, const HttpTransferOptions& options);
    // Hands the prepared transfer to `multi`; on failure the same as Prepare.
    bool Admit(CURLM* multi);
    bool IsAdmitted() const { return m_admitted; }
    // Reports progress gathered since the last call (raw-reply requests).
    void ReportProgress();
    // The transfer ended with `result` and was removed from the multi handle:
    // stores the reply and finishes the request.
    void Complete(CURLcode result);

    CURL* Handle() const { return m_easy; }
    HTTPRequest* Request() const { return m_request.Get(); }

private:
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnData(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                          curl_off_t uploaded);
    bool Configure(const HttpTransferOptions& options);
    // Finishes the request through the sender.
    void End(int status, int code);

    HTTPConnection* m_sender;
    RefPtr<HTTPRequest> m_request;
    HttpUrlRequest m_urlRequest;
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
    bool m_admitted { false };
};
