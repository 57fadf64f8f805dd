#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Subscription ids are "sub-" and a symbol, destination or number.
constexpr const char* kSubscriptionPrefix = "sub-";
constexpr size_t kSubscriptionPrefixLength = 4;

class DataNode;
class FeedMembers;

// One best-level entry of a depth text.
struct DepthLevel {
    float price { 0 };
    float volume { 0 };
};

// Reads a depth text ("price,volume,price,volume,...", best level first) into
// pairs; an unpaired last number is ignored. The list is emptied first.
void ReadDepthLevels(const std::string& depth, std::vector<DepthLevel>& out);

// The base of every realtime record: what a feed delivered for one subscribed
// symbol or topic, kept as the texts it arrived in. Records have no lock of
// their own; their owners (the feed clients, the quote store) guard the maps
// that hold them, and fills and reads happen on the main thread.
//
// The four quote texts (bullBearRefPx, match, dayHighLow, exchange) live here
// so that the quote getters serve every record that carries a quote
// (SubscribedStock, SubscribedFuture, LumenfallStock); the other records
// leave them empty and the getters then return false.
class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    virtual ~Subscription() = default;

    // True while the record holds none of its principal data.
    virtual bool IsEmpty() const = 0;
    virtual void Reset();
    virtual void ClearText();
    // A STOMP MESSAGE body: a JSON object whose "content" text is handed to
    // ParseContent. False when the body or the content does not parse (the
    // record is then as it was, and the body is counted as refused); a body
    // without content changes nothing and is true.
    virtual bool OnMessage(const std::string& body);
    virtual bool IsTextEmpty() const { return m_text.empty(); }
    // Decodes text (Base64 of a gzip or zlib stream of a JSON array of string
    // arrays) into one row text per inner array and empties text. False, with
    // rows and text untouched, when text is empty, or does not decode or
    // inflate completely within kRowListInflateLimit (the caller counts the
    // refusal).
    virtual bool SetList(std::vector<std::string>& rows);
    virtual bool ParseContent(const std::string& content) = 0;
    // A record whose content is one flat object may take it as its members,
    // read in place in the body where the body allows (FeedMembers::
    // ReadContentOf), else from the text ParseContent is given: the same
    // members either way. The default reads the text only.
    virtual bool ReadsMembers() const { return false; }
    virtual void ParseMembers(const FeedMembers&) { }

    void SetName(const std::string& name) { m_name = name; }
    const std::string& Name() const { return m_name; }
    // A history body handed over by the owner, processed later.
    void SetText(std::string text) { m_text = std::move(text); }
    const std::string& Text() const { return m_text; }
    const std::vector<std::string>& Pending() const { return m_pending; }
    int32_t Kind() const { return m_kind; }
    bool LastParseResult() const { return m_lastParseResult; }

    const std::string& BullBearRefPx() const { return m_bullBearRefPx; }
    const std::string& Match() const { return m_match; }
    const std::string& DayHighLow() const { return m_dayHighLow; }
    const std::string& Exchange() const { return m_exchange; }

    // The quote getters: false, outputs untouched, when the text is empty or
    // holds too few numbers or fields.
    bool GetBullBearRefPx(double& first, double& second, double& third) const;
    // The time output is field 4 as received (fourteen digits).
    bool GetMatch(double& price, int32_t& volume, int32_t& totalVolume, double& value3, std::string& time,
                  double& bid, double& ask) const;
    bool GetDayHighLow(double& high, double& low) const;

protected:
    // Parses a whole JSON text into `root` with at most `cap` nodes; false
    // when it does not parse or would pass the cap. By default the cap of
    // one record's content.
    static bool ParseJson(const std::string& text, DataNode& root, size_t cap = RecordCap());
    // The caps of a message body and of one record's content.
    static size_t EnvelopeCap();
    static size_t RecordCap();
    // Reads a message body's envelope: false when it does not parse (counted
    // as a refused body); else `content` is its content text, or null when it has
    // none or an empty one. The text is kept per thread until the next body.
    static bool ReadEnvelope(const std::string& body, const std::string*& content);
    // OnMessage past the members read in place: the envelope read, then its
    // content handed to ParseContent.
    bool OnEnvelope(const std::string& body);
    // Stores the value of `key` into `field` when the key is present.
    static bool TakeText(DataNode& node, const char* key, std::string& field);
    // Replaces `rows` with the rows of a waiting history text (one that does
    // not decode is counted and leaves `rows` as they were), then hands over
    // the rows that arrived meanwhile, emptying the pending list.
    std::vector<std::string> ReloadRows(std::vector<std::string>& rows);

    // What every quote reads and writes first, together, and the rest
    // after it: a market's records do not stay in the cache between two
    // quotes of one symbol, and every line a quote touches is a wait.
    int32_t m_kind { -1 };
    bool m_lastParseResult { false };
    std::string m_name;
    std::string m_bullBearRefPx;
    std::string m_match;
    std::string m_dayHighLow;
    std::string m_exchange;

    std::string m_text;
    std::vector<std::string> m_pending;
};
