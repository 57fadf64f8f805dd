#pragma once

#include <cstdio>
#include <string>

// Whole text files through the current file system: the byte-order marks and
// UTF-16LE conversion of the text encodings applied to a file's bytes.

// Reads the whole of an open file into `out` as UTF-8: a UTF-8 mark is
// skipped, UTF-16LE is converted, other text is kept up to its first malformed
// sequence; every branch but UTF-16 ends the text at its first zero byte.
// True when `out` is not empty or the file (less its mark) is empty. When a
// UTF-16 file fails to decode, `out` is left as it was. The file stays open.
bool ReadTextFile(FILE* file, std::string& out);
// The same for a file opened by path through the current file system and
// closed again. False when it cannot be opened (errno tells why).
bool ReadTextFile(const std::string& path, std::string& out);

// Writes `text` to an open file. With the mark: EF BB BF and the bytes as they
// are. Without: nothing at all when the text is malformed UTF-8, else the
// text. True when the text was well formed (or marked) and fully written.
bool WriteTextFile(FILE* file, const std::string& text, bool byteOrderMark);
