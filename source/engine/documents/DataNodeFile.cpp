// DataNode's file forms: Load and Save, and the binary node records.
#include "engine/documents/DataNode.h"

#include "engine/files/FileRewrite.h"
#include "engine/files/IFileSystem.h"
#include "engine/files/TextFile.h"
#include "engine/text/TextEncoding.h"

#include <cstring>

namespace {

// Smallest node record: three empty string headers and a child count.
constexpr size_t kMinRecordBytes = 16;
// The low 24 bits of a string header hold its byte length, so one string takes at most 16,777,215
// bytes; the top byte is left for the flag.
constexpr uint32_t kLengthMask = 0x00FFFFFF;
constexpr uint32_t kRawFlag = 0xFF000000;

// Keeps the text up to its first malformed UTF-8 sequence, re-encoded.
std::string NormalizeUtf8(std::string_view bytes)
{
    bool ascii = true;
    for (unsigned char c : bytes) {
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Pure ASCII is already valid and would come back unchanged, so the decode and re-encode are
    // skipped.
    if (ascii)
        return std::string(bytes);
    std::u32string codePoints;
    DecodeUtf8(std::string(bytes), codePoints);
    std::string out;
    EncodeUtf8(codePoints, out);
    return out;
}

// Reads a tree in pre-order from bytes it does not own, which must outlive it. One node budget is
// shared by the whole recursion: 64 bytes allow 4 descendants, so a root declaring 3 children
// leaves 1 for everything below them.
class BinaryReader {
public:
    // Needs position <= bytes.size(), or the subtraction wraps around and the budget becomes huge;
    // DataNode::ReadBinary checks this first.
    BinaryReader(std::string_view bytes, size_t position)
        : m_bytes(bytes)
        , m_pos(position)
        , m_nodeBudget((bytes.size() - position) / kMinRecordBytes)
    {
    }

    size_t Position() const { return m_pos; }

    // Clears the node before any check, so a refused one is left empty. A failure further down
    // keeps what was read so far, with the siblings not yet reached present but empty.
    bool ReadNode(DataNode& node, int depth)
    {
        node.name.clear();
        node.value.clear();
        node.comment.clear();
        node.children.clear();
        if (depth > DataNode::kMaxDepth)
            return false;
        // The three strings report no failure themselves: a cut one leaves the position at the
        // end, so the read of the child count below fails instead.
        ReadString(node.name);
        ReadString(node.value);
        ReadString(node.comment);
        int32_t count = 0;
        if (!ReadInt(count))
            return false;
        // Every declared child needs a record of its own in the bytes that
        // are there, so the whole tree cannot claim more nodes than that.
        if (count < 0 || static_cast<size_t>(count) > m_nodeBudget)
            return false;
        // Taken off before descending, so the children cannot spend the same allowance again.
        m_nodeBudget -= static_cast<size_t>(count);
        node.children.resize(static_cast<size_t>(count));
        bool ok = true;
        for (DataNode& child : node.children) {
            ok = ReadNode(child, depth + 1);
            if (!ok)
                break;
        }
        return ok;
    }

private:
    size_t Remaining() const { return m_bytes.size() - m_pos; }

    bool ReadInt(int32_t& value)
    {
        if (Remaining() < 4) {
            // Moving to the end makes every later read fail too, rather than take stray bytes as a
            // header.
            m_pos = m_bytes.size();
            return false;
        }
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_pos);
        // Assembled byte by byte, so the format is little-endian on every machine and needs no
        // alignment.
        value = static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        m_pos += 4;
        return true;
    }

    // A header or text cut off by the end of the bytes reads as what is there.
    template <class Text>
    void ReadString(Text& out)
    {
        int32_t header = 0;
        if (!ReadInt(header))
            return;
        uint32_t bits = static_cast<uint32_t>(header);
        size_t length = std::min<size_t>(bits & kLengthMask, Remaining());
        std::string_view text = m_bytes.substr(m_pos, length);
        // Steps over the full declared length before the text is cut at its first zero byte;
        // otherwise the next header would be read from inside this string.
        m_pos += length;
        text = text.substr(0, text.find('\0'));
        if ((bits & kRawFlag) == kRawFlag)
            out.assign(text);
        else
            out = NormalizeUtf8(text);
    }

    std::string_view m_bytes;
    size_t m_pos;
    size_t m_nodeBudget;
};

void AppendUInt32(std::string& out, uint32_t value)
{
    char bytes[4] = { char(value & 0xFF), char(value >> 8 & 0xFF), char(value >> 16 & 0xFF), char(value >> 24 & 0xFF) };
    out.append(bytes, 4);
}

// The limit is checked on the bytes actually written, after normalizing. A longer text would spill
// its length into the flag byte. Raw "abc" gets the header 0xFF000003, stored as 03 00 00 FF.
bool AppendStringRecord(std::string& out, const std::string& text, bool raw)
{
    std::string normalized;
    const std::string* bytes = &text;
    if (!raw) {
        normalized = NormalizeUtf8(text);
        bytes = &normalized;
    }
    if (bytes->size() > kLengthMask)
        return false;
    AppendUInt32(out, static_cast<uint32_t>(bytes->size()) | (raw ? kRawFlag : 0));
    out += *bytes;
    return true;
}

// The rest of an open file from its current position.
std::string ReadRestOfFile(IFileSystem& fs, FILE* file)
{
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        size_t got = fs.Read(buffer, 1, sizeof buffer, file);
        bytes.append(buffer, got);
        if (got < sizeof buffer)
            break;
    }
    return bytes;
}

} // namespace

// The position also moves on failure, to where reading stopped; a start past the end changes
// neither it nor the node.
bool DataNode::ReadBinary(std::string_view bytes, size_t& position)
{
    if (position > bytes.size())
        return false;
    BinaryReader reader(bytes, position);
    bool ok = reader.ReadNode(*this, 0);
    position = reader.Position();
    return ok;
}

bool DataNode::ReadBinary(FILE* file)
{
    IFileSystem& fs = *GetFileSystem();
    long start = fs.Tell(file);
    std::string bytes = ReadRestOfFile(fs, file);
    size_t position = 0;
    bool ok = ReadBinary(bytes, position);
    // The whole rest of the file was read, so the position is put back just behind this tree,
    // where a caller can go on reading.
    if (start >= 0)
        fs.Seek(file, start + static_cast<long>(position), 0);
    return ok;
}

// On failure `out` keeps the part already appended, so callers must discard it.
bool DataNode::AppendBinary(std::string& out, bool raw) const
{
    if (!AppendStringRecord(out, name, raw) || !AppendStringRecord(out, value, raw)
        || !AppendStringRecord(out, comment, raw))
        return false;
    AppendUInt32(out, static_cast<uint32_t>(children.size()));
    for (const DataNode& child : children) {
        if (!child.AppendBinary(out, raw))
            return false;
    }
    return true;
}

bool DataNode::WriteBinary(FILE* file, bool raw) const
{
    // Built in memory first, so a tree that cannot be encoded writes nothing to the file.
    std::string bytes;
    if (!AppendBinary(bytes, raw))
        return false;
    return GetFileSystem()->Write(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool DataNode::Load(const std::string& path)
{
    IFileSystem& fs = *GetFileSystem();
    FILE* file = fs.Open(path, "rb");
    if (!file)
        return false;
    // Zeroed so that a file shorter than two bytes cannot match the binary mark.
    unsigned char mark[4] = {};
    fs.Read(mark, 1, sizeof mark, file);
    if (mark[0] == 0xFF && mark[1] == 0xFF) {
        fs.Seek(file, 2, 0);
        bool ok = ReadBinary(file);
        fs.Close(file);
        return ok;
    }
    std::string text;
    bool read = ReadTextFile(file, text);
    fs.Close(file);
    if (!read)
        return false;
    // An empty file counts as loaded and leaves the node as it was.
    if (text.empty())
        return true;
    size_t position = 0;
    return ParseXml(text, position);
}

bool DataNode::Save(const std::string& path, bool binary, bool mark) const
{
    // Written beside the old file and renamed over it, so a failed save
    // (malformed text, a full disk) keeps what was stored.
    if (binary) {
        std::string bytes("\xFF\xFF", 2);
        // In the binary form `mark` chooses raw strings; in the text form it is passed on to
        // RewriteTextFile.
        if (!AppendBinary(bytes, mark))
            return false;
        return RewriteFile(path, [&bytes](FILE* file) {
            return GetFileSystem()->Write(bytes.data(), 1, bytes.size(), file) == bytes.size();
        });
    }
    std::string text = "<?xml version='1.0'?>\r\n";
    AppendXml(text, 0);
    return RewriteTextFile(path, text, mark);
}
