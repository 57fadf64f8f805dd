#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class VisualComponent;

// Byte length of the displayed character at `index` of `text` (see
// Utf8CharLength), never less than 1 inside the text, so a malformed byte or
// an embedded zero is stepped over as one byte; 0 at or past the end.
// Unlike Utf8CharLengthAt this does not rescan the text before `index`.
int TextCharStep(const std::string& text, size_t index);

// The lines behind every multi-line text of the toolkit (UTF-8, index 0
// first). In keep mode a line that ends a paragraph ends with LF and a line
// made by wrapping does not, so joining with no separator and splitting again
// undoes all wrapping.
class TextLines : public std::vector<std::string> {
public:
    using std::vector<std::string>::vector;
    TextLines() = default;
    TextLines(const std::vector<std::string>& lines) : std::vector<std::string>(lines) { }

    // Replaces the lines by the lines of `text`; CRs are dropped. `strip`:
    // lines hold no LF; otherwise each keeps the LF that ended it.
    void SetText(const std::string& text, bool strip);
    // The lines in order; `separator` puts one LF between neighbours.
    void GetText(std::string& out, bool separator) const;
    std::string GetText() const;

    // Word-wraps line `index` to the control's Width, measuring with its
    // canvas. The number of following lines that now belong to the line's
    // paragraph and were wrapped already. `index` must be inside the list.
    int WrapLine(VisualComponent* control, int index);
    // Wraps every line; the number of lines afterwards.
    int WrapAll(VisualComponent* control);

    // Through the current file system. Load leaves the lines as they were
    // when the file cannot be opened or read.
    bool LoadFromFile(const std::string& path, bool strip);
    bool SaveToFile(const std::string& path, bool byteOrderMark) const;

    // Binary string list: a signed 32-bit little-endian count, then each
    // string followed by a NUL. A failed or negative count reads as 0.
    void Read(FILE* file);
    void Write(FILE* file) const;

    // key=value lines (case-sensitive, untrimmed) and [section] lines.
    void SetValue(const std::string& key, const std::string& value);
    void GetValue(std::string& out, const std::string& key) const;
    void GetValues(std::vector<std::string>& out, const std::string& key) const;
    void GetKeys(std::vector<std::string>& out) const;
    void GetSections(std::vector<std::string>& out) const;
    void GetSection(std::vector<std::string>& out, const std::string& name) const;
};

// Reads bytes up to a NUL or the end of the file (the NUL is not kept).
void ReadCString(std::string& out, FILE* file);
// Writes the bytes and a terminating NUL in one write.
void WriteCString(const std::string& text, FILE* file);

// Layout string lists keep each item's LF in their text form; single-line
// items (list cells, menu entries) drop it.
void StripLineEnds(std::vector<std::string>& items);
