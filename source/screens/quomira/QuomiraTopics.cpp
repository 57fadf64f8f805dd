// The Quomira summary's topics: building them from the display texts, laying
// them out, stamping them into their panels and answering clicks on tips.
#include "screens/quomira/AnalyseQMInductionUI.h"

#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/IntSplitter.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace {

// This text holds the number of tip topics. Their texts follow in pairs from 8051, title first and
// rule codes second: topic 0 uses 8051 and 8052, topic 1 uses 8053 and 8054.
constexpr int32_t kTopicTipCountText = 8050;
constexpr int32_t kTopicFirstTipText = 8051;
constexpr int32_t kTopicUpSuffixText = 1;
constexpr int32_t kTopicDownSuffixText = 2;
constexpr int32_t kTopicShowWarning = 15;
constexpr int32_t kTopicCodeLabelStart = 2; // a code's label follows its two digits
// An output field holding this text means that there is nothing to show. The painters compare
// against it and draw nothing for that field.
const char* const kTopicNoValue = "-";
const VCColor kTopicWhite { 1, 1, 1, 1 };
const VCColor kTopicRise { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const VCColor kTopicFall { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };

void TopicCaption(VCLabel* label, const std::string& text)
{
    if (!label)
        return;
    label->Caption = text;
    label->Update();
}

// A code of two characters or fewer has no label and gives an empty text. "07Margin" gives
// "Margin".
std::string TopicLabelOf(const std::string& code)
{
    return code.size() > size_t(kTopicCodeLabelStart) ? code.substr(kTopicCodeLabelStart) : std::string();
}

// Returns a reference, so the empty fallback is static and outlives the call. It covers a topic
// whose rules appended fewer rows than it has codes.
const std::string& TopicRowText(const std::vector<std::string>& list, size_t j)
{
    static const std::string none;
    return j < list.size() ? list[j] : none;
}

} // namespace

// Appends to stateTopics without emptying it, so topics already in the list stay in front. The
// closing LayoutTopics call places the tip topics too, while BuildTipTopics places nothing itself:
// tip topics built after this call have no position until LayoutTopics runs again.
void AnalyseQMInductionUI::BuildStateTopics()
{
    const std::string code = CurrentCode();
    auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
    // A code that is not found, or a record of another type, gives a null stock. The texts are
    // then passed empty, and StateListTextId picks its default list without reading them.
    const int32_t listId = quomira::StateListTextId(stock != nullptr, stock ? stock->IndustryName : std::string(),
                                                    stock ? stock->Classification : std::string());
    IntSplitter ids(GetText(listId), ',');
    // The list text names title texts by id, and the rule codes of each topic stand in the text
    // right after its title. An entry of 8100 reads its title from 8100 and its codes from 8101.
    for (int32_t n : ids.Values()) {
        auto topic = std::make_unique<SummaryTopic>();
        quomira::ParseStateTitle(GetText(n), *topic);
        topic->ruleCodes = StringSplitter(GetText(n + 1), ',').Pieces();
        // The title and the codes must be in place before this call, since the rules are run from
        // the topic's own code list.
        EvaluateTopicRules(*topic);
        stateTopics.push_back(std::move(topic));
    }
    LayoutTopics();
}

void AnalyseQMInductionUI::BuildTipTopics()
{
    int32_t count = 0;
    // The count starts at 0, so the loop adds no topic when the text yields no number.
    ParseIntPrefix(GetText(kTopicTipCountText), count);
    for (int32_t k = 0; k < count; ++k) {
        auto topic = std::make_unique<SummaryTopic>();
        quomira::ParseTipTitle(GetText(kTopicFirstTipText + 2 * k), *topic);
        topic->ruleCodes = quomira::SplitTipCodes(GetText(kTopicFirstTipText + 2 * k + 1));
        EvaluateTipRules(*topic);
        tipTopics.push_back(std::move(topic));
    }
}

// Positions are stored without the scroll position, and the painters and click handlers subtract
// it themselves. Scrolling therefore needs no new layout. The tip half and the state half are
// independent, and each is left out when one of the template controls it measures is absent.
void AnalyseQMInductionUI::LayoutTopics()
{
    if (m_introductPanel && m_tipsPanel && m_titleViewer && m_tipsNameLabel) {
        const int32_t panelTop = m_introductPanel->Top;
        const int32_t gap = m_tipsPanel->Top - panelTop;
        // The first topic starts two gaps under the title viewer, measured from the panel's top.
        // With the panel at 100, the tips panel at 110 and a viewer at 120 that is 40 high, the
        // gap is 10 and y is 20 + 40 + 20 = 80.
        int32_t y = (m_titleViewer->Top - panelTop) + m_titleViewer->Height + 2 * gap;
        const int32_t titleBlock = m_tipsNameLabel->Top + m_tipsNameLabel->Height - panelTop;
        for (auto& topic : tipTopics) {
            topic->top = y;
            // Three tips share a row, rounded up: no codes take 0 rows, 3 codes take 1 and 4 codes
            // take 2. PaintTipList splits the index by the same 3, so both must change together.
            const int32_t rows = int32_t((topic->ruleCodes.size() + 2) / 3);
            topic->height = rows * (m_tipsPanel->Height + gap) + titleBlock;
            y += topic->height + gap;
        }
        if (m_scrollBar) {
            // The range is the part of the content that does not fit in the panel, and 0 when
            // everything fits. The position goes back to the top because an old one could lie
            // beyond a shorter range.
            m_scrollBar->Max = std::max(0, y + gap - m_introductPanel->Height);
            m_scrollBar->Position = 0;
            m_scrollBar->Min = 0;
            GetScrollCtrl()->SetTarget(m_scrollBar);
        }
        if (m_tipsLinePanel)
            m_tipsLinePanel->Top = m_titleViewer->Top + m_titleViewer->Height + gap;
    }
    if (m_stateListPanel && m_headPanel && m_subLabel && m_seperateLabel) {
        int32_t y = m_headPanel->Top - m_stateListPanel->Top;
        for (auto& topic : stateTopics) {
            topic->top = y;
            topic->height =
                int32_t(topic->ruleCodes.size()) * m_subLabel->Height + (m_subLabel->Top - m_seperateLabel->Top);
            y += topic->height;
        }
        // The range is that of the panel it scrolls.
        if (m_scrollBar0) {
            m_scrollBar0->Max = std::max(0, y - m_stateListPanel->Height);
            m_scrollBar0->Position = 0;
            m_scrollBar0->Min = 0;
        }
    }
}

// Each template control is a stamp: it is given a caption, drawn at an offset and used again for
// the next line. DrawControlAt takes an offset from the control's own place, while
// DrawControlPlaced takes the final left and top.
void AnalyseQMInductionUI::PaintStateList(VisualComponent* panel)
{
    if (!panel || stateTopics.empty() || !m_seperateLabel || !m_subLabel || !m_infoPanel || !m_seperatePanel ||
        !m_numLabel || !m_resultLabel || !m_emojiLabel)
        return;
    const int32_t s = m_scrollBar0 ? m_scrollBar0->Position : 0;
    const int32_t right = panel->Left + panel->Width;
    // The block above the topics is drawn only until the title template's place has scrolled past
    // the panel's top.
    if (m_seperateLabel->Top >= panel->Top + s) {
        // The label is borrowed for the block's heading, whose text is the hint of the first level
        // label, and gets its own caption back afterwards.
        const std::string caption = m_seperateLabel->Caption;
        TopicCaption(m_seperateLabel, m_fluidLabels[0] ? m_fluidLabels[0]->Hint : std::string());
        DrawControlAt(m_seperateLabel, 0, -s);
        m_seperateLabel->Caption = caption;
        for (int32_t k = 0; k < 2; ++k) {
            DrawControlAt(m_fluidTitleLabels[k], 0, -s);
            DrawControlAt(m_fluidLabels[k], 0, -s);
            DrawControlAt(m_fluidResultLabels[k], 0, -s);
        }
        for (int32_t k = 0; k < kBandLabels; ++k) {
            DrawControlAt(m_peLabels[k], 0, -s);
            DrawControlAt(m_pbLabels[k], 0, -s);
        }
    }
    for (const auto& topic : stateTopics) {
        const int32_t y = topic->top - s;
        // A topic wholly above or below the view is skipped before any label is laid out for it.
        if (y + topic->height < 0 || y > panel->Height)
            continue;
        TopicCaption(m_seperateLabel, topic->title);
        DrawControlAt(m_seperateLabel, 0, y);
        // w is where the next item starts after the title: the text width plus one icon width of
        // space. A tip icon takes its own width and another space. With a title 80 wide and an
        // icon of 16, the line starts at 96 without a tip and at 128 with one.
        int32_t w = LabelTextWidth(m_seperateLabel, topic->title) + m_infoPanel->Width;
        if (topic->titleTipId > 0) {
            DrawControlPlaced(m_infoPanel, m_seperateLabel->Left + w,
                              m_seperateLabel->Top + y + (m_seperateLabel->Height - m_infoPanel->Height) / 2);
            w += 2 * m_infoPanel->Width;
        }
        {
            const int32_t left = m_seperateLabel->Left + w, width = m_seperatePanel->Width;
            // The line is stretched to the panel's right edge for this one draw, and its width is
            // put back because the control is shared by all topics. A title reaching past the edge
            // gives a width of 0, not a negative one.
            m_seperatePanel->Width = std::max(0, right - left);
            DrawControlAt(m_seperatePanel, left - m_seperatePanel->Left, y);
            m_seperatePanel->Width = width;
        }
        for (size_t j = 0; j < topic->ruleCodes.size(); ++j) {
            const int32_t dy = y + int32_t(j) * m_subLabel->Height;
            const std::string label = TopicLabelOf(topic->ruleCodes[j]);
            TopicCaption(m_subLabel, label);
            DrawControlAt(m_subLabel, 0, dy);
            // lineTipLine counts from 0, so the mark "s1" puts the icon on the second line.
            if (topic->lineTipId > 0 && int32_t(j) == topic->lineTipLine) {
                DrawControlPlaced(m_infoPanel, m_subLabel->Left + LabelTextWidth(m_subLabel, label) + m_infoPanel->Width,
                                  m_subLabel->Top + dy + (m_subLabel->Height - m_infoPanel->Height) / 2);
            }
            if (j >= topic->RowCount())
                continue; // the rule appended no row: the label alone
            // RowCount is the shortest of the five output lists, so from here on j is a valid
            // index into each of them.
            const std::string& value = topic->valueTexts[j];
            const std::string& sentence = topic->sentences[j];
            const std::string& grade = topic->grades[j];
            const bool hasSentence = sentence != kTopicNoValue;
            if (value != kTopicNoValue) {
                TopicCaption(m_numLabel, value);
                // Alone, the value stands at its template's place. Beside a sentence it moves left
                // by the distance from the sentence's left to the panel's right edge: with the
                // edge at 400 and the sentence at 280, by 120.
                DrawControlAt(m_numLabel, hasSentence ? m_resultLabel->Left - right : 0, dy);
            }
            if (hasSentence) {
                TopicCaption(m_resultLabel, sentence);
                DrawControlAt(m_resultLabel, 0, dy);
            }
            if (grade != kTopicNoValue) {
                // The grade moves left to make room for what is shown beside it. With the panel's
                // edge at 400, a sentence label at 280 that is 110 wide and a value 50 wide, the
                // value gives 390 - 400 - 50 = -60 and a sentence adds -120, so dx is -180. With
                // neither, the grade stays at its template's place.
                int32_t dx = 0;
                if (value != kTopicNoValue)
                    dx = m_resultLabel->Left + m_resultLabel->Width - right - LabelTextWidth(m_numLabel, value);
                if (hasSentence)
                    dx += m_resultLabel->Left - right;
                TopicCaption(m_emojiLabel, grade);
                DrawControlAt(m_emojiLabel, dx, dy);
            }
        }
    }
}

void AnalyseQMInductionUI::PaintTipList(VisualComponent* panel)
{
    if (!panel || tipTopics.empty() || !m_tipsLinePanel || !m_tipsNameLabel || !m_tipsTitlePanel || !m_titleViewer ||
        !m_tipsPanel || !m_tipsTitleLabel || !m_tipsLabel || !m_infoPanel)
        return;
    const int32_t s = m_scrollBar ? m_scrollBar->Position : 0;
    // The fixed block above the topics is drawn until the line panel's place, which LayoutTopics
    // sets under the title viewer, has scrolled past the panel's top.
    if (m_tipsLinePanel->Top >= panel->Top + s) {
        DrawControlAt(m_frictionLabel, 0, -s);
        DrawControlAt(m_badges[0], 0, -s);
        DrawControlAt(m_badges[1], 0, -s);
        for (VisualComponent* dot : m_dotPanels)
            DrawControlAt(dot, 0, -s);
        for (int32_t k = 2; k < 5; ++k)
            DrawControlAt(m_badges[k], 0, -s);
        for (VCLabel* description : m_badgeDescriptions)
            DrawControlAt(description, 0, -s);
        DrawControlAt(m_titleViewer, 0, -s);
        DrawControlAt(m_basicViewer, 0, -s);
        // This puts the heading band right above the title viewer. With the viewer at 150, the
        // panel at 100, a name label 30 high and no scroll, d is 20: a template at 100 is drawn at
        // 120 and its 30 units end at 150.
        const int32_t d = m_titleViewer->Top - (panel->Top + s + m_tipsNameLabel->Height);
        DrawControlAt(m_tipsTitlePanel, 0, d);
        const std::string caption = m_tipsNameLabel->Caption;
        TopicCaption(m_tipsNameLabel, m_titleViewer->Hint);
        DrawControlAt(m_tipsNameLabel, 0, d);
        m_tipsNameLabel->Caption = caption;
        DrawControlAt(m_tipsLinePanel, 0, -s);
    }
    // The tips template's inset from the panel's corner doubles as the spacing between tips.
    // LayoutTopics takes its gap from m_introductPanel, so the stored heights fit only while this
    // panel has the same top.
    const int32_t gapX = m_tipsPanel->Left - panel->Left;
    const int32_t gapY = m_tipsPanel->Top - panel->Top;
    for (const auto& topic : tipTopics) {
        const int32_t y = topic->top - s;
        if (y + topic->height < 0 || y > panel->Height)
            continue;
        DrawControlAt(m_tipsTitlePanel, 0, y);
        TopicCaption(m_tipsNameLabel, topic->title);
        DrawControlAt(m_tipsNameLabel, 0, y);
        {
            const int32_t w = LabelTextWidth(m_tipsNameLabel, topic->title);
            DrawControlPlaced(m_infoPanel, m_tipsNameLabel->Left + w + m_infoPanel->Width,
                              m_tipsTitlePanel->Top + y + (m_tipsTitlePanel->Height - m_infoPanel->Height) / 2);
        }
        for (size_t j = 0; j < topic->ruleCodes.size(); ++j) {
            // Tips fill rows of three from left to right: j = 4 gives column 1 of row 1, the
            // middle of the second row.
            const int32_t c = int32_t(j % 3), r = int32_t(j / 3);
            const int32_t dx = c * (m_tipsPanel->Width + gapX);
            const int32_t dy = y + m_tipsNameLabel->Height + r * (m_tipsPanel->Height + gapY);
            m_tipsPanel->DrawAt(dx, dy);
            // The tip's title at its top-left corner, the sentence under it.
            const int32_t tipLeft = m_tipsPanel->Left + dx, tipTop = m_tipsPanel->Top + dy;
            TopicCaption(m_tipsTitleLabel, TopicLabelOf(topic->ruleCodes[j]));
            DrawControlPlaced(m_tipsTitleLabel, tipLeft, tipTop);
            const int32_t sentenceTop = tipTop + m_tipsTitleLabel->Height;
            // The sentence, then its coloured suffix right after it.
            const std::string& sentence = TopicRowText(topic->sentences, j);
            const std::string& mark = TopicRowText(topic->marks, j);
            // One label draws both the sentence and its suffix, so the colour is set before each
            // of them.
            m_tipsLabel->Font.TextColor = kTopicWhite;
            TopicCaption(m_tipsLabel, sentence);
            DrawControlPlaced(m_tipsLabel, tipLeft, sentenceTop);
            // The suffix starts where the sentence's measured width ends: a sentence 120 wide at
            // 40 puts it at 160. The mark "-" and a missing mark get no suffix.
            if (mark == "1" || mark == "2") {
                const int32_t w = LabelTextWidth(m_tipsLabel, sentence);
                m_tipsLabel->Font.TextColor = mark == "1" ? kTopicRise : kTopicFall;
                TopicCaption(m_tipsLabel, GetText(mark == "1" ? kTopicUpSuffixText : kTopicDownSuffixText));
                DrawControlPlaced(m_tipsLabel, tipLeft + w, sentenceTop);
                // The template goes back to white so that the suffix colour does not stay on the
                // shared label.
                m_tipsLabel->Font.TextColor = kTopicWhite;
            }
        }
    }
}

// Without a manager the message is dropped.
void AnalyseQMInductionUI::SendTip(int32_t textId)
{
    // The frame gets its own copy: a reload may free the topic meanwhile.
    UIMessage message = UIMessage::WithText(kTopicShowWarning, GetText(textId), 0);
    if (UIManager* manager = Manager())
        manager->SendMessage(message);
}

// x and y count from the panel's corner and are moved into the coordinates of the controls' Left
// and Top. The areas repeat the geometry of PaintStateList, so a change to either must be made in
// both.
void AnalyseQMInductionUI::OnStateListClick(VisualComponent* panel, int32_t x, int32_t y)
{
    if (!panel || !m_seperateLabel || !m_subLabel || !m_infoPanel)
        return;
    const int32_t s = m_scrollBar0 ? m_scrollBar0->Position : 0;
    const int32_t X = panel->Left + x, Y = panel->Top + y;
    for (const auto& topic : stateTopics) {
        if (topic->titleTipId > 0) {
            const int32_t T = topic->top - s + m_seperateLabel->Top;
            // The area is the label's full template width plus one icon width, not the measured
            // text, so a click on the title opens the tip as well. The edges themselves do not
            // count.
            if (m_seperateLabel->Left < X && X < m_seperateLabel->Left + m_seperateLabel->Width + m_infoPanel->Width &&
                T < Y && Y < T + m_seperateLabel->Height) {
                SendTip(topic->titleTipId);
                return;
            }
        } else if (topic->lineTipId > 0) {
            const int32_t L = topic->top - s + m_subLabel->Top + topic->lineTipLine * m_subLabel->Height;
            if (m_subLabel->Left < X && X < m_subLabel->Left + m_subLabel->Width + m_infoPanel->Width && L < Y &&
                Y < L + m_subLabel->Height) {
                SendTip(topic->lineTipId);
                return;
            }
        }
    }
}

void AnalyseQMInductionUI::OnTipListClick(VisualComponent* panel, int32_t x, int32_t y)
{
    if (!panel || !m_tipsNameLabel || !m_infoPanel)
        return;
    const int32_t s = m_scrollBar ? m_scrollBar->Position : 0;
    const int32_t X = panel->Left + x, Y = panel->Top + y;
    for (const auto& topic : tipTopics) {
        // A tip title too short to carry an id leaves titleTipId at 0, so there is no text to
        // send.
        if (topic->titleTipId <= 0)
            continue;
        const int32_t T = topic->top - s + m_tipsNameLabel->Top;
        if (m_tipsNameLabel->Left < X && X < m_tipsNameLabel->Left + m_tipsNameLabel->Width + m_infoPanel->Width &&
            T < Y && Y < T + m_tipsNameLabel->Height) {
            SendTip(topic->titleTipId);
            return;
        }
    }
}
