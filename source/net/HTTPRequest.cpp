/*
 * Builds the request body once, from the form fields or from a JSON text, and manages the stored
 * reply. Fields can change freely until GetBody or GetContentType first runs; that call encodes
 * them and fixes the body. SetJsonBody marks the body as built, which is how the fields are
 * bypassed. ClearReply resets the reply state as one unit, and the destructor runs it too, so
 * bytes owed to another thread are handed back.
 */
#include "net/HTTPRequest.h"

HTTPRequest::HTTPRequest(const std::string& url, bool get, bool rawReply, bool forceMultipart)
    : url(url)
    , method(get ? Get : Post)
    , m_rawReply(rawReply)
    , m_forceMultipart(forceMultipart)
{
}

HTTPRequest::~HTTPRequest()
{
    ClearReply();
}

void HTTPRequest::SetField(const std::string& name, const std::string& value, bool append)
{
    // Without append, the first field of that name is changed; later duplicates keep their values.
    if (!append) {
        for (auto& field : m_fields) {
            if (field.first == name) {
                field.second = value;
                return;
            }
        }
    }
    m_fields.emplace_back(name, value);
}

bool HTTPRequest::GetField(const std::string& name, std::string& value) const
{
    for (const auto& field : m_fields) {
        if (field.first == name) {
            value = field.second;
            return true;
        }
    }
    return false;
}

void HTTPRequest::SetJsonBody(const std::string& json)
{
    m_contentType = kJsonContentType;
    method = Post;
    m_body.clear();
    m_body.reserve(json.size());
    // JSON strings carry line breaks escaped, so raw ones are layout and can go without changing
    // the meaning.
    for (char c : json) {
        if (c != '\r' && c != '\n')
            m_body.push_back(static_cast<uint8_t>(c));
    }
    m_bodyBuilt = true;
}

const std::vector<uint8_t>& HTTPRequest::GetBody()
{
    if (!m_bodyBuilt) {
        std::string body;
        for (const auto& [name, value] : m_fields) {
            // Fields a=1 and b="x y" give "a=1&b=x+y".
            if (!body.empty())
                body += '&';
            body += UrlEncode(name, false);
            body += '=';
            body += UrlEncode(value, false);
        }
        m_body.assign(body.begin(), body.end());
        m_contentType = kFormContentType;
        m_bodyBuilt = true;
    }
    return m_body;
}

const std::string& HTTPRequest::GetContentType()
{
    GetBody();
    return m_contentType;
}

std::string_view HTTPRequest::ReplyText() const
{
    if (m_replyKind != TextReply || m_reply.empty())
        return {};
    return std::string_view(reinterpret_cast<const char*>(m_reply.data()), static_cast<size_t>(m_replyLength));
}

bool HTTPRequest::GetImageSize(int& width, int& height) const
{
    if (m_replyKind != ImageReply)
        return false;
    width = m_imageWidth;
    height = m_imageHeight;
    return true;
}

void HTTPRequest::ClearReply()
{
    // The bytes move out first; the clearing below then works on a vector that no longer owns
    // them.
    if (m_replyReturn) {
        m_replyReturn->Give(std::move(m_reply));
        m_replyReturn = nullptr;
    }
    m_reply.clear();
    m_reply.shrink_to_fit();
    m_replyLength = 0;
    m_imageWidth = 0;
    m_imageHeight = 0;
    m_pixelFormat = 0;
    m_replyKind = NoReply;
    m_pictureMemory.Release();
}

std::string UrlEncode(std::string_view text, bool spaceAsPercent)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        // Plain char may be signed, and a negative value shifted right would index outside kHex.
        // Byte 0xE5 gives 14 and 5, so "%E5".
        unsigned char byte = static_cast<unsigned char>(c);
        bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
            || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            out += c;
        } else if (byte == ' ' && !spaceAsPercent) {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}
