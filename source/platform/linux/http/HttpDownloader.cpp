#include "platform/linux/http/HttpDownloader.h"

#include "engine/settings/ServiceConstants.h"
#include "engine/text/TextEncoding.h"
#include "net/CurlLibrary.h"
#include "net/UrlHost.h"
#include "platform/linux/http/ReplyImage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t length = std::char_traits<char>::length(prefix);
    return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}

// The URL a Location value leads to from the transfer's current address
// (relative values resolved); empty when it does not parse.
std::string RedirectUrl(CURL* easy, const std::string& location)
{
    char* current = nullptr;
    Curl().easyGetinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
    std::string url;
    CURLU* parsed = Curl().url();
    char* part = nullptr;
    if (parsed && current && Curl().urlSet(parsed, CURLUPART_URL, current, 0) == CURLUE_OK
        && Curl().urlSet(parsed, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK
        && Curl().urlGet(parsed, CURLUPART_URL, &part, 0) == CURLUE_OK && part)
        url = part;
    Curl().free(part);
    Curl().urlCleanup(parsed);
    return url;
}

// Hosts no transfer reaches through a proxy: loopback (the member's local
// envelope goes over plain HTTP only because it never leaves this machine),
// then the environment's own exceptions, which setting the option replaces.
// 127.0.0.1 stands beside its block for a libcurl that reads no CIDR (before
// 7.86).
std::string NoProxyHosts()
{
    std::string hosts = "localhost,127.0.0.0/8,127.0.0.1,::1";
    for (const char* name : { "no_proxy", "NO_PROXY" }) {
        const char* own = std::getenv(name);
        if (own && *own)
            return std::string(own) == "*" ? std::string(own) : hosts + "," + own;
    }
    return hosts;
}

void AddPin(HttpTransferOptions& options, const char* host, const char* pinFile)
{
    if (host && *host)
        options.pins.emplace_back(host, pinFile ? pinFile : "");
}

} // namespace

HttpTransferOptions HttpTransferOptions::FromSettings()
{
    HttpTransferOptions options;
    options.certificateFile = GetHttpCertificateFile();
    AddPin(options, GetPinnedApiHost(), GetPinnedApiPinFile());
    AddPin(options, GetPinnedQaApiHost(), GetPinnedQaApiPinFile());
    options.replyCapBytes = GetHttpReplyCapBytes();
    options.timeoutSeconds = GetHttpTimeoutSeconds();
    options.downloadTimeoutSeconds = options.timeoutSeconds * HttpTransferOptions::kDownloadDeadlineFactor;
    return options;
}

HttpDownloader::HttpDownloader(uint64_t id, HttpUrlRequest urlRequest, bool rawReply, bool reportUpload)
    : m_id(id)
    , m_urlRequest(std::move(urlRequest))
    , m_rawReply(rawReply)
    , m_reportUpload(reportUpload)
    , m_sendingBytes(static_cast<int64_t>(m_urlRequest.body.size()))
{
}

HttpDownloader::~HttpDownloader()
{
    if (m_easy)
        Curl().easyCleanup(m_easy);
    Curl().slistFreeAll(m_headers);
}

bool HttpDownloader::Prepare(CURLSH* share, const HttpTransferOptions& options)
{
    m_easy = Curl().easyInit();
    if (m_easy && share)
        Curl().easySetopt(m_easy, CURLOPT_SHARE, share);
    return m_easy && Configure(options);
}

bool HttpDownloader::Admit(CURLM* multi)
{
    m_admitted = multi && Curl().multiAddHandle(multi, m_easy) == CURLM_OK;
    return m_admitted;
}

bool HttpDownloader::Configure(const HttpTransferOptions& options)
{
    std::string pinFile;
    bool pinned = false;
    // Pins and hosts compare in curl's own form: "Host.:443" is the pinned
    // host as much as "host:443" is.
    std::string host = CanonicalUrlHost(m_urlRequest.url);
    if (host.empty())
        return false;
    for (const auto& [pinnedHost, file] : options.pins) {
        std::string canonical = CanonicalHostName(pinnedHost);
        if (canonical == host) {
            pinned = true;
            pinFile = file;
        } else if (!canonical.empty()) {
            m_otherPinnedHosts.push_back(canonical);
        }
    }
    // Fail closed: a pinned host is reached only over TLS, with its key.
    if (pinned && (pinFile.empty() || UrlScheme(m_urlRequest.url) != "https"))
        return false;

    m_replyCap = options.replyCapBytes;
    bool ok = true;
    auto set = [&](CURLcode result) { ok = ok && result == CURLE_OK; };
    set(Curl().easySetopt(m_easy, CURLOPT_PRIVATE, this));
    set(Curl().easySetopt(m_easy, CURLOPT_ERRORBUFFER, m_errorText.data()));
    set(Curl().easySetopt(m_easy, CURLOPT_URL, m_urlRequest.url.c_str()));
    set(Curl().easySetopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(Curl().easySetopt(m_easy, CURLOPT_NOPROXY, NoProxyHosts().c_str()));
    // Redirects only up to https, at most five.
    set(Curl().easySetopt(m_easy, CURLOPT_FOLLOWLOCATION, 1L));
    set(Curl().easySetopt(m_easy, CURLOPT_MAXREDIRS, 5L));
    set(Curl().easySetopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, "https"));
    set(Curl().easySetopt(m_easy, CURLOPT_NOSIGNAL, 1L));
    set(Curl().easySetopt(m_easy, CURLOPT_SSL_VERIFYPEER, 1L));
    set(Curl().easySetopt(m_easy, CURLOPT_SSL_VERIFYHOST, 2L));
    if (!options.certificateFile.empty())
        set(Curl().easySetopt(m_easy, CURLOPT_CAINFO, options.certificateFile.c_str()));
    if (pinned)
        set(Curl().easySetopt(m_easy, CURLOPT_PINNEDPUBLICKEY, pinFile.c_str()));
    long timeout = std::max(1, options.timeoutSeconds);
    set(Curl().easySetopt(m_easy, CURLOPT_CONNECTTIMEOUT, timeout));
    set(Curl().easySetopt(m_easy, CURLOPT_LOW_SPEED_LIMIT, 1L));
    set(Curl().easySetopt(m_easy, CURLOPT_LOW_SPEED_TIME, timeout));
    // Every transfer ends by its deadline, however steadily a server drips:
    // the low-speed limit alone lets a few bytes a second hold it for ever.
    // A download (raw reply) may take longer, as long as data keeps coming.
    const long deadlineSeconds = m_rawReply ? std::max(timeout, long(options.downloadTimeoutSeconds)) : timeout;
    set(Curl().easySetopt(m_easy, CURLOPT_TIMEOUT_MS, deadlineSeconds * 1000L));
    set(Curl().easySetopt(m_easy, CURLOPT_ACCEPT_ENCODING, ""));
    if (m_replyCap > 0)
        set(Curl().easySetopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_replyCap)));

    if (m_urlRequest.method == "POST") {
        set(Curl().easySetopt(m_easy, CURLOPT_POST, 1L));
        set(Curl().easySetopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_urlRequest.body.size())));
        set(Curl().easySetopt(m_easy, CURLOPT_POSTFIELDS,
                             m_urlRequest.body.empty() ? "" : reinterpret_cast<const char*>(m_urlRequest.body.data())));
    } else {
        set(Curl().easySetopt(m_easy, CURLOPT_HTTPGET, 1L));
    }
    for (const auto& [name, value] : m_urlRequest.headers) {
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = Curl().slistAppend(m_headers, line.c_str());
        if (!grown)
            return false;
        m_headers = grown;
    }
    // No "Expect: 100-continue" round trip before a POST body.
    if (curl_slist* grown = Curl().slistAppend(m_headers, "Expect:"))
        m_headers = grown;
    set(Curl().easySetopt(m_easy, CURLOPT_HTTPHEADER, m_headers));
    set(Curl().easySetopt(m_easy, CURLOPT_HEADERFUNCTION, &HttpDownloader::OnHeader));
    set(Curl().easySetopt(m_easy, CURLOPT_HEADERDATA, this));
    set(Curl().easySetopt(m_easy, CURLOPT_WRITEFUNCTION, &HttpDownloader::OnData));
    set(Curl().easySetopt(m_easy, CURLOPT_WRITEDATA, this));
    set(Curl().easySetopt(m_easy, CURLOPT_NOPROGRESS, 0L));
    set(Curl().easySetopt(m_easy, CURLOPT_XFERINFOFUNCTION, &HttpDownloader::OnProgress));
    set(Curl().easySetopt(m_easy, CURLOPT_XFERINFODATA, this));
    return ok;
}

size_t HttpDownloader::OnHeader(char* data, size_t size, size_t count, void* self)
{
    auto* downloader = static_cast<HttpDownloader*>(self);
    size_t length = size * count;
    // The blank line closes one response's headers; after a redirect another
    // response follows and replaces everything gathered so far.
    if (length <= 2 && (length == 0 || data[0] == '\r' || data[0] == '\n')) {
        long status = 0;
        Curl().easyGetinfo(downloader->m_easy, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t expected = -1;
        Curl().easyGetinfo(downloader->m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        char* type = nullptr;
        Curl().easyGetinfo(downloader->m_easy, CURLINFO_CONTENT_TYPE, &type);
        std::string mime = type ? type : "";
        mime = mime.substr(0, mime.find(';'));
        while (!mime.empty() && mime.back() == ' ')
            mime.pop_back();
        std::transform(mime.begin(), mime.end(), mime.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        downloader->m_received.clear();
        downloader->m_received.reserve(2048);
        downloader->m_statusCode = static_cast<int>(status);
        downloader->m_expectedLength = expected < 0 ? -1 : static_cast<int64_t>(expected);
        downloader->m_contentType = mime;
        downloader->m_haveResponse = true;
        downloader->m_reportedLength = 0;
        // The pin of this transfer's host would be checked against any other
        // host too (and fail); a redirect to another pinned host is refused
        // outright.
        if (status >= 300 && status < 400 && !downloader->m_location.empty()) {
            std::string target = CanonicalUrlHost(RedirectUrl(downloader->m_easy, downloader->m_location));
            for (const std::string& pinned : downloader->m_otherPinnedHosts) {
                if (target.empty() || pinned == target)
                    return 0; // ends the transfer with a write error
            }
        }
        downloader->m_location.clear();
    } else if (!downloader->m_otherPinnedHosts.empty() && length > 9 && strncasecmp(data, "location:", 9) == 0) {
        std::string value(data + 9, length - 9);
        size_t first = value.find_first_not_of(" \t");
        size_t last = value.find_last_not_of(" \t\r\n");
        downloader->m_location = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    }
    return length;
}

size_t HttpDownloader::OnData(char* data, size_t size, size_t count, void* self)
{
    auto* downloader = static_cast<HttpDownloader*>(self);
    size_t length = size * count;
    if (downloader->m_replyCap > 0
        && int64_t(downloader->m_received.size()) + int64_t(length) > downloader->m_replyCap) {
        downloader->m_overCap = true;
        return 0; // ends the transfer with a write error
    }
    downloader->m_received.insert(downloader->m_received.end(), data, data + length);
    return length;
}

int HttpDownloader::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    static_cast<HttpDownloader*>(self)->m_bytesWritten = static_cast<int64_t>(uploaded);
    return 0;
}

int HttpDownloader::RefusalOf(CURLcode result) const
{
    int refusal = HTTPRequest::NotRefused;
    const char* what = nullptr;
    if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE) {
        refusal = HTTPRequest::CertificateRefused;
        what = "certificate refused";
    } else if (result == CURLE_SSL_PINNEDPUBKEYNOTMATCH) {
        refusal = HTTPRequest::PinRefused;
        what = "pinned key refused";
    } else {
        return refusal;
    }
    // The host whose connection failed (after a redirect, not the first),
    // never the path or query.
    char* effective = nullptr;
    Curl().easyGetinfo(m_easy, CURLINFO_EFFECTIVE_URL, &effective);
    std::string host = CanonicalUrlHost(effective ? effective : m_urlRequest.url);
    std::string reason(m_errorText.data(), strnlen(m_errorText.data(), m_errorText.size()));
    if (reason.empty())
        reason = "libcurl error " + std::to_string(int(result));
    std::replace_if(reason.begin(), reason.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    std::fprintf(stderr, "ERROR: %s: %s: %s\n", host.c_str(), what, reason.c_str());
    return refusal;
}

bool HttpDownloader::TakeProgress(HttpProgress& progress)
{
    int64_t received = static_cast<int64_t>(m_received.size());
    if (m_rawReply && m_expectedLength != 0 && received != m_reportedLength) {
        m_reportedLength = received;
        progress = { true, received, m_expectedLength };
        return true;
    }
    if (m_reportUpload && m_sendingBytes != 0 && m_bytesWritten != m_reportedWritten) {
        m_reportedWritten = m_bytesWritten;
        progress = { false, m_bytesWritten, m_sendingBytes };
        return true;
    }
    return false;
}

HttpOutcome HttpDownloader::Complete(CURLcode result)
{
    if (result == CURLE_OPERATION_TIMEDOUT)
        return { HTTPRequest::TimedOut, 408, {} };
    if (result != CURLE_OK) {
        HttpOutcome failed { HTTPRequest::Failed, m_haveResponse ? m_statusCode : 0, {} };
        failed.refusal = RefusalOf(result);
        return failed;
    }
    if (m_statusCode != 200)
        return { HTTPRequest::Failed, m_statusCode, {} };
    // A body that is not what its type says is a failure, never a done
    // request with an empty reply.
    // JSON is text too: the services answer "application/json", and a JSON
    // reply kept as bytes would reach the reply parsers as an empty text.
    bool json = m_contentType == "application/json"
        || (m_contentType.size() > 5 && m_contentType.compare(m_contentType.size() - 5, 5, "+json") == 0);
    bool text = m_contentType.empty() || StartsWithNoCase(m_contentType, "text") || json;
    HttpOutcome outcome { HTTPRequest::Done, 200, {} };
    if (!m_rawReply && text) {
        if (!IsWellFormedUtf8(reinterpret_cast<const char*>(m_received.data()), m_received.size()))
            return { HTTPRequest::Failed, 200, {} };
        outcome.reply.kind = HTTPRequest::TextReply;
        // Room for the NUL the request keeps after a text: the frame thread
        // then stores it without growing the buffer.
        m_received.reserve(m_received.size() + 1);
        outcome.reply.bytes = std::move(m_received);
    } else if (!m_rawReply && StartsWithNoCase(m_contentType, "image")) {
        if (!DecodeReplyImage(m_received.data(), m_received.size(), outcome.reply.bytes, outcome.reply.width,
                              outcome.reply.height, outcome.reply.memory))
            return { HTTPRequest::Failed, 200, {} };
        outcome.reply.kind = HTTPRequest::ImageReply;
        outcome.reply.pixelFormat = HTTPRequest::PixelsRGBA;
    } else {
        outcome.reply.kind = HTTPRequest::BytesReply;
        outcome.reply.bytes = std::move(m_received);
    }
    m_received = {};
    return outcome;
}
