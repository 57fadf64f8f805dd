#include "net/HTTPConnection.h"

#include <algorithm>

namespace {

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

void SetHeader(std::vector<std::pair<std::string, std::string>>& headers, const std::string& name,
               const std::string& value)
{
    for (auto& header : headers) {
        if (header.first == name) {
            header.second = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

} // namespace

bool IsHeaderSafe(std::string_view value)
{
    return std::none_of(value.begin(), value.end(), [](char c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

std::vector<std::pair<std::string, std::string>> SplitHeaderText(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> headers;
    std::string previous; // the header the line before set, if any
    size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A line that starts with a blank continues the one before (a folded
        // header): that value would hold a line break. Both are refused.
        const bool folded = !first && !line.empty() && (line[0] == ' ' || line[0] == '\t');
        first = false;
        if (folded) {
            if (!previous.empty())
                headers.erase(std::remove_if(headers.begin(), headers.end(),
                                             [&](const auto& header) { return header.first == previous; }),
                              headers.end());
            previous.clear();
            continue;
        }
        previous.clear();
        size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = Trim(line.substr(0, colon));
        // A name with blanks or control bytes inside would smuggle a header,
        // and so would a value holding a bare CR or another control byte.
        bool valid = !name.empty();
        for (char c : name)
            valid = valid && static_cast<unsigned char>(c) > ' ' && c != 127;
        std::string value = Trim(line.substr(colon + 1));
        for (char c : value)
            valid = valid && (c == '\t' || IsHeaderSafe(std::string_view(&c, 1)));
        if (!valid)
            continue;
        SetHeader(headers, name, value);
        previous = name;
    }
    return headers;
}

HttpUrlRequest HttpUrlRequest::From(HTTPRequest& request)
{
    HttpUrlRequest out;
    const std::vector<uint8_t>& body = request.GetBody();
    out.url = request.url;
    if (request.method == HTTPRequest::Get) {
        out.method = "GET";
        if (!body.empty()) {
            // A URL that carries a query already gets the fields after "&".
            out.url += out.url.find('?') == std::string::npos ? '?' : '&';
            out.url.append(body.begin(), body.end());
        }
    } else {
        out.method = "POST";
        out.body = body;
    }
    out.headers.emplace_back("Content-Type", request.GetContentType());
    for (const auto& [name, value] : SplitHeaderText(request.headerText))
        SetHeader(out.headers, name, value);
    return out;
}

HTTPConnection::HTTPConnection() { RefMutex::Create(m_lock); }

HTTPConnection::~HTTPConnection()
{
    HTTPConnection::ReleaseAll();
    RefMutex::Release(m_lock);
}

bool HTTPConnection::Start(HTTPRequest* request)
{
    if (!request || IndexOf(request) >= 0)
        return false;
    request->status = HTTPRequest::Running;
    request->refusal = HTTPRequest::NotRefused; // a request sent again starts unrefused
    RefMutexLock guard(m_lock);
    m_inFlight.emplace_back(request);
    return true;
}

bool HTTPConnection::Cancel(HTTPRequest* request)
{
    if (IndexOf(request) < 0)
        return false;
    if (request->status == HTTPRequest::Running)
        Finish(request, HTTPRequest::Cancelled, 0);
    return true;
}

void HTTPConnection::ReleaseAll()
{
    std::vector<RefPtr<HTTPRequest>> released;
    {
        RefMutexLock guard(m_lock);
        released.swap(m_inFlight);
    }
    // Released outside the lock: a request's destructor may reach back here.
}

void HTTPConnection::SetReplyText(HTTPRequest* request, const char* text, size_t length)
{
    request->ClearReply();
    request->m_reply.assign(text, text + length);
    request->m_reply.push_back(0);
    request->m_replyLength = static_cast<int64_t>(length);
    request->m_replyKind = HTTPRequest::TextReply;
}

void HTTPConnection::SetReplyImage(HTTPRequest* request, const uint8_t* pixels, int width, int height, int pixelFormat)
{
    request->ClearReply();
    request->m_replyKind = HTTPRequest::ImageReply;
    request->m_imageWidth = width;
    request->m_imageHeight = height;
    request->m_pixelFormat = pixelFormat;
    int64_t bytesPerPixel = pixelFormat == HTTPRequest::PixelsRGB ? 3 : pixelFormat == HTTPRequest::PixelsRGBA ? 4 : 0;
    int64_t length = width > 0 && height > 0 ? int64_t(width) * height * bytesPerPixel : 0;
    if (length > 0 && pixels) {
        request->m_reply.assign(pixels, pixels + length);
        request->m_replyLength = length;
    }
}

void HTTPConnection::SetReplyData(HTTPRequest* request, const uint8_t* bytes, size_t length)
{
    request->ClearReply();
    request->m_replyKind = HTTPRequest::BytesReply;
    if (length > 0)
        request->m_reply.assign(bytes, bytes + length);
    request->m_replyLength = static_cast<int64_t>(length);
}

void HTTPConnection::StoreReply(HTTPRequest* request, HttpReply&& reply)
{
    request->ClearReply();
    request->m_replyKind = reply.kind;
    bool kept = false;
    switch (reply.kind) {
    case HTTPRequest::TextReply:
        request->m_replyLength = static_cast<int64_t>(reply.bytes.size());
        if (reply.returnTo && reply.bytes.size() == reply.bytes.capacity()) {
            // No room for the NUL: growing here would free the other
            // thread's block on this one, so this thread keeps a copy.
            std::vector<uint8_t> own;
            own.reserve(reply.bytes.size() + 1);
            own.assign(reply.bytes.begin(), reply.bytes.end());
            own.push_back(0);
            request->m_reply = std::move(own);
            break;
        }
        reply.bytes.push_back(0);
        request->m_reply = std::move(reply.bytes);
        kept = true;
        break;
    case HTTPRequest::ImageReply: {
        request->m_imageWidth = reply.width;
        request->m_imageHeight = reply.height;
        request->m_pixelFormat = reply.pixelFormat;
        const int64_t bytesPerPixel = reply.pixelFormat == HTTPRequest::PixelsRGB ? 3
            : reply.pixelFormat == HTTPRequest::PixelsRGBA                       ? 4
                                                                                 : 0;
        const int64_t length = reply.width > 0 && reply.height > 0 ? int64_t(reply.width) * reply.height * bytesPerPixel : 0;
        if (length > 0 && static_cast<int64_t>(reply.bytes.size()) == length) {
            request->m_reply = std::move(reply.bytes);
            kept = true;
            request->m_replyLength = length;
            request->m_pictureMemory = std::move(reply.memory);
        }
        break;
    }
    case HTTPRequest::BytesReply:
        request->m_replyLength = static_cast<int64_t>(reply.bytes.size());
        request->m_reply = std::move(reply.bytes);
        kept = true;
        break;
    default:
        request->m_replyKind = HTTPRequest::NoReply;
        break;
    }
    if (kept)
        request->m_replyReturn = std::move(reply.returnTo);
    else if (reply.returnTo)
        reply.returnTo->Give(std::move(reply.bytes));
}

void HTTPConnection::Finish(HTTPRequest* request, int status, int code)
{
    // Kept alive through the completion, which may release everything.
    RefPtr<HTTPRequest> keep(request);
    request->status = status;
    request->code = code;
    if (request->CompletionCallback()) {
        // A copy: the completion may replace the request's own function.
        HTTPRequest::CompletionFunction completion = request->CompletionCallback();
        completion(request);
    }
    RefPtr<HTTPRequest> removed;
    {
        RefMutexLock guard(m_lock);
        int index = IndexOf(request);
        if (index >= 0) {
            removed = std::move(m_inFlight[static_cast<size_t>(index)]);
            m_inFlight.erase(m_inFlight.begin() + index);
        }
    }
}

void HTTPConnection::DownloadProgress(HTTPRequest* request, int64_t received, int64_t expected)
{
    if (request->DownloadProgressCallback())
        request->DownloadProgressCallback()(request, received, expected);
}

void HTTPConnection::UploadProgress(HTTPRequest* request, int64_t sent, int64_t total)
{
    if (request->UploadProgressCallback())
        request->UploadProgressCallback()(request, sent, total);
}

int HTTPConnection::IndexOf(const HTTPRequest* request) const
{
    RefMutexLock guard(m_lock);
    for (size_t i = 0; i < m_inFlight.size(); ++i) {
        if (m_inFlight[i].Get() == request)
            return static_cast<int>(i);
    }
    return -1;
}

size_t HTTPConnection::InFlightCount() const
{
    RefMutexLock guard(m_lock);
    return m_inFlight.size();
}
