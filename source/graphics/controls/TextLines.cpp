#include "graphics/controls/TextLines.h"

#include "engine/files/IFileSystem.h"
#include "engine/files/TextFile.h"
#include "engine/text/TextEncoding.h"
#include "graphics/controls/VisualComponent.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool StartsWith(const std::string& line, const std::string& prefix)
{
    return line.compare(0, prefix.size(), prefix) == 0 && line.size() >= prefix.size();
}

// Byte length of the character at `index` of data[0, size), as TextCharStep.
int CharStep(const char* data, size_t size, size_t index)
{
    if (index >= size)
        return 0;
    int len = Utf8CharLength(data + index);
    if (len <= 0)
        return 1;
    if (index + len > size)
        return int(size - index);
    return len;
}

int32_t MeasurePrefix(VisualComponent* control, std::string_view line, size_t end)
{
    int32_t w = 0, h = 0;
    control->Canvas.MeasureText(std::string(line.substr(0, end)), w, h);
    return w;
}

// Where an overflowing line breaks when no break opportunity fitted: the
// largest character boundary inside [0, end) whose prefix is no wider than
// the control, but at least one character.
size_t CutInsideWord(VisualComponent* control, std::string_view line, size_t end)
{
    size_t q = 0;
    while (q < end) {
        size_t next = q + CharStep(line.data(), line.size(), q);
        if (q > 0 && MeasurePrefix(control, line, next) > control->Width)
            break;
        q = next;
    }
    return q;
}

// Bytes into a run without break opportunities at which its prefix is first
// measured; each later probe is twice as far.
constexpr size_t kFirstProbe = 64;

// Where `line` must break, or 0 when it fits.
//
// A break is looked for only at opportunities (blanks, multi-byte characters
// and the last character), but a long run without one (a pasted word, a URL)
// is probed at doubling lengths: a prefix wider than the control already
// means the run cannot fit (a longer text is never narrower), so the scan
// stops within about twice the control's width instead of going on to the
// end of the text. That keeps wrapping one line linear in its length.
size_t FindBreak(VisualComponent* control, std::string_view line)
{
    const size_t n = line.size();
    size_t b = 0;
    size_t probe = kFirstProbe;
    for (size_t pos = 0; pos < n;) {
        const int len = CharStep(line.data(), n, pos);
        const size_t next = pos + len;
        const bool blank = len == 1 && IsBlank(line[pos]);
        const bool last = next >= n;
        if (!(len >= 2 || blank || last)) {
            if (next >= probe) {
                probe = next * 2;
                if (MeasurePrefix(control, line, next) > control->Width)
                    return b > 0 ? b : CutInsideWord(control, line, next);
            }
            pos = next;
            continue;
        }
        const bool fits = MeasurePrefix(control, line, next) < control->Width;
        if (!fits)
            return b > 0 ? b : CutInsideWord(control, line, next);
        if (blank && line[pos] == '\n' && !last)
            return pos; // a paragraph end inside the line; the LF stays above
        if (blank)
            b = pos;
        else if (!last)
            b = next;
        pos = next;
    }
    return 0;
}

} // namespace

int TextCharStep(const std::string& text, size_t index)
{
    return CharStep(text.c_str(), text.size(), index);
}

void TextLines::SetText(const std::string& text, bool strip)
{
    clear();
    std::string copy;
    copy.reserve(text.size());
    for (char c : text)
        if (c != '\r')
            copy.push_back(c);
    size_t start = 0;
    for (size_t p = copy.find('\n'); p != std::string::npos; p = copy.find('\n', start)) {
        push_back(copy.substr(start, p - start + (strip ? 0 : 1)));
        start = p + 1;
    }
    if (start < copy.size())
        push_back(copy.substr(start));
}

void TextLines::GetText(std::string& out, bool separator) const
{
    out.clear();
    for (size_t i = 0; i < size(); ++i) {
        if (separator && i > 0)
            out.push_back('\n');
        out += (*this)[i];
    }
}

std::string TextLines::GetText() const
{
    std::string out;
    GetText(out, false);
    return out;
}

int TextLines::WrapLine(VisualComponent* control, int index)
{
    // The paragraph from line `index` is read as one text with a moving
    // start: each break cuts a line off the front, and the rest runs on into
    // the next line when that line continues the paragraph (it is appended
    // to the text, once). Nothing is copied again per break, so a long pasted
    // line costs time in proportion to its length.
    if (!control || index < 0 || size_t(index) >= size())
        return 0;
    const size_t first = size_t(index);
    std::string text = std::move((*this)[first]);
    size_t taken = first + 1; // lines [first, taken) are in `text`
    size_t start = 0;
    std::vector<std::string> pieces;
    for (;;) {
        const std::string_view rest(text.data() + start, text.size() - start);
        size_t b = FindBreak(control, rest);
        while (b < rest.size() && IsBlank(rest[b])) {
            if (rest[b++] == '\n')
                break;
        }
        if (b == 0 || b >= rest.size())
            break;
        pieces.emplace_back(rest.substr(0, b));
        start += b;
        if (taken < size() && text.back() != '\n')
            text += (*this)[taken++];
    }
    // The unbroken rest is the paragraph's last line (for now).
    pieces.emplace_back(text, start);
    const int handled = int(pieces.size()) - 1;
    const size_t replaced = taken - first;
    const size_t common = std::min(replaced, pieces.size());
    for (size_t k = 0; k < common; ++k)
        (*this)[first + k] = std::move(pieces[k]);
    if (pieces.size() > replaced)
        insert(begin() + std::ptrdiff_t(first + common),
               std::make_move_iterator(pieces.begin() + std::ptrdiff_t(common)), std::make_move_iterator(pieces.end()));
    else
        erase(begin() + std::ptrdiff_t(first + common), begin() + std::ptrdiff_t(taken));
    return handled;
}

int TextLines::WrapAll(VisualComponent* control)
{
    for (size_t i = 0; i < size();)
        i += size_t(WrapLine(control, int(i))) + 1;
    return int(size());
}

bool TextLines::LoadFromFile(const std::string& path, bool strip)
{
    std::string text;
    const bool ok = ReadTextFile(path, text);
    if (ok)
        SetText(text, strip);
    return ok;
}

bool TextLines::SaveToFile(const std::string& path, bool byteOrderMark) const
{
    IFileSystem* fs = GetFileSystem();
    FILE* file = fs->Open(path, "wb");
    if (!file)
        return false;
    WriteTextFile(file, GetText(), byteOrderMark);
    fs->Close(file);
    return true;
}

void TextLines::Read(FILE* file)
{
    uint8_t bytes[4] = { 0, 0, 0, 0 };
    int32_t count = 0;
    if (GetFileSystem()->Read(bytes, 1, 4, file) == 4)
        count = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
    clear();
    // Grown as strings arrive: a damaged count must not reserve gigabytes.
    for (int32_t i = 0; i < count; ++i) {
        std::string s;
        ReadCString(s, file);
        push_back(std::move(s));
    }
}

void TextLines::Write(FILE* file) const
{
    const uint32_t count = uint32_t(size());
    const uint8_t bytes[4] = { uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24) };
    GetFileSystem()->Write(bytes, 1, 4, file);
    for (const auto& s : *this)
        WriteCString(s, file);
}

void ReadCString(std::string& out, FILE* file)
{
    out.clear();
    IFileSystem* fs = GetFileSystem();
    char c = 0;
    while (fs->Read(&c, 1, 1, file) == 1 && c != 0)
        out.push_back(c);
}

void WriteCString(const std::string& text, FILE* file)
{
    GetFileSystem()->Write(text.c_str(), 1, text.size() + 1, file);
}

void TextLines::SetValue(const std::string& key, const std::string& value)
{
    const std::string prefix = key + "=";
    for (auto& line : *this) {
        if (StartsWith(line, prefix)) {
            line = prefix + value;
            return;
        }
    }
    push_back(prefix + value);
}

void TextLines::GetValue(std::string& out, const std::string& key) const
{
    out.clear();
    const std::string prefix = key + "=";
    for (const auto& line : *this) {
        if (StartsWith(line, prefix)) {
            out = line.substr(prefix.size());
            return;
        }
    }
}

void TextLines::GetValues(std::vector<std::string>& out, const std::string& key) const
{
    out.clear();
    const std::string prefix = key + "=";
    for (const auto& line : *this)
        if (StartsWith(line, prefix))
            out.push_back(line.substr(prefix.size()));
}

void TextLines::GetKeys(std::vector<std::string>& out) const
{
    out.clear();
    for (const auto& line : *this) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && eq > 0)
            out.push_back(line.substr(0, eq));
    }
}

void TextLines::GetSections(std::vector<std::string>& out) const
{
    out.clear();
    for (const auto& line : *this) {
        if (line.empty() || line[0] != '[' || line.find('=') != std::string::npos)
            continue;
        const size_t close = line.find(']');
        if (close != std::string::npos)
            out.push_back(line.substr(1, close - 1));
    }
}

void TextLines::GetSection(std::vector<std::string>& out, const std::string& name) const
{
    out.clear();
    const std::string header = "[" + name + "]";
    size_t i = 0;
    while (i < size() && !StartsWith((*this)[i], header))
        ++i;
    for (++i; i < size() && ((*this)[i].empty() || (*this)[i][0] != '['); ++i)
        out.push_back((*this)[i]);
}

void StripLineEnds(std::vector<std::string>& items)
{
    for (auto& item : items)
        while (!item.empty() && (item.back() == '\n' || item.back() == '\r'))
            item.pop_back();
}

std::vector<std::string> WithLineEnds(const std::vector<std::string>& items)
{
    std::vector<std::string> out = items;
    for (auto& item : out)
        if (item.empty() || item.back() != '\n')
            item.push_back('\n');
    return out;
}
