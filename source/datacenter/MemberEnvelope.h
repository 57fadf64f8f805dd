#pragma once

#include <string>
#include <vector>

// The steps of the member-service envelope under GameCenter's envelope
// operations, for them and for tests that check them piece by piece.
namespace envelope {

// Where the key, the IV and the checksum piece start in the request id's
// SHA-256 hex digits (0-63 each; pieces wrap round the 64 digits).
struct Cut {
    int key { 0 };
    int iv { 0 };
    int checksum { 0 };
};
// "key,iv,checksum"; false for anything else.
bool ParseCut(const std::string& text, Cut& cut);

struct Pieces {
    std::string key; // keyLength characters
    std::string iv; // 16 characters
    std::string checksum; // 32 characters
};
Pieces CutPieces(const std::string& txid, const Cut& cut, int keyLength);

// Backslash, quotation mark and solidus escaped, \b \f \n \r \t written as
// such, a zero byte as \u0000; every other byte (UTF-8 too) as it is.
void AppendEscaped(std::string& out, const std::string& value);
// A caller's JSON array as it stands, each zero byte written as \u0000.
void AppendRawArray(std::string& out, const std::string& value);
// Whether the whole value is one well-formed JSON array (blanks may follow
// it, none may lead): strict grammar, at most kMaxArrayDepth levels, string bytes below
// 0x20 refused but for the zero byte (AppendRawArray escapes it). Anything
// after the closing bracket, such as `[],"memberId":"other"`, refuses it.
constexpr int kMaxArrayDepth = 64;
bool IsWholeJsonArray(const std::string& value);
// The payload text of (name, value, "1"/"0") triples: compact JSON in field
// order with "checksum" last, the MD5 of the flagged raw values followed by
// the checksum piece. With quoteAll false a value that is one whole JSON
// array (IsWholeJsonArray) goes in unquoted; any other value is quoted, so
// no value can add members the checksum does not cover.
std::string PayloadJson(const std::vector<std::string>& fields, const std::string& checksumPiece, bool quoteAll);
// AES-CBC with PKCS #7 padding, URL-safe Base64 without "="; empty when the
// text is empty or the pieces are unusable.
std::string Encipher(const std::string& text, const Pieces& pieces);
// The other way: blanks and line breaks skipped, "=" padding allowed at the
// end, the padding checked. The text ends at its first zero byte. False for
// a payload outside the alphabet, not whole blocks, or with bad padding.
bool Decipher(const std::string& payload, const Pieces& pieces, std::string& text);

} // namespace envelope
