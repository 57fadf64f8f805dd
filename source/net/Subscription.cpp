#include "net/Subscription.h"

#include "engine/codecs/Base64.h"
#include "engine/codecs/Gzip.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "net/FeedFields.h"
#include "net/FeedMembers.h"

void ReadDepthLevels(const std::string& depth, std::vector<DepthLevel>& out)
{
    out.clear();
    std::vector<float> numbers;
    SplitToFloats(depth, numbers);
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
        out.push_back(DepthLevel { numbers[i], numbers[i + 1] });
}

void Subscription::Reset() { m_text.clear(); }

void Subscription::ClearText() { m_text.clear(); }

bool Subscription::ParseJson(const std::string& text, DataNode& root, size_t cap)
{
    return ParseCappedJson(text, root, cap);
}

size_t Subscription::EnvelopeCap() { return JsonNodeCap(1, kFeedEnvelopeCells); }

size_t Subscription::RecordCap() { return JsonNodeCap(1, kFeedRecordCells); }

bool Subscription::TakeText(DataNode& node, const char* key, std::string& field)
{
    DataNode* child = node.FindChild(key);
    if (!child)
        return false;
    field = child->value;
    return true;
}

bool Subscription::ReadEnvelope(const std::string& body, const std::string*& content)
{
    content = nullptr;
    FeedMemberReader envelope(FeedMemberReader::kEnvelope);
    if (!envelope.Read(body, EnvelopeCap())) {
        CountRejectedFeedBody();
        return false;
    }
    const std::string_view* value = envelope.Members().Find("content");
    if (!value || value->empty())
        return true;
    // A quote's content is a few hundred bytes: the text keeps its room for
    // the next one, but not the room a long history left.
    thread_local std::string text;
    constexpr size_t kKeptRoom = 64 * 1024;
    if (text.capacity() > kKeptRoom && value->size() <= kKeptRoom)
        std::string().swap(text);
    text.assign(value->data(), value->size());
    content = &text;
    return true;
}

bool Subscription::OnMessage(const std::string& body)
{
    if (ReadsMembers()) {
        FeedMemberReader direct(FeedMemberReader::kRecord);
        if (direct.ReadContentOf(body)) {
            ParseMembers(direct.Members());
            m_lastParseResult = true;
            return true;
        }
    }
    return OnEnvelope(body);
}

bool Subscription::OnEnvelope(const std::string& body)
{
    const std::string* content = nullptr;
    if (!ReadEnvelope(body, content))
        return false;
    if (!content)
        return true;
    m_lastParseResult = ParseContent(*content);
    if (!m_lastParseResult)
        CountRejectedFeedBody();
    return m_lastParseResult;
}

bool Subscription::SetList(std::vector<std::string>& rows)
{
    if (m_text.empty())
        return false;
    std::string packed = Base64Decode(m_text);
    std::vector<uint8_t> inflated;
    // A stream that does not inflate to its end (corrupt, truncated, or a bomb
    // over the cap) is refused whole: a partial row list is worse than the
    // rows the record already has.
    if (packed.empty()
        || !GzipInflate(packed.data(), static_cast<uint32_t>(packed.size()), inflated, kRowListInflateLimit)
        || inflated.empty())
        return false;
    std::string_view list(reinterpret_cast<const char*>(inflated.data()), inflated.size());
    // "[[...],[...]]": the pieces between the two outer brackets, cut at "],[".
    rows.clear();
    if (list.size() < 4) {
        m_text.clear();
        return true;
    }
    std::string_view inner = list.substr(2, list.size() - 4);
    size_t start = 0;
    while (true) {
        size_t cut = inner.find("],[", start);
        std::string_view piece = inner.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start);
        std::string row;
        row.reserve(piece.size());
        for (char c : piece) {
            if (c != '"')
                row.push_back(c);
        }
        rows.push_back(std::move(row));
        if (cut == std::string_view::npos)
            break;
        start = cut + 3;
    }
    m_text.clear();
    return true;
}

bool Subscription::GetBullBearRefPx(double& first, double& second, double& third) const
{
    std::vector<float> numbers;
    SplitToFloats(m_bullBearRefPx, numbers);
    if (numbers.size() < 3)
        return false;
    first = numbers[0];
    second = numbers[1];
    third = numbers[2];
    return true;
}

bool Subscription::GetMatch(double& price, int32_t& volume, int32_t& totalVolume, double& value3, std::string& time,
                            double& bid, double& ask) const
{
    std::vector<std::string_view> fields;
    SplitFeedFields(m_match, fields);
    if (fields.size() < 7)
        return false;
    price = FeedDouble(fields[0]);
    volume = FeedInt(fields[1]);
    totalVolume = FeedInt(fields[2]);
    value3 = FeedDouble(fields[3]);
    time.assign(fields[4]);
    bid = FeedDouble(fields[5]);
    ask = FeedDouble(fields[6]);
    return true;
}

bool Subscription::GetDayHighLow(double& high, double& low) const
{
    std::vector<float> numbers;
    SplitToFloats(m_dayHighLow, numbers);
    if (numbers.size() < 2)
        return false;
    high = numbers[0];
    low = numbers[1];
    return true;
}

std::vector<std::string> Subscription::ReloadRows(std::vector<std::string>& rows)
{
    if (!m_text.empty()) {
        std::vector<std::string> decoded;
        if (SetList(decoded))
            rows = std::move(decoded);
        else
            CountRejectedFeedBody();
    }
    std::vector<std::string> pending;
    pending.swap(m_pending);
    return pending;
}
