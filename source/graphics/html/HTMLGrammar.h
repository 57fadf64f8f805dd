#pragma once

#include <cstdint>
#include <string>

// The value grammar of the markup subset. Everything here is forgiving:
// malformed input gives "not found" or "no value", never an error.

// Whether the tag text (between the angle brackets) names the element.
// `end` is set when the text starts with '/'. The name runs to the first
// NUL, line feed, carriage return or blank and is compared lower-cased.
bool HTMLTagIs(const std::string& tag, const std::string& name, bool& end);
bool HTMLTagIs(const std::string& tag, const std::string& name);

// The value of name=value in a tag text; empty when absent. Names match
// case-blind and only as whole words (color does not match in bgcolor);
// values keep their case; a double-quoted value runs to the next quote.
std::string HTMLGetAttribute(const std::string& tag, const std::string& name);

// The value of name:value in a style text, up to the next ';', leading
// blanks skipped.
std::string HTMLGetStyleValue(const std::string& style, const std::string& name);

// "#hex" or one of the colour names, red and blue swapped into the packed
// form (0x00BBGGRR); -1 for no colour.
int32_t HTMLParseColor(const std::string& text);

// A leading integer: "pt" as is, "px" times 12/16, 1 to 6 as HTML sizes,
// anything else as is; 0 without a number.
int32_t HTMLParseFontSize(const std::string& text);

// The leading integer of a text as "%d" reads it (blanks and a sign
// allowed), saturated to int32; 0 when there is none.
int32_t HTMLParseInt(const std::string& text);
bool HTMLParseInt(const std::string& text, int32_t& value);

// The character of one of the five named entities (quot, lt, gt, nbsp,
// amp); empty for any other name.
std::string HTMLEntityText(const std::string& name);
// A no-break space (&nbsp;) keeps a label with its figure on one line; it is
// measured and drawn as the blank it stands for.
constexpr const char* kNoBreakSpace = "\xC2\xA0";
std::string HTMLShownText(const std::string& text);

// The marker type (0 to 8) of a list-style-type value; unknown values give
// 0 for ordered and 3 for unordered lists.
int32_t HTMLListMarkerType(const std::string& listStyleType, bool ordered);
// The marker text after the two leading blanks for a type and counter.
std::string HTMLListMarker(int32_t type, int32_t counter);
// Standard Roman numerals for 1 to 100; empty outside.
std::string HTMLRomanNumeral(int32_t value, bool upper);

// Escapes text for putting between tags or into a double-quoted attribute
// value: & < > " become entities the parser understands, and tab, line
// feed and carriage return (which the parser drops) become blanks. Every
// server text or name that goes into markup passes through here.
std::string HtmlEscape(const std::string& text);
// Escapes text for a double-quoted attribute value (href, src, value). The
// attribute grammar reads values literally and has no escapes, so only what
// would end the value or the tag changes: a double quote becomes "&quot;"
// (as literal text) and tab, line feed, carriage return and NUL as above.
std::string HtmlEscapeAttribute(const std::string& text);
