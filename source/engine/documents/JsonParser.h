#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/documents/NodeList.h"

class ChildCollector;
class DataNode;
class NodeName;

// Lenient JSON reader straight into a DataNode tree: object members become
// children named after the member, an array becomes one child per element
// (all with the member's name, appended where the member stands), scalars are
// kept as text in `value` (strings unescaped, numbers and true/false as
// written), and members whose value is null are dropped. Stray commas are
// skipped and, after a string, object or array, the separating comma may be
// missing; a bare value runs to the next comma or closing character.
//
// Server replies are untrusted: nesting deeper than DataNode::kMaxDepth fails
// the whole parse, the reader never scans the same text over and over, and a
// node limit (SetNodeLimit) keeps a short text of "[],[],..." from becoming
// gigabytes of tree.
//
// A parse opens a NodeArena: the child lists it makes are cut from slabs
// rather than taken from malloc one by one (see NodeArena for what that
// means for parts of the tree kept after the rest).
class JsonParser {
public:
    explicit JsonParser(DataNode& target);

    // Reads an object (or, when no "{" is found, a top-level array) from
    // `position` (0 when absent) into the target. True when the object had at
    // least one member, no bare value failed and its closing brace was found;
    // for a top-level array, whenever its "[" was found. When `position` is
    // given and an object was read, it is moved past the closing brace.
    bool Parse(const std::string& text, size_t* position = nullptr);
    // The same from a stream's current position; the stream is left after
    // what was read.
    bool ParseStream(std::istream& in);

    // Whether the last parse gave up on nesting deeper than DataNode::kMaxDepth.
    bool TooDeep() const;

    // At most `limit` nodes (members and elements at every level, each
    // counted once) per parse; 0, the default, for no limit. A text that would
    // make more fails at once and adds nothing to the target.
    void SetNodeLimit(size_t limit) { m_nodeLimit = limit; }
    // Whether the last parse stopped at the node limit.
    bool TooManyNodes() const { return m_tooManyNodes; }

    DataNode* target;
    // Closing character of the container being read: "," when constructed,
    // "}" inside an object, "]" inside an array. Skipping stops at it.
    char terminator { ',' };

private:
    struct Context;
    struct NameSlot;
    struct Cursor;
    JsonParser(DataNode& target, Context& context, int level);

    // The target's children are collected in a list of this parser's level
    // and moved into the target when the parser is done.
    NodeList& Collected();
    // The name of member `index` of an object at this parser's level: the
    // one the sibling before it had there when the text is the same, so rows
    // of one shape share their member names.
    NameSlot& MemberName(std::vector<NameSlot>& names, size_t index, std::string_view raw, bool escaped);
    NameSlot& NewMemberName(std::vector<NameSlot>& names, size_t index, std::string_view raw, bool escaped);
    // The member names of the objects at this parser's level.
    std::vector<NameSlot>& LevelNames();
    void MoveCollected();
    // Before appending to a full list that is long: room from an estimate of
    // what the rest of the text holds, for a list opened at `opened` and
    // appended to through `appender`.
    void MakeRoom(NodeList& list, NodeList::Appender& appender, size_t opened, size_t position);
    void GrowByEstimate(NodeList& list, size_t opened, size_t position);
    // Counts one node more against the limit; false (and the parse stopped)
    // when it would pass it.
    bool AdmitNode();
    // What a container's reader hands back: whether it read one, and where
    // it stopped (also left in the Context). Two registers: the position
    // goes on from there without a store and a load in between.
    struct Read {
        bool ok;
        size_t pos;
    };
    // Reads a nested object or array from `from` into `node` with a parser
    // of the next level.
    Read ParseNested(DataNode& node, bool array, size_t from);

    // The readers below keep the position in a Cursor of their own (a
    // register, where the shared one in the Context would be stored and
    // loaded again at every token) and hand it back to the Context around
    // every call that reads or moves it there. The containers start at
    // `from`.
    Read ParseObject(size_t from);
    // `elementName` null: the elements are unnamed.
    Read ParseArray(NameSlot* elementName, size_t from);
    // An array's elements from just past its opening bracket (at `opened`)
    // through its closing one, appended to `list` by `appender`: the loop
    // of ParseArray, also run in place for an object's member that is an
    // array (its elements are the object's children).
    void ReadElements(Cursor& at, NameSlot* elementName, NodeList& list, NodeList::Appender& appender, size_t opened);
    bool Expect(Cursor& at, char wanted);
    // The filler (white space, commas, multi-byte characters) from the
    // position, measured once per position.
    void ScanFiller(size_t pos);
    void MeasureFiller(size_t from);
    // The character Expect would meet, without moving; 0 at the end of the
    // text or at a malformed character.
    unsigned Peek(const Cursor& at);
    // Where a failed Expect leaves the position: on the terminator, at the
    // end, or where it was.
    size_t FailExpect(size_t pos);
    // The usual string, read in place: opened at the position and closed as
    // ReadString would close it, with whole characters and one-byte escapes
    // between (`escaped` set when it holds one). False (nothing moved) where
    // ReadString has to decide.
    bool ReadPlainString(Cursor& at, std::string_view& raw, bool& escaped);
    // From where the plain scan stopped inside a string on to its closing
    // quotation mark: its index, or npos where ReadString has to decide.
    size_t SkipToClosingQuote(size_t p, bool& escaped) const;
    // The usual bare value: from the position, with no space or backslash,
    // right up to a comma or the terminator. False (nothing moved) otherwise.
    bool ReadPlainBare(Cursor& at, std::string_view& token);
    // `escaped`: the raw text holds a backslash.
    bool ReadString(std::string_view& raw, bool& escaped);
    // `escaped`: the token holds a backslash.
    bool ReadBare(std::string_view& token, bool& escaped);
    // A value that is no container, told by `next` (what Peek saw): a string
    // (`quoted` set) or a bare token, in place where it can be. False when
    // neither could be read.
    bool ReadScalar(Cursor& at, unsigned next, std::string_view& raw, bool& escaped, bool& quoted);

    // Starts the parse over `context` at level 0; Finish moves what was read
    // into the target (nothing after a refusal) and reports the parse.
    void Begin(Context& context, ChildCollector& collector);
    bool Finish(bool ok);

    Context* m_context { nullptr };
    size_t m_nodeLimit { 0 };
    int m_level { 0 };
    bool m_tooDeep { false };
    bool m_tooManyNodes { false };
};

// JSON read from outside the program (server replies, feed bodies, texts
// kept from them, files) is capped by the shape its reader expects, so that
// a hostile text cannot grow a tree far past anything real: `rows` elements
// of its longest list, each making `cells` nodes (its members and nested
// values, the element itself not counted), with room for as many cells again
// (a service may add members) and kJsonNodeSlack nodes for what lies around
// the list.
constexpr size_t kJsonNodeSlack = 4096;
constexpr size_t JsonNodeCap(size_t rows, size_t cells) { return rows * (2 * cells + 1) + kJsonNodeSlack; }

// Reads `text` into `root` as JsonParser::Parse does, with at most `cap`
// nodes. A text over its cap is refused whole: false, nothing added to
// `root`, and one line on stderr that names the cap.
bool ParseCappedJson(const std::string& text, DataNode& root, size_t cap);

// Backslash escapes to text; runs of \uXXXX are joined as UTF-16 (surrogate
// pairs into one code point). Unknown escapes and runs that do not decode stay
// as written.
std::string JsonUnescape(std::string_view text);
// The same, appended to `out`.
void AppendJsonUnescaped(std::string& out, std::string_view text);
