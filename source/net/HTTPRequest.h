#pragma once

#include "engine/core/RefCountable.h"
#include "graphics/display/ImageLimits.h"
#include "net/SpentReplies.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One REST call and, once it has run, its reply. A passive record: builders
// fill in the call, hand it to the program's one HTTPConnection and release
// their reference; the connection keeps its own until the completion
// function has run. The connection and its platform transfer write status,
// code and reply, always on the frame thread.
//
// No lock and no thread of its own: built on one thread, then read and
// written only on the frame thread. Reply bytes another thread allocated
// (HttpReply::returnTo) go back there when the reply is replaced or the
// request dies; until then they are the request's.
class HTTPRequest : public RefCountable {
public:
    enum Method { Post = 0, Get = 1 };
    enum Status { New = 0, Running = 1, Done = 2, Failed = 3, TimedOut = 4, Cancelled = 5 };
    enum ReplyKind { NoReply = 0, TextReply = 1, ImageReply = 2, BytesReply = 3 };
    enum PixelFormat { PixelsRGB = 1, PixelsRGBA = 2 };

    static constexpr const char* kFormContentType = "application/x-www-form-urlencoded; charset=UTF-8";
    static constexpr const char* kJsonContentType = "application/json; charset=UTF-8";

    using CompletionFunction = std::function<void(HTTPRequest*)>;
    // (request, bytes so far, bytes expected; -1 when the server gave no length)
    using ProgressFunction = std::function<void(HTTPRequest*, int64_t, int64_t)>;

    // rawReply keeps the reply as bytes whatever its type and reports download
    // progress. forceMultipart is accepted for callers that pass it; no body
    // of this program is multipart, so it changes nothing.
    HTTPRequest(const std::string& url, bool get, bool rawReply, bool forceMultipart = false);
    ~HTTPRequest() override;

    // Replaces the value of the field named exactly `name`, or appends the
    // pair. With `append` a further field of the same name is always added.
    void SetField(const std::string& name, const std::string& value, bool append = false);
    bool GetField(const std::string& name, std::string& value) const;
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return m_fields; }

    // The body becomes the JSON text without its line breaks, the request a
    // POST; form fields are no longer sent.
    void SetJsonBody(const std::string& json);
    // The first call fixes body and content type (form fields encoded unless
    // a JSON body was set); later fields are not sent.
    const std::vector<uint8_t>& GetBody();
    const std::string& GetContentType();
    bool IsBodyBuilt() const { return m_bodyBuilt; }

    void SetCompletionCallback(CompletionFunction function) { m_completion = std::move(function); }
    void SetDownloadProgressCallback(ProgressFunction function) { m_downloadProgress = std::move(function); }
    void SetUploadProgressCallback(ProgressFunction function) { m_uploadProgress = std::move(function); }
    const CompletionFunction& CompletionCallback() const { return m_completion; }
    const ProgressFunction& DownloadProgressCallback() const { return m_downloadProgress; }
    const ProgressFunction& UploadProgressCallback() const { return m_uploadProgress; }

    bool IsRawReply() const { return m_rawReply; }
    bool IsForceMultipart() const { return m_forceMultipart; }

    // The reply, written only by the connection. Its bytes always travel with
    // their length: a text reply carries a NUL after them (not counted), so
    // it may also be read as a C string, but no reader needs to.
    int ReplyKindOf() const { return m_replyKind; }
    const uint8_t* Reply() const { return m_reply.empty() ? nullptr : m_reply.data(); }
    int64_t ReplyLength() const { return m_replyLength; }
    std::string_view ReplyText() const;
    int PixelFormatOf() const { return m_pixelFormat; }
    // The pixel size of an image reply; false (outputs untouched) otherwise.
    bool GetImageSize(int& width, int& height) const;

    // What builders, the connection and reply callbacks read and write.
    std::string url;
    int method { Get };
    // Extra request headers: "Name:value" lines (line breaks between them).
    std::string headerText;
    std::string filePath;
    std::vector<std::string> userTexts;
    std::string tag;
    int managerId { -1 };
    int userValue { -1 };
    // Most nodes the reply may make when it is read as JSON, set by the
    // sender from the reply's expected shape; 0 leaves it to the reader.
    size_t replyNodeLimit { 0 };
    // The window's game context once the data center sends the request.
    RefPtr<RefCountable> context;
    int status { New };
    int code { 0 };
    // Why a failed request's TLS connection was refused, when it was: the
    // server's certificate did not verify (expired, another host's, an
    // untrusted root), or a pinned host showed another key.
    enum Refusal { NotRefused = 0, CertificateRefused = 1, PinRefused = 2 };
    int refusal { NotRefused };

private:
    friend class HTTPConnection;
    void ClearReply();

    bool m_rawReply;
    bool m_forceMultipart;
    std::vector<std::pair<std::string, std::string>> m_fields;
    std::vector<uint8_t> m_body;
    std::string m_contentType;
    bool m_bodyBuilt { false };

    int m_replyKind { NoReply };
    std::vector<uint8_t> m_reply;
    // Set when another thread allocated m_reply: where the bytes go once
    // replaced or released, for that thread to free.
    RefPtr<SpentReplies> m_replyReturn;
    PictureMemory m_pictureMemory; // an image reply's share of the decoded pictures' budget
    int64_t m_replyLength { 0 };
    int m_imageWidth { 0 };
    int m_imageHeight { 0 };
    int m_pixelFormat { 0 };

    CompletionFunction m_completion;
    ProgressFunction m_downloadProgress;
    ProgressFunction m_uploadProgress;
};

// Percent-encoding of UTF-8 bytes: letters, digits and "-._~" stay, a space
// becomes "%20" (spaceAsPercent) or "+", every other byte "%XX" (upper case).
std::string UrlEncode(std::string_view text, bool spaceAsPercent);
