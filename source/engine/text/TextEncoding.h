#pragma once

#include <cstddef>
#include <string>

// All text in the program is UTF-8 in byte strings. These convert to and from
// code points (one unit per code point, no surrogate pairing) and UTF-16
// (machine order, surrogate pairs), measure displayed characters, and read and
// write whole text files through the current file system.

// Decodes `text` up to its stored length into `out` (emptied first). False at
// the first malformed sequence; `out` keeps the code points before it.
// Overlong forms and encoded surrogates are accepted as they decode.
bool DecodeUtf8(const std::string& text, std::u32string& out);
std::u32string CodePointsFromUtf8(const std::string& text);
// How many of the `size` bytes DecodeUtf8 decodes: all of them, or those
// before the first malformed sequence. `overlong`, when given, tells whether
// a sequence among them is longer than its code point's shortest form, so
// that encoding the decoded code points again would not give these bytes.
size_t Utf8DecodedPrefixLength(const char* bytes, size_t size, bool* overlong = nullptr);

// Strict check of `size` bytes (zero bytes allowed): true only for
// shortest-form sequences of code points up to U+10FFFF without surrogates.
bool IsWellFormedUtf8(const char* bytes, size_t size);

// Encodes into `out` (emptied first). Code point 0 adds nothing.
void EncodeUtf8(const std::u32string& codePoints, std::string& out);
std::string Utf8FromCodePoints(const std::u32string& codePoints);

// Byte length of the displayed character starting at `text`: one UTF-8
// sequence plus a skin-tone modifier or variation selector, and whatever is
// joined to it by ZERO WIDTH JOINERs. 0 when the text there is malformed.
// `text` must be zero-terminated; the measurement never runs past the zero.
int Utf8CharLength(const char* text);
// Utf8CharLength, but the measure stops once it has gone past `limit` bytes
// (the result is then some length above `limit`): whether the character is
// exactly n bytes long takes a look past its n bytes, however many
// characters joiners tie on after them.
int Utf8CharLengthPast(const char* text, int limit);

// Utf8CharLength at byte `index` of zero-terminated `text`; 0 at or past its
// end (its first zero byte). All code steps through text with this.
int Utf8CharLengthAt(const char* text, size_t index);
int Utf8CharLengthAt(const std::string& text, size_t index);

// Decodes `lengthBytes` bytes of UTF-16 units (an odd last byte is ignored)
// into `out` (emptied first). A high surrogate without its partner passes
// through as its own value; a low surrogate where a character starts stops
// decoding with false, `out` keeping what was decoded.
bool DecodeUtf16(const char16_t* units, size_t lengthBytes, std::u32string& out);

// UTF-16 units of the code points; c_str() gives the zero-terminated array.
std::u16string EncodeUtf16(const std::u32string& codePoints);

// 2 when the first unit is below D800; otherwise 4 when the second unit is
// DC00 or above, else 0. `units` must hold a second unit (or a terminator).
int Utf16CharLength(const char16_t* units);

// Length of a byte-order mark at the start of `size` bytes of a file:
// 3 for EF BB BF, 2 for FF FE (UTF-16 little-endian), else 0.
int Utf8BomLength(const void* bytes, size_t size);
int Utf16BomLength(const void* bytes, size_t size);
