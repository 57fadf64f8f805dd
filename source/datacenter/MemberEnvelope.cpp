// The member-service envelope: field triples, the checksummed JSON payload,
// AES-128-CBC and URL-safe Base64 both ways.
//
// The envelope only keeps the fields from casual view: the key and IV follow
// from the request id and a cut agreed with the service, so anyone holding
// the client can open it. Real deployments send it over verified TLS only.
// Nothing here logs a payload, a field value or a key.
#include "datacenter/GameCenter.h"

#include "datacenter/MemberEnvelope.h"
#include "engine/codecs/Base64.h"
#include "engine/codecs/Md5.h"
#include "engine/codecs/Rijndael.h"
#include "engine/codecs/Sha256.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/settings/ServiceConstants.h"
#include "net/HTTPRequest.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr int kBlockSize = 16;
constexpr size_t kDigestDigits = 64;
constexpr size_t kChecksumPieceLength = 32;
constexpr const char* kFlagSet = "1";
constexpr const char* kFlagClear = "0";
constexpr const char* kDeviceType = "M";

// The setting is read on every use (it may be reloaded); a bad one is
// reported once, without its value.
bool CurrentCut(envelope::Cut& cut)
{
    static bool reported = false;
    if (envelope::ParseCut(GetMemberEnvelopeCut(), cut))
        return true;
    if (!reported) {
        std::fprintf(stderr, "settings: MemberEnvelopeCut is not set or not \"key,iv,checksum\" (0-63 each)\n");
        reported = true;
    }
    return false;
}

bool ValidKeyLength(int keyLength)
{
    return keyLength == 16 || keyLength == 24 || keyLength == 32;
}

} // namespace

namespace envelope {

bool ParseCut(const std::string& text, Cut& cut)
{
    int offsets[3];
    size_t position = 0;
    for (int i = 0; i < 3; ++i) {
        size_t end = text.find(',', position);
        std::string part = text.substr(position, end == std::string::npos ? std::string::npos : end - position);
        while (!part.empty() && part.front() == ' ')
            part.erase(part.begin());
        while (!part.empty() && part.back() == ' ')
            part.pop_back();
        if (part.empty() || part.size() > 2 || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        offsets[i] = std::atoi(part.c_str());
        if (offsets[i] >= static_cast<int>(kDigestDigits))
            return false;
        if ((i < 2) != (end != std::string::npos))
            return false;
        position = end + 1;
    }
    cut = Cut { offsets[0], offsets[1], offsets[2] };
    return true;
}

Pieces CutPieces(const std::string& txid, const Cut& cut, int keyLength)
{
    const std::string digest = Sha256Hex(txid);
    const std::string twice = digest + digest; // pieces wrap round the 64 digits
    Pieces pieces;
    pieces.key = twice.substr(static_cast<size_t>(cut.key), static_cast<size_t>(keyLength));
    pieces.iv = twice.substr(static_cast<size_t>(cut.iv), kBlockSize);
    pieces.checksum = twice.substr(static_cast<size_t>(cut.checksum), kChecksumPieceLength);
    return pieces;
}

void AppendEscaped(std::string& out, const std::string& value)
{
    for (char c : value) {
        switch (c) {
        case '\\':
        case '"':
        case '/':
            out += '\\';
            out += c;
            break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        // The cipher reads the text up to its first zero byte: a zero inside
        // a value would cut the payload short.
        case '\0': out += "\\u0000"; break;
        default: out += c;
        }
    }
}

void AppendRawArray(std::string& out, const std::string& value)
{
    size_t done = 0;
    for (size_t zero = value.find('\0'); zero != std::string::npos; zero = value.find('\0', done)) {
        out.append(value, done, zero - done);
        out += "\\u0000";
        done = zero + 1;
    }
    out.append(value, done, std::string::npos);
}

namespace {

// A strict reader that only measures: each Read* moves `p` past one JSON
// element, or returns false.
class JsonShape {
public:
    explicit JsonShape(const std::string& text) : m_text(text) { }

    bool WholeArray()
    {
        if (!Peek('[') || !ReadValue(0))
            return false;
        Blanks();
        return m_p == m_text.size();
    }

private:
    bool Peek(char c) const { return m_p < m_text.size() && m_text[m_p] == c; }
    void Blanks()
    {
        while (m_p < m_text.size() &&
               (m_text[m_p] == ' ' || m_text[m_p] == '\t' || m_text[m_p] == '\n' || m_text[m_p] == '\r'))
            ++m_p;
    }
    bool Word(const char* word)
    {
        const size_t n = std::strlen(word);
        if (m_text.compare(m_p, n, word) != 0)
            return false;
        m_p += n;
        return true;
    }
    static bool Digit(char c) { return c >= '0' && c <= '9'; }
    bool Digits()
    {
        const size_t start = m_p;
        while (m_p < m_text.size() && Digit(m_text[m_p]))
            ++m_p;
        return m_p > start;
    }
    bool ReadNumber()
    {
        if (Peek('-'))
            ++m_p;
        if (Peek('0'))
            ++m_p;
        else if (!Digits())
            return false;
        if (Peek('.')) {
            ++m_p;
            if (!Digits())
                return false;
        }
        if (Peek('e') || Peek('E')) {
            ++m_p;
            if (Peek('+') || Peek('-'))
                ++m_p;
            if (!Digits())
                return false;
        }
        return true;
    }
    bool ReadString()
    {
        ++m_p; // the opening quotation mark
        while (m_p < m_text.size()) {
            const unsigned char c = static_cast<unsigned char>(m_text[m_p++]);
            if (c == '"')
                return true;
            if (c != 0 && c < 0x20)
                return false;
            if (c != '\\')
                continue;
            if (m_p >= m_text.size())
                return false;
            const char e = m_text[m_p++];
            if (e == 'u') {
                for (int i = 0; i < 4; ++i, ++m_p)
                    if (m_p >= m_text.size() || !std::isxdigit(static_cast<unsigned char>(m_text[m_p])))
                        return false;
            } else if (std::strchr("\"\\/bfnrt", e) == nullptr || e == 0) {
                return false;
            }
        }
        return false;
    }
    bool ReadList(int depth, char close, bool members)
    {
        ++m_p; // the opening bracket or brace
        Blanks();
        if (Peek(close)) {
            ++m_p;
            return true;
        }
        for (;;) {
            Blanks();
            if (members) {
                if (!Peek('"') || !ReadString())
                    return false;
                Blanks();
                if (!Peek(':'))
                    return false;
                ++m_p;
                Blanks();
            }
            if (!ReadValue(depth + 1))
                return false;
            Blanks();
            if (Peek(close)) {
                ++m_p;
                return true;
            }
            if (!Peek(','))
                return false;
            ++m_p;
        }
    }
    bool ReadValue(int depth)
    {
        if (depth >= envelope::kMaxArrayDepth || m_p >= m_text.size())
            return false;
        switch (m_text[m_p]) {
        case '[': return ReadList(depth, ']', false);
        case '{': return ReadList(depth, '}', true);
        case '"': return ReadString();
        case 't': return Word("true");
        case 'f': return Word("false");
        case 'n': return Word("null");
        default: return ReadNumber();
        }
    }

    const std::string& m_text;
    size_t m_p { 0 };
};

} // namespace

bool IsWholeJsonArray(const std::string& value) { return JsonShape(value).WholeArray(); }

std::string PayloadJson(const std::vector<std::string>& fields, const std::string& checksumPiece, bool quoteAll)
{
    std::string json = "{";
    std::string summed;
    for (size_t i = 0; i + 2 < fields.size(); i += 3) {
        const std::string& name = fields[i];
        const std::string& value = fields[i + 1];
        json += '"';
        json += name;
        json += "\":";
        if (!quoteAll && !value.empty() && value.front() == '[' && IsWholeJsonArray(value)) {
            // A JSON array written by the caller, as it stands but for a
            // zero byte, which would end the text the cipher reads.
            AppendRawArray(json, value);
        } else {
            json += '"';
            AppendEscaped(json, value);
            json += '"';
        }
        json += ',';
        if (fields[i + 2] == kFlagSet)
            summed += value;
    }
    summed += checksumPiece;
    json += "\"checksum\":\"";
    json += Md5Hex(summed.data(), static_cast<uint32_t>(summed.size()));
    json += "\"}";
    return json;
}

std::string Encipher(const std::string& text, const Pieces& pieces)
{
    if (text.empty() || !ValidKeyLength(static_cast<int>(pieces.key.size())) || pieces.iv.size() != kBlockSize)
        return std::string();
    // Whole blocks of input (zero-filled), one block more of output for the
    // padding: the cipher works in place over this one buffer.
    const size_t blocks = (text.size() + kBlockSize - 1) / kBlockSize * kBlockSize;
    std::vector<uint8_t> buffer(blocks + kBlockSize, 0);
    std::memcpy(buffer.data(), text.data(), text.size());
    CRijndael cipher;
    cipher.MakeKey(pieces.key.data(), pieces.iv.data(), static_cast<int>(pieces.key.size()), kBlockSize);
    const int written = cipher.Encrypt(buffer.data(), buffer.data(), blocks, CRijndael::CBC);
    if (written <= 0)
        return std::string();
    return Base64UrlEncode(buffer.data(), static_cast<uint32_t>(written));
}

bool Decipher(const std::string& payload, const Pieces& pieces, std::string& text)
{
    if (!ValidKeyLength(static_cast<int>(pieces.key.size())) || pieces.iv.size() != kBlockSize)
        return false;
    // Line breaks (and other blanks) are skipped; "=" padding may close it.
    std::string compact;
    compact.reserve(payload.size());
    size_t padding = 0;
    for (char c : payload) {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t')
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                              c == '-' || c == '_';
        if (!alphabet || padding > 0)
            return false;
        compact += c;
    }
    if (padding > 2 || compact.empty())
        return false;
    std::string sealed = Base64UrlDecode(compact);
    if (sealed.empty() || sealed.size() % kBlockSize != 0)
        return false;
    std::vector<uint8_t> buffer(sealed.begin(), sealed.end());
    CRijndael cipher;
    cipher.MakeKey(pieces.key.data(), pieces.iv.data(), static_cast<int>(pieces.key.size()), kBlockSize);
    // Checked PKCS #7: the padding becomes zero bytes, a wrong key or a
    // truncated text fails here. Tabs and line ends inside stay as they are.
    if (!cipher.Decrypt(buffer.data(), buffer.data(), buffer.size(), CRijndael::CBC))
        return false;
    const auto end = std::find(buffer.begin(), buffer.end(), uint8_t(0));
    text.assign(buffer.begin(), end);
    return true;
}

} // namespace envelope

std::string GameCenter::MakeTransUrl(const std::string& name, const std::string& directory)
{
    return std::string(GetManagementApiBase()) + directory + name + ".do";
}

void GameCenter::AddField(HTTPRequest* request, const std::string& name, const std::string& value, bool checksum)
{
    request->userTexts.push_back(name);
    request->userTexts.push_back(value);
    request->userTexts.push_back(checksum ? kFlagSet : kFlagClear);
}

void GameCenter::AddMemberToken(HTTPRequest* request, bool checksum) const
{
    AddField(request, "memberToken", memberInfo.memberToken, checksum);
}

void GameCenter::AddDeviceFields(HTTPRequest* request, bool order)
{
    const PlatformHooks& hooks = Platform();
    const std::string token = hooks.deviceToken ? hooks.deviceToken() : std::string();
    const std::string uuid = hooks.deviceUUID ? hooks.deviceUUID() : std::string();
    if (order) {
        AddField(request, "deviceType", kDeviceType, true);
        AddField(request, "deviceToken", token, true);
        AddField(request, "deviceUUID", uuid, true);
    } else {
        AddField(request, "deviceToken", token, true);
        AddField(request, "deviceUUID", uuid, true);
        AddField(request, "deviceType", kDeviceType, true);
    }
}

void GameCenter::AddTransPayload(HTTPRequest* request, const std::string& txid, bool quoteAll)
{
    std::string payload;
    BuildTransPayload(txid, request->userTexts, payload, kEnvelopeKeyLength, quoteAll);
    AddPlainField(request, kTxidField, txid);
    AddPlainField(request, kPayloadField, payload);
}

void GameCenter::AddPlainField(HTTPRequest* request, const std::string& name, const std::string& value)
{
    request->SetField(name, value);
}

bool GameCenter::FindTransField(const HTTPRequest* request, const std::string& name, std::string& value)
{
    const std::vector<std::string>& fields = request->userTexts;
    for (size_t i = 0; i + 2 < fields.size(); i += 3) {
        if (fields[i] == name) {
            value = fields[i + 1];
            return true;
        }
    }
    return false;
}

bool GameCenter::BuildTransPayload(const std::string& txid, const std::vector<std::string>& fields,
                                   std::string& payload, int keyLength, bool quoteAll)
{
    payload.clear();
    envelope::Cut cut;
    if (!ValidKeyLength(keyLength) || !CurrentCut(cut))
        return false;
    const envelope::Pieces pieces = envelope::CutPieces(txid, cut, keyLength);
    payload = envelope::Encipher(envelope::PayloadJson(fields, pieces.checksum, quoteAll), pieces);
    return !payload.empty();
}

bool GameCenter::DecryptReplyPayload(const HTTPRequest* request, const std::string& payload, DataNode& out,
                                     bool enciphered, int keyLength)
{
    std::string text;
    if (enciphered) {
        std::string txid;
        envelope::Cut cut;
        if (!request || !request->GetField(kTxidField, txid) || !ValidKeyLength(keyLength) || !CurrentCut(cut))
            return false;
        if (!envelope::Decipher(payload, envelope::CutPieces(txid, cut, keyLength), text))
            return false;
    } else {
        text = payload;
    }
    // Read aside: a reply that does not parse leaves `out` as it was.
    DataNode tree;
    if (!ParseCappedJson(text, tree, ReplyNodeLimit(request)))
        return false;
    out.children.insert(out.children.end(), std::make_move_iterator(tree.children.begin()),
                        std::make_move_iterator(tree.children.end()));
    return true;
}
