/*
 * Turns K-bar JSON of several shapes into KBarRecords appended to m_bars. ParseContent brings a
 * bare array into the "kbars" form, then walks the root's children and passes each bar node to
 * ParseBar. Array elements appear as sibling nodes that carry the array's name, which is why the
 * loops compare names instead of looking for an array.
 */
#include "net/LumenfallKBars.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "net/FeedFields.h"

namespace {

// An absent key leaves the field as it was, so a fresh record keeps its 0.
void TakeDouble(DataNode& node, const char* key, double& field)
{
    if (DataNode* child = node.FindChild(key))
        field = FeedDouble(child->value);
}

void TakeInt(DataNode& node, const char* key, int32_t& field)
{
    if (DataNode* child = node.FindChild(key))
        field = FeedInt(child->value);
}

} // namespace

void LumenfallKBars::ParseBar(DataNode& node, KBarRecord& bar)
{
    TakeText(node, "date", bar.date);
    TakeText(node, "hhmm", bar.hhmm);
    // "%04d%02d%02d" and "%02d%02d": fields that do not scan stay 0.
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    FeedScanner date(bar.date);
    // Each part is scanned only if the one before it succeeded. "20240315" with "0905" gives 2024,
    // 3, 15, 9 and 5, which become the bar's time.
    if (date.Int(year, 4) && date.Int(month, 2))
        date.Int(day, 2);
    FeedScanner hhmm(bar.hhmm);
    if (hhmm.Int(hour, 2))
        hhmm.Int(minute, 2);
    bar.time = TaiwanEpochSeconds(year, month, day, hour, minute, 0);
    TakeDouble(node, "open", bar.open);
    TakeDouble(node, "high", bar.high);
    TakeDouble(node, "low", bar.low);
    TakeDouble(node, "close", bar.close);
    TakeInt(node, "volume", bar.volume);
    TakeDouble(node, "avgPrice", bar.avgPrice);
    TakeDouble(node, "price", bar.price);
    TakeInt(node, "mainForce", bar.mainForce);
    TakeInt(node, "foreign", bar.foreign);
    TakeInt(node, "investment", bar.investment);
    TakeInt(node, "selfEmploy", bar.selfEmploy);
    TakeInt(node, "selfHedge", bar.selfHedge);
    TakeInt(node, "equivalent", bar.equivalent);
}

bool LumenfallKBars::ParseContent(const std::string& content)
{
    if (content.empty())
        return false;
    DataNode root;
    const size_t cap = JsonNodeCap(kFeedBars, kFeedBarCells);
    // "[A,B]" becomes {"kbars":[A,B]}, so the root gets two children named "kbars".
    bool parsed =
        content[0] == '[' ? ParseJson("{\"kbars\":" + content + "}", root, cap) : ParseJson(content, root, cap);
    if (!parsed) {
        // The body is counted as refused and the bars already held stay.
        CountRejectedFeedBody();
        return true;
    }
    for (DataNode& child : root.children) {
        // The minute-history replies reach the store as their plain body,
        // {"data":[...]}: its elements are the bars.
        if (child.name == "data") {
            KBarRecord bar;
            ParseBar(child, bar);
            m_bars.push_back(std::move(bar));
            continue;
        }
        if (child.name != "kbars")
            continue;
        // A data-center reply handed on to the feed comes as its whole body,
        // {"kbars":{"data":[...]}}: its bars are the elements of "data".
        if (child.FindChild("data")) {
            // Here the "kbars" node is a wrapper and not a bar, so it must not reach ParseBar
            // itself.
            for (DataNode& element : child.children)
                if (element.name == "data") {
                    KBarRecord bar;
                    ParseBar(element, bar);
                    m_bars.push_back(std::move(bar));
                }
            continue;
        }
        KBarRecord bar;
        ParseBar(child, bar);
        m_bars.push_back(std::move(bar));
    }
    return true;
}
