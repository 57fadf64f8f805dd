#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

class DataNode;

// Writes a node as JSON. Every scalar is written as a string. Children that
// share a name become an array; a lone child is an array only when it carries
// a comment (the array marker: a comment with an empty leaf value writes an
// empty array). Without pretty printing (the default) there is no white space.
void JsonWrite(const DataNode& node, std::ostream& out, int indent);
void AppendJson(const DataNode& node, std::string& out, int indent);

// Builders for a tree to be written as JSON: a child that is always written as
// an array element (it carries the array marker, so a lone one, or one left
// empty, still travels as an array), and a text leaf.
DataNode& AddJsonArrayElement(DataNode& parent, const char* name);
void AddJsonText(DataNode& parent, const char* name, const std::string& value);

// Pretty printing (CR LF and indentation) for every later JsonWrite.
void SetJsonPrettyPrint(bool pretty);

// Backslash, quotation mark, solidus and \b \f \n \r \t to escapes; nothing else.
std::string JsonEscape(std::string_view text);
