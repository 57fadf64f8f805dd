#pragma once

#include "graphics/display/ImageLimits.h"
#include "net/HTTPRequest.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a platform transfer is asked to send: the request's call as method,
// full URL, headers and body bytes.
struct HttpUrlRequest {
    std::string method; // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<uint8_t> body;

    // Fixes the request's body (HTTPRequest::GetBody). A GET carries a body
    // that is not empty in its URL after "?" (after "&" when the URL has a
    // query already); a POST sends it. Every request
    // carries "Content-Type", then the header text's headers.
    static HttpUrlRequest From(HTTPRequest& request);
};

// Headers from a request's header text: one "Name:value" a line (LF or CR LF
// ends a line), split at the first colon (so a value may hold colons), both
// parts trimmed; a line without a colon or with an empty name is skipped, and
// a later line with the same name replaces the earlier value. A value that
// would hold a line break is refused, never split into a second header: a
// line whose value holds a bare CR or another control byte is skipped, and a
// line starting with a blank (a folded continuation) drops itself and the
// header of the line before.
std::vector<std::pair<std::string, std::string>> SplitHeaderText(const std::string& text);

// Whether a value (a token above all) can go into a request header: a byte
// below the blank or DEL would end the header line or smuggle another one in.
bool IsHeaderSafe(std::string_view value);

// A reply as a transfer hands it over, to be moved into its request: text
// (without its NUL), pixels or bytes, with the request's reply kind and
// pixel format.
struct HttpReply {
    int kind { HTTPRequest::NoReply };
    std::vector<uint8_t> bytes;
    int width { 0 };
    int height { 0 };
    int pixelFormat { 0 };
    // A picture's share of the budget of decoded pictures, held by the
    // request as long as it keeps the pixels.
    PictureMemory memory;
    // Where the bytes go back to when spent, when another thread allocated
    // them: the request that keeps them gives them there, and so does
    // StoreReply for bytes it does not keep.
    RefPtr<SpentReplies> returnTo;
};

// The sender of every HTTPRequest: the list of requests in flight (one
// reference each), the reply setters its platform transfer calls, and Finish,
// which ends a request with exactly one call of its completion function. This
// base sends nothing over the network; HTTPConnectionImp does.
//
// Threads: requests are started, and replies, progress and completions
// delivered, on the frame thread; the in-flight list is nevertheless under a
// recursive lock, so any thread may ask IndexOf.
class HTTPConnection {
public:
    HTTPConnection();
    virtual ~HTTPConnection();
    HTTPConnection(const HTTPConnection&) = delete;
    HTTPConnection& operator=(const HTTPConnection&) = delete;

    // Lists the request (status 1). False, with nothing changed, when this
    // very request is in flight already.
    virtual bool Start(HTTPRequest* request);
    // Finishes a listed request that is running with status 5 and code 0.
    // Returns whether the request was listed.
    virtual bool Cancel(HTTPRequest* request);
    // Drops every listed request without finishing it (no completion runs).
    virtual void ReleaseAll();

    // Each replaces the previous reply. Text is stored with a NUL after its
    // `length` bytes; pixel format 1 is 3 bytes a pixel, 2 is 4, any other
    // stores no pixels.
    virtual void SetReplyText(HTTPRequest* request, const char* text, size_t length);
    virtual void SetReplyImage(HTTPRequest* request, const uint8_t* pixels, int width, int height, int pixelFormat);
    virtual void SetReplyData(HTTPRequest* request, const uint8_t* bytes, size_t length);
    // Stores what the setters above store, moving the bytes instead of
    // copying them; image pixels of the wrong size store no pixels (their
    // bytes go back to the reply's returnTo, if any).
    void StoreReply(HTTPRequest* request, HttpReply&& reply);

    // Stores status and code, runs the completion function (the request is
    // still listed during the call, and the lock is not held), then unlists it.
    virtual void Finish(HTTPRequest* request, int status, int code);
    virtual void DownloadProgress(HTTPRequest* request, int64_t received, int64_t expected);
    virtual void UploadProgress(HTTPRequest* request, int64_t sent, int64_t total);

    // Position in the in-flight list (by identity), or -1.
    int IndexOf(const HTTPRequest* request) const;
    size_t InFlightCount() const;

private:
    mutable RefMutex* m_lock { nullptr };
    std::vector<RefPtr<HTTPRequest>> m_inFlight;
};
