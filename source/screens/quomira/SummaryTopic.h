#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HTMLDocument;

// One topic of the written summary: a title with its tip marks, the rule
// codes (two digits, then the label a line shows) and one output row per
// evaluated rule in five parallel lists. Owned by its screen; main thread.
struct SummaryTopic {
    SummaryTopic();
    ~SummaryTopic();
    SummaryTopic(const SummaryTopic&) = delete;
    SummaryTopic& operator=(const SummaryTopic&) = delete;

    int32_t top { 0 };
    int32_t height { 0 };
    std::string title;
    int32_t titleTipId { 0 };
    int32_t lineTipId { 0 };
    int32_t lineTipLine { 0 };
    std::vector<std::string> ruleCodes;
    std::vector<std::string> valueTexts;
    std::vector<std::string> sentences;
    std::vector<std::string> grades;
    std::vector<std::unique_ptr<HTMLDocument>> documents; // null as rules append them
    std::vector<std::string> marks;

    // The number of complete output rows (the shortest of the lists).
    size_t RowCount() const;
};

namespace quomira {

// A state topic's title text with its optional mark read into `topic`:
// "s" + line digit + four-digit tip id, or "i" + four-digit tip id, each
// followed by the title. Only a one-byte first character can be a mark; a
// text shorter than its mark is the title whole, with no mark.
void ParseStateTitle(const std::string& text, SummaryTopic& topic);
// A tip topic's text: character 0 any, 1 to 4 the tip id, the title from 5.
// A text shorter than that is the title whole.
void ParseTipTitle(const std::string& text, SummaryTopic& topic);
// Tip rule codes with "\n" before the first "(" of each.
std::vector<std::string> SplitTipCodes(const std::string& text);

// The text id of the state topic list for a stock: 8000, or 7902 / 7904 by
// the stock table's industry and classification; `inTable` false: 8000.
int32_t StateListTextId(bool inTable, const std::string& industry, const std::string& classification);

} // namespace quomira
