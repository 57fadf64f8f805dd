#pragma once

#include "engine/documents/DataNode.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The members of one JSON object of a feed body, as the texts the JSON
// reader (engine/documents/JsonParser.h) would give its children: strings
// unescaped, numbers and true/false as written, null members dropped, every
// member in order (a name found twice gives its first).
//
// Quote messages arrive by the hundred thousand a second, nearly all of them
// one flat object in the compact form the services write. ReadFlat reads
// exactly that form in one pass into storage the object keeps from message to
// message; anything else (spaces, nesting, stray or missing commas, names
// with escapes, bytes of multi-byte characters, ...) it leaves to the JSON
// reader, whose node tree TakeChildren turns into the same members. So both
// ways give the same texts for every body.
class FeedMembers {
public:
    // True, with the members read, when `text` is one object of at least
    // one and at most kMaxFlatMembers members of the compact form: "{", then
    // "name":value pairs separated by single commas, each value a string or a
    // bare token of letters, digits, "+", "-" and ".", then "}" and the end
    // of the text. False otherwise (the members are then empty): nothing is
    // refused here, the caller reads the text with the JSON reader.
    bool ReadFlat(std::string_view text);
    // True, with the members of the body's content read, when the body is
    // the envelope {"content":"..."} alone and its content text, as it stands
    // escaped in the envelope, is of the compact form with no escapes but its
    // quotation marks (\"): the members are then read in place, without the
    // content being unescaped first. False otherwise (the members are empty).
    bool ReadContentOf(std::string_view body);
    // The direct children of `node` (their names and values), which must
    // outlive the members.
    void TakeChildren(const DataNode& node);
    void Clear();

    // The value of the first member named `name`, or null.
    const std::string_view* Find(std::string_view name) const;
    // Stores the value of `name` into `field` when the member is present.
    bool Take(std::string_view name, std::string& field) const;

    struct Member {
        std::string_view name;
        std::string_view value;
    };
    const std::vector<Member>& All() const { return m_members; }

    // A flat record of a feed has a dozen members at most; more are left to
    // the JSON reader and its node cap.
    static constexpr size_t kMaxFlatMembers = 64;

private:
    template<bool kInString>
    bool ReadObject(std::string_view text);

    std::vector<Member> m_members;
    // Unescaped string values; reserved to the text's length before a read
    // so that views into it stay valid.
    std::string m_unescaped;
};

// One JSON object text of a message read into members: the compact flat form
// into storage kept per thread from message to message, anything else with
// the JSON reader into a tree of the reader's own. A body's envelope and its
// content have a slot each, so both can be read at once; one reader of a slot
// at a time on a thread, and its members are valid while it lives.
class FeedMemberReader {
public:
    enum Slot { kEnvelope, kRecord };
    explicit FeedMemberReader(Slot slot);
    FeedMemberReader(const FeedMemberReader&) = delete;
    FeedMemberReader& operator=(const FeedMemberReader&) = delete;

    // False when the text does not parse, or would make more than `cap`
    // nodes (engine/documents/JsonParser.h: ParseCappedJson).
    bool Read(const std::string& text, size_t cap);
    // FeedMembers::ReadContentOf: false leaves the body to Read and its
    // content to a second reader.
    bool ReadContentOf(std::string_view body) { return m_members.ReadContentOf(body); }
    const FeedMembers& Members() const { return m_members; }

private:
    FeedMembers& m_members;
    DataNode m_tree;
};
