/*
 * Turns the display texts of the written summary into topic data: titles with their tip marks,
 * rule codes and the id of the topic list that suits a stock. The parsers write into a topic the
 * caller owns and expect a fresh one, because they leave the tip fields alone when a text has no
 * mark. Rules fill the topic's parallel output lists later, and RowCount tells how far those can
 * be read together.
 */
#include "screens/quomira/SummaryTopic.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextEncoding.h"
#include "engine/text/TextParse.h"
#include "graphics/html/HTMLDocument.h"

#include <algorithm>

namespace {

constexpr int32_t kIndustryWordText = 7901;
constexpr int32_t kIndustryTopicsText = 7902;
constexpr int32_t kClassWordText = 7903;
constexpr int32_t kClassTopicsText = 7904;
constexpr int32_t kDefaultTopicsText = 8000;
constexpr size_t kLineMarkLength = 6;  // "s" + line + four-digit id
constexpr size_t kTitleMarkLength = 5; // "i" + four-digit id
constexpr size_t kTipIdLength = 4;

int32_t ReadIntAt(const std::string& text, size_t from, size_t length)
{
    int32_t value = 0;
    ParseIntPrefix(text.substr(from, length), value);
    return value;
}

} // namespace

SummaryTopic::SummaryTopic() = default;
// Defined here, where HTMLDocument is a complete type: the header only declares it, and the
// document pointers need the full type to delete what they own.
SummaryTopic::~SummaryTopic() = default;

size_t SummaryTopic::RowCount() const
{
    return std::min({ valueTexts.size(), sentences.size(), grades.size(), marks.size(), documents.size() });
}

namespace quomira {

void ParseStateTitle(const std::string& text, SummaryTopic& topic)
{
    topic.title = text;
    if (text.empty() || Utf8CharLengthAt(text, 0) != 1)
        return;
    if (text[0] == 's' && text.size() >= kLineMarkLength) {
        topic.lineTipLine = ReadIntAt(text, 1, 1);
        topic.lineTipId = ReadIntAt(text, 2, kTipIdLength);
        topic.title = text.substr(kLineMarkLength);
    } else if (text[0] == 'i' && text.size() >= kTitleMarkLength) {
        // "i0123Growth" gives title tip 123 and the title "Growth".
        topic.titleTipId = ReadIntAt(text, 1, kTipIdLength);
        topic.title = text.substr(kTitleMarkLength);
    }
}

void ParseTipTitle(const std::string& text, SummaryTopic& topic)
{
    if (text.size() < kTitleMarkLength) {
        topic.title = text;
        return;
    }
    topic.titleTipId = ReadIntAt(text, 1, kTipIdLength);
    topic.title = text.substr(kTitleMarkLength);
}

std::vector<std::string> SplitTipCodes(const std::string& text)
{
    std::vector<std::string> codes = StringSplitter(text, ',').Pieces();
    for (std::string& code : codes) {
        // "12Yield(%)" becomes "12Yield", a line break and "(%)". Codes without a bracket stay as
        // they are.
        const size_t open = code.find('(');
        if (open != std::string::npos)
            code.insert(open, "\n");
    }
    return codes;
}

int32_t StateListTextId(bool inTable, const std::string& industry, const std::string& classification)
{
    if (!inTable)
        return kDefaultTopicsText;
    const std::string industryWord = GetText(kIndustryWordText);
    int32_t id = industryWord.empty() || industry.find(industryWord) != std::string::npos ? kIndustryTopicsText
                                                                                           : kDefaultTopicsText;
    // Tested last, so a classification match overrides an industry match. An empty keyword matches
    // every stock in the table.
    const std::string classWord = GetText(kClassWordText);
    if (classWord.empty() || classification.find(classWord) != std::string::npos)
        id = kClassTopicsText;
    return id;
}

} // namespace quomira
