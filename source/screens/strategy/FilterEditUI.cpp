/*
 * Edits saved filter tactics: one list shows the tactics, another the conditions by category, each
 * with a tick and perhaps a value. BuildLists makes both from the data center's records, and
 * selecting a tactic copies its saved conditions onto the condition rows. Every tick or value
 * change rebuilds a JSON text, and comparing it with the text taken at selection tells whether
 * anything is unsaved. Switching with unsaved changes asks first and remembers the target in
 * m_pending. After a save or delete the next frame requests the tactics again, and the rebuilt
 * lists restore that target.
 */
#include "screens/strategy/FilterEditUI.h"

#include "datacenter/GameCenterSlot.h"
#include "engine/documents/JsonWriter.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/StringSplitter.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/watchlist/AddGroupUI.h"
#include "screens/watchlist/ChildScreen.h"
#include "screens/watchlist/ReorderList.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>

namespace filter_edit {

constexpr int32_t kLetterA = 65;

// A text inside a JSON string: JsonEscape's escapes, and every other
// control character as \u00XX, so no id or value can end its string.
std::string JsonText(const std::string& text)
{
    const std::string escaped = JsonEscape(text);
    std::string out;
    out.reserve(escaped.size());
    for (char c : escaped) {
        // The cast keeps bytes above 0x7F, such as those of UTF-8 letters, from being negative and
        // so passing the test for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace filter_edit

// ---- FilterConditionItem ----------------------------------------------------

FilterConditionItem::FilterConditionItem(RefPtr<GameCenter::QuomFilterCondition> record, const std::string& id_,
                                         const std::string& title_, const std::string& dataLimit_,
                                         const std::string& showLimit_, const std::string& defaultLimit_,
                                         const std::string& category_, bool showData_)
    : titleDocument(std::make_unique<HTMLDocument>())
    , condition(std::move(record))
    , id(id_)
    , title(title_)
    , dataLimit(dataLimit_)
    , showLimit(showLimit_)
    , defaultLimit(defaultLimit_)
    , category(category_)
    , showData(showData_)
{
    Reset();
}

FilterConditionItem::~FilterConditionItem() = default;

// Puts the row back to its catalogue state: default value, no tick and no link to a saved tactic.
// The constructor uses it to fill the derived fields, so it relies on the limits and the category
// being set already.
void FilterConditionItem::Reset()
{
    SetValue(defaultLimit);
    takesValue = showData;
    // The first byte as a signed 8-bit value, less the letter A; an empty
    // category has none (its group is checked before naming a text).
    categoryIndex = category.empty() ? -1 : int32_t(static_cast<signed char>(category[0])) - filter_edit::kLetterA;
    savedValue.clear();
    ticked = false;
    inSavedTactics = false;
}

// Keeps the shown text in step with the value: "5" with the showLimit "%" shows as "5%". Saving
// uses the bare value, so the suffix never gets into the JSON.
void FilterConditionItem::SetValue(const std::string& v)
{
    value = v;
    display = showLimit.empty() ? v : v + showLimit;
}

// Sorting by the whole category puts rows with the same first byte next to each other, which the
// grouping in BuildLists needs because it compares a row only with the latest group.
bool FilterConditionItem::CategoryLess(const std::unique_ptr<FilterConditionItem>& a,
                                       const std::unique_ptr<FilterConditionItem>& b)
{
    // std::string compares its bytes as unsigned, a proper prefix first.
    return a->category < b->category;
}

std::vector<std::string> FilterConditionItem::AllowedValues() const
{
    // A dataLimit of "5,10,20" offers three values.
    return StringSplitter(dataLimit, ',').Pieces();
}

// ---- FilterEditUI -----------------------------------------------------------

FilterEditUI::FilterEditUI() : CustomUI("FilterEditUI") { }

FilterEditUI::~FilterEditUI() { ClearLists(); }

// Creates the editor and hands it to the owner's children. Returns null without an owner or when
// creation fails, so the caller must check.
FilterEditUI* FilterEditUI::MakeChild(CustomUI* owner)
{
    if (!owner)
        return nullptr;
    auto* editor = new FilterEditUI();
    if (!editor->Create(false)) {
        // Create released it: its manager deletes it; one made without a
        // manager is ours to delete.
        std::fprintf(stderr, "FilterEditUI: the dialog is not shown: its layout did not load\n");
        if (!editor->Manager())
            delete editor;
        return nullptr;
    }
    owner->Children().Add(editor);
    return editor;
}

// Looks for a data center in a fixed order: the one set on this editor, the one of the current
// game context, then the main frame's. The result can still be null, and callers check it.
GameCenter* FilterEditUI::Center() const
{
    if (m_center)
        return m_center;
    if (GameCenter* center = GetGameCenter(GameContext::Current()))
        return center;
    return MainFrameUI::DataCenter();
}

void FilterEditUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // A control missing from the layout, or of another class than the cast expects, stays null;
    // the rest of the class tests its controls before using them.
    m_bgPanel = BindControl(*this, "BgPanel");
    m_itemList = BindControl(*this, "ItemListPanel");
    m_categoryTitle = dynamic_cast<VCLabel*>(BindControl(*this, "TitleLabel"));
    m_line0 = BindControl(*this, "LinePanel0");
    m_openButton = dynamic_cast<VCButton*>(BindControl(*this, "OpenButton"));
    m_line = BindControl(*this, "LinePanel");
    m_check = dynamic_cast<VCBitCheckBox*>(BindControl(*this, "BitCheckBox"));
    m_htmlTemplate = dynamic_cast<VCHTMLViewer*>(BindControl(*this, "HTMLViewer"));
    m_valuePanel = BindControl(*this, "ConditionPanel");
    m_valueLabel = dynamic_cast<VCLabel*>(BindControl(*this, "ConditionLabel"));
    m_selectButton = BindControl(*this, "SelectButton");
    m_valueList = dynamic_cast<VCListBox*>(BindControl(*this, "SelectListBox"));
    m_optionLabel = BindControl(*this, "OptionLabel");
    m_conditionBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar1"));
    m_tacticsList = BindControl(*this, "GroupListPanel");
    m_tacticsBase = BindControl(*this, "GroupBasePanel");
    m_detail = dynamic_cast<VCButton*>(BindControl(*this, "DetailButton"));
    m_delete = BindControl(*this, "GroupDelPanel");
    m_tacticsLine = BindControl(*this, "GroupLinePanel");
    m_move = BindControl(*this, "GroupMovePanel");
    m_tacticsBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    m_nameEdit = dynamic_cast<VCEdit*>(BindControl(*this, "NameEdit"));
    m_nameLabel = dynamic_cast<VCLabel*>(BindControl(*this, "NameLabel"));
    m_summary = dynamic_cast<VCHTMLViewer*>(BindControl(*this, "FiltersViewer"));
    VisualComponent* add = BindControl(*this, "AddButton");
    VisualComponent* ok = BindControl(*this, "OkButton");
    VisualComponent* cancel = BindControl(*this, "CancelButton");
    if (m_bgPanel)
        context.anchor = Controls().FindByName("BgPanel");

    // Row templates are drawn by the lists' painters only.
    for (VisualComponent* t : { static_cast<VisualComponent*>(m_categoryTitle), m_line0,
                                static_cast<VisualComponent*>(m_openButton), m_line,
                                static_cast<VisualComponent*>(m_check), static_cast<VisualComponent*>(m_htmlTemplate),
                                m_valuePanel, static_cast<VisualComponent*>(m_valueLabel), m_selectButton,
                                m_tacticsBase, static_cast<VisualComponent*>(m_detail), m_delete, m_tacticsLine,
                                m_move })
        SetControlVisible(t, false);
    // The value list, its label and the cover behind them stay hidden until OpenValueList shows
    // them together.
    for (VisualComponent* c : { m_bgPanel, m_optionLabel, static_cast<VisualComponent*>(m_valueList) })
        SetControlVisible(c, false);
    // Kept because measuring and painting change the template's height and must be able to put it
    // back.
    m_templateHeight = m_htmlTemplate ? m_htmlTemplate->Height : 0;

    if (m_bgPanel)
        m_bgPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnBgPress(); };
    if (m_itemList) {
        // Rows react on release, not on press, so the press handler does nothing.
        m_itemList->MouseDownHandler = [](VisualComponent*, int32_t, int32_t, int32_t) { };
        m_itemList->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnConditionRelease(x, y);
        };
        m_itemList->PaintHandler = [this](VisualComponent*) { OnConditionPaint(); };
        AddScrollRegion(m_itemList, m_conditionBar);
    }
    if (m_valueList)
        m_valueList->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnValuePick(); };
    if (m_tacticsList) {
        m_tacticsList->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnTacticsPress(x, y);
        };
        m_tacticsList->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnTacticsMove(x, y); };
        m_tacticsList->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnTacticsRelease(x, y);
        };
        m_tacticsList->DoubleClickHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnTacticsDoubleClick(x, y);
        };
        m_tacticsList->PaintHandler = [this](VisualComponent*) { OnTacticsPaint(); };
        AddScrollRegion(m_tacticsList, m_tacticsBar);
    }
    if (add)
        add->ClickHandler = [this](VisualComponent*) { OnAdd(); };
    if (ok)
        ok->ClickHandler = [this](VisualComponent*) { OnOk(); };
    if (cancel)
        cancel->ClickHandler = [this](VisualComponent*) { OnCancel(); };
    for (VCScrollBar* bar : { m_tacticsBar, m_conditionBar })
        if (bar) {
            bar->Min = bar->Max = bar->Position = 0;
            // The page step is one title height, and at least 1 when the title control is missing.
            bar->PageSize = CategoryTitleHeight() > 0 ? CategoryTitleHeight() : 1;
        }
    m_children = std::make_unique<ChildScreen>(this);
    AdoptMessageBox(CMessageBoxUI::Make());
}

void FilterEditUI::OnRelease()
{
    ClearLists();
    // The rename dialog was obtained from m_children, so only the pointer is dropped here.
    m_rename = nullptr;
}

void FilterEditUI::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    if (m_bgPanel) {
        // The cover has to span the dialog, so that a press outside the value list reaches it and
        // closes the list.
        m_bgPanel->Top = 0;
        m_bgPanel->Width = width;
        m_bgPanel->Height = height;
    }
}

// Starts each showing from a clean state and then fills the lists. Emptying both condition texts
// and the current item leaves no unsaved changes, so the first selection is made without a
// question.
void FilterEditUI::OnShow(bool visible)
{
    if (!visible)
        return;
    m_refresh = false;
    m_closeAfterSave = false;
    m_pending.clear();
    m_newName.clear();
    m_conditionText.clear();
    m_loadedText.clear();
    m_currentItem = nullptr;
    m_pressed = nullptr;
    m_deleteId.clear();
    if (m_nameEdit)
        m_nameEdit->SetText(std::string());
    CloseValueList();
    GameCenter* center = Center();
    if (!center)
        return;
    // With the condition catalogue already loaded, the lists are built at once; otherwise its
    // reply builds them through OnListReply.
    if (center->quomFilterConditions.Count() > 0)
        BuildLists();
    else
        center->RequestQuomConditions(true, ClassName());
}

void FilterEditUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!m_refresh)
        return;
    // Cleared before the request, so each successful change leads to one reload. OnChangeReply
    // sets the flag.
    m_refresh = false;
    if (GameCenter* center = Center())
        center->RequestQuomTactics(true, ClassName());
}

void FilterEditUI::ClearLists()
{
    // Both pointers refer to items the two lists own, so they are cleared before those items are
    // destroyed.
    m_currentItem = nullptr;
    m_pressed = nullptr;
    m_groups.clear();
    m_tactics.clear();
}

// Finds the height of a condition's title by laying it out in the shared template viewer, then
// restores the viewer's lines, document and height. The layout stays in the item's own document,
// which the painter shows later. With a template height of 20 and a content height of 44,
// textHeight is 44 and extraHeight is 24.
void FilterEditUI::MeasureItem(FilterConditionItem& item)
{
    if (!m_htmlTemplate)
        return;
    VCHTMLViewer& viewer = *m_htmlTemplate;
    const TextLines lines = viewer.Document;
    const int32_t height = viewer.Height;
    viewer.Height = m_templateHeight;
    viewer.SetDocument(item.titleDocument.get(), true);
    viewer.Document.clear();
    viewer.Document.push_back("<b>" + HtmlEscape(item.title) + "</b>");
    viewer.UpdateDocument(false, 0);
    item.textHeight = viewer.ContentHeight;
    item.extraHeight = item.textHeight - m_templateHeight;
    viewer.Document = lines;
    viewer.SetDocument(viewer.OwnDocument(), true);
    viewer.Height = height;
}

// Rebuilds both lists from the data center and then restores a selection. Earlier item pointers
// are invalid afterwards, which is why targets are kept as ids in m_pending.
void FilterEditUI::BuildLists()
{
    ClearLists();
    GameCenter* center = Center();
    if (center) {
        const size_t tacticsCount = center->quomTactics.Count();
        for (size_t i = 0; i < tacticsCount; ++i) {
            RefPtr<GameCenter::QuomTactics> record = center->quomTactics.At(i);
            if (!record)
                continue;
            auto item = std::make_unique<FilterTacticsItem>();
            {
                // The lock covers only the copying of the record's texts.
                RefMutexLock lock(center->quomTactics.mutex());
                item->id = record->id;
                item->title = record->title;
            }
            item->tactics = std::move(record);
            m_tactics.push_back(std::move(item));
        }
    }
    std::vector<std::unique_ptr<FilterConditionItem>> items;
    if (center) {
        const size_t count = center->quomFilterConditions.Count();
        for (size_t i = 0; i < count; ++i) {
            RefPtr<GameCenter::QuomFilterCondition> record = center->quomFilterConditions.At(i);
            if (!record)
                continue;
            std::unique_ptr<FilterConditionItem> item;
            {
                RefMutexLock lock(center->quomFilterConditions.mutex());
                const GameCenter::QuomFilterCondition& c = *record;
                item = std::make_unique<FilterConditionItem>(record, c.id, c.title, c.data_limit, c.show_limit,
                                                             c.default_limit, c.category, c.show_data);
            }
            // Measured after the lock is released, since the layout works on the item's own
            // copies.
            MeasureItem(*item);
            items.push_back(std::move(item));
        }
    }
    // Conditions of one category keep the catalogue's order.
    std::stable_sort(items.begin(), items.end(), FilterConditionItem::CategoryLess);
    FilterCategoryGroup* group = nullptr;
    for (auto& item : items) {
        // An empty category gets a group of its own (it sorts first); the
        // others are grouped by their first byte.
        const bool same = group && !item->NoCategory() && !group->items.front()->NoCategory() &&
                          group->categoryIndex == item->categoryIndex;
        const bool bothEmpty = group && item->NoCategory() && group->items.front()->NoCategory();
        if (!same && !bothEmpty) {
            auto made = std::make_unique<FilterCategoryGroup>();
            made->categoryIndex = item->categoryIndex;
            // Category "C1" has index 67 - 65 = 2 and takes the third category text. A first byte
            // of 0xE4 gives -28 - 65 = -93, which has no text, so the category itself becomes the
            // title.
            if (item->categoryIndex >= 0 && item->categoryIndex < kCategoryCount)
                made->title = GetText(kFirstCategoryText + item->categoryIndex);
            if (made->title.empty() && !item->NoCategory())
                made->title = item->category;
            group = made.get();
            m_groups.push_back(std::move(made));
        }
        group->items.push_back(std::move(item));
    }
    // Both layouts need the complete lists, because positions and scroll ranges are sums over all
    // rows.
    LayoutTacticsItems();
    LayoutGroups();
    if (m_conditionBar)
        m_conditionBar->Position = 0;

    // The selection to restore.
    m_currentTacticsId.clear();
    SetShownName(std::string());
    m_conditionText.clear();
    m_loadedText.clear();
    FilterTacticsItem* chosen = nullptr;
    // Without a pending target the first tactic is chosen. kNewPending chooses no row and shows
    // the new name, and an id that is no longer in the list falls back to the first tactic.
    if (m_pending.empty()) {
        chosen = m_tactics.empty() ? nullptr : m_tactics.front().get();
    } else if (m_pending == kNewPending) {
        SetShownName(m_newName);
    } else {
        for (auto& t : m_tactics)
            if (t->id == m_pending)
                chosen = t.get();
        if (!chosen && !m_tactics.empty())
            chosen = m_tactics.front().get();
    }
    m_pending.clear();
    // With no current item and both condition texts empty, SelectTactics finds nothing unsaved and
    // switches without asking.
    m_currentItem = nullptr;
    SelectTactics(chosen);
    MarkRedraw();
}

// Copies a saved tactic onto the condition rows: ticks, values and the saved values used for
// comparison. A null item leaves every row unticked. Either way the condition text is rebuilt to
// match.
void FilterEditUI::ApplyTactics(FilterTacticsItem* item)
{
    for (auto& group : m_groups)
        for (auto& c : group->items) {
            c->inSavedTactics = false;
            c->ticked = false;
        }
    if (item) {
        m_currentTacticsId = item->id;
        SetShownName(item->title);
        struct Saved {
            std::string id, value;
        };
        // The saved pairs are copied out first, so the condition list's lock is not held while the
        // rows change.
        std::vector<Saved> saved;
        if (item->tactics) {
            RecordList<GameCenter::QuomFilterCondition>& conditions = item->tactics->conditions;
            const size_t count = conditions.Count();
            for (size_t i = 0; i < count; ++i) {
                RefPtr<GameCenter::QuomFilterCondition> c = conditions.At(i);
                if (!c)
                    continue;
                RefMutexLock lock(conditions.mutex());
                // In a saved tactic the default_limit field carries the chosen value.
                saved.push_back({ c->id, c->default_limit });
            }
        }
        // A saved id that the catalogue lacks ticks no row, so it is also missing from the text
        // built below.
        for (const Saved& s : saved)
            for (auto& group : m_groups)
                for (auto& c : group->items)
                    if (c->id == s.id) {
                        c->inSavedTactics = true;
                        c->ticked = true;
                        c->SetValue(s.value);
                        // Kept apart from the value, so a later change can be told from what was
                        // saved.
                        c->savedValue = s.value;
                        break;
                    }
    }
    BuildConditionText();
}

// Builds the JSON to save and the coloured summary in one walk over the rows. Ticked rows go into
// both; a saved row that was unticked appears in the summary only, so saving removes it from the
// tactic. Above kMaxTicked it returns false and leaves m_conditionText and the summary as they
// were, and the caller takes its tick back.
bool FilterEditUI::BuildConditionText()
{
    m_tickedCount = 0;
    int32_t n = 0;
    std::string json = "[";
    std::string html;
    const std::string lead = HtmlEscape(GetText(kItemLeadText));
    for (auto& group : m_groups)
        for (auto& c : group->items) {
            if (c->ticked) {
                if (n > 0) {
                    html += "<br>";
                    json += ',';
                }
                // A row counts as unchanged only if it belongs to the saved tactic and still has
                // the saved value; newly ticked or altered rows get the change colour.
                const bool unchanged = c->inSavedTactics && c->value == c->savedValue;
                if (!unchanged)
                    html += kChangedColour;
                html += lead + HtmlEscape(c->title + c->display);
                if (!unchanged)
                    html += "</font>";
                // Two ticked rows give [{ "id":"a","val":"5"},{ "id":"b","val":"9"}]. The row
                // order is fixed by the groups, so equal choices give equal texts, which
                // HasUnsavedChanges relies on.
                json += "{ \"id\":\"" + filter_edit::JsonText(c->id) + "\",\"val\":\"" +
                        filter_edit::JsonText(c->value) + "\"}";
                ++n;
            } else if (c->inSavedTactics) {
                if (n > 0)
                    html += "<br>";
                html += kUntickedColour + HtmlEscape(c->title + c->display) + "</font>";
                // While no ticked row has been written, the break follows the entry, because the
                // first ticked row adds none before itself.
                if (n == 0)
                    html += "<br>";
            }
        }
    if (n > kMaxTicked)
        return false;
    m_tickedCount = n;
    m_conditionText = json + "]";
    if (m_summary) {
        m_summary->Document.clear();
        m_summary->Document.push_back("<b>" + html + "</b>");
        m_summary->UpdateDocument(false, 0);
    }
    MarkRedraw();
    return true;
}

std::string FilterEditUI::Summary() const
{
    std::string text;
    if (m_summary)
        m_summary->Document.GetText(text, false);
    return text;
}

// Sets the value of the first row with this id and rebuilds the text. The ticks stay as they are,
// so the count cannot pass the limit here. For an unticked row the JSON stays the same too.
void FilterEditUI::SetConditionValue(const std::string& conditionId, const std::string& entry)
{
    for (auto& group : m_groups)
        for (auto& c : group->items)
            if (c->id == conditionId) {
                c->SetValue(entry);
                BuildConditionText();
                return;
            }
}

// Compares generated texts instead of keeping a flag, so ticking a row and unticking it again
// counts as no change. The name is compared only when a saved tactic is current.
bool FilterEditUI::HasUnsavedChanges() const
{
    return m_conditionText != m_loadedText || (m_currentItem && m_shownName != m_currentItem->title);
}

// Switches to a tactic, or to an empty new one when item is null. With unsaved changes it does not
// switch but asks, and OnMessageBoxResult goes on from the answer.
void FilterEditUI::SelectTactics(FilterTacticsItem* item)
{
    if (!HasUnsavedChanges()) {
        if (!item) {
            SetShownName(m_newName);
            // An empty id makes the next save carry no existing tactic's id.
            m_currentTacticsId.clear();
            m_pending.clear();
        }
        m_currentItem = item;
        for (auto& t : m_tactics)
            t->selected = t.get() == item;
        ApplyTactics(item);
        // Must follow ApplyTactics: the text it has just built is the baseline for later
        // comparisons.
        m_loadedText = m_conditionText;
        MarkRedraw();
        return;
    }
    // A null item leaves m_pending alone, because OnAdd has already set it to kNewPending.
    if (item && item != m_currentItem)
        m_pending = item->id;
    ShowMessageBox(GetText(kSaveAskText), kSaveAskKey, MessageBoxRequest::YesNoCancel, nullptr, true);
}

// Sends the current id, shown name and condition text. When nothing goes out no reply will come,
// so the wish to close after saving is dropped.
void FilterEditUI::Save()
{
    GameCenter* center = Center();
    if (!center || !center->SaveQuomTactics(m_currentTacticsId, m_shownName, m_conditionText, true, ClassName()))
        m_closeAfterSave = false;
}

void FilterEditUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t result)
{
    if (request.title == kDeleteAskKey) {
        // Copied and cleared first, so an answer uses the id once, whatever the answer is.
        const std::string id = m_deleteId;
        m_deleteId.clear();
        if (result == ResultYes && !id.empty())
            if (GameCenter* center = Center())
                center->DeleteQuomTactics(id, true, ClassName());
        return;
    }
    if (request.title != kSaveAskKey)
        return;
    if (result == ResultNo) {
        // Drop the changes and switch.
        m_conditionText.clear();
        m_loadedText.clear();
        // With both texts empty and no current item, the SelectTactics calls below switch instead
        // of asking again.
        m_currentItem = nullptr;
        if (!m_pending.empty() && !m_tactics.empty()) {
            // kNewPending stands for no row, so match stays null and the new tactic under
            // m_newName is shown.
            FilterTacticsItem* match = nullptr;
            for (auto& t : m_tactics)
                if (t->id == m_pending)
                    match = t.get();
            SelectTactics(match);
        } else {
            SelectTactics(nullptr);
        }
    } else if (result == ResultYes) {
        // Save; the switch follows when the saved list comes back.
        if (m_tickedCount <= 0) {
            ShowMessageBox(GetText(kNoTickText), kRefusalKey, MessageBoxRequest::Ok, nullptr, true);
            return;
        }
        // m_pending is kept across the save, and BuildLists uses it when the reloaded tactics
        // arrive.
        Save();
    }
    // Cancel: stay, changes and pending selection kept.
}

// Closes at once when nothing changed. Otherwise the editor stays open until the save's reply, so
// a failed save leaves the changes on screen.
void FilterEditUI::OnOk()
{
    if (!HasUnsavedChanges()) {
        Close(ResultOk);
        return;
    }
    if (m_tickedCount <= 0) {
        ShowMessageBox(GetText(kNoTickText), kRefusalKey, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    // Set before the call, because Save clears it again when the request cannot be sent.
    m_closeAfterSave = true;
    Save();
}

// Closes without asking about unsaved changes; the next showing starts from a clean state.
void FilterEditUI::OnCancel() { Close(ResultCancel); }

void FilterEditUI::Close(int32_t result)
{
    CloseValueList();
    SetDialogResult(result);
    SetVisible(false);
}

// Serves the replies for the catalogue and for the tactics alike. On an error the lists stay as
// they are.
void FilterEditUI::OnListReply(int32_t result)
{
    if (result != 0) {
        ShowErrorCode(result);
        return;
    }
    BuildLists();
}

// Handles the reply to a save or a delete. Success clears the comparison state, so the coming
// rebuild can select without a question, and leaves the reload to the next Update.
void FilterEditUI::OnChangeReply(int32_t id, int32_t result)
{
    if (result != 0) {
        // A failed save from Ok no longer closes the editor on a later
        // success of something else.
        if (id == kSavedMessage)
            m_closeAfterSave = false;
        ShowErrorCode(result);
        return;
    }
    m_conditionText.clear();
    m_loadedText.clear();
    m_currentItem = nullptr;
    m_refresh = true;
    if (m_closeAfterSave) {
        m_closeAfterSave = false;
        Close(ResultCancel);
    }
}

void FilterEditUI::OnMessage(UIMessage& message, bool& handled)
{
    // Replies that arrive while the editor is hidden are not taken here but passed to the base
    // class.
    if (IsVisible()) {
        const int32_t result = int32_t(message.p1);
        switch (message.id) {
        case kConditionsMessage:
        case kTacticsMessage:
            OnListReply(result);
            handled = true;
            break;
        case kSavedMessage:
        case kDeletedMessage:
            OnChangeReply(message.id, result);
            handled = true;
            break;
        default: break;
        }
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void FilterEditUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    if (child && child == m_rename && result == ResultOk) {
        // Only the shown name changes. It then differs from the current tactic's title, which
        // makes it an unsaved change that the next save sends.
        SetShownName(m_rename->GetName());
        MarkRedraw();
    }
}

// Changes the name and its label together; saving uses the member, not the label.
void FilterEditUI::SetShownName(const std::string& name)
{
    m_shownName = name;
    if (m_nameLabel)
        m_nameLabel->Caption = name;
}

// ---- geometry -----------------------------------------------------------------

int32_t FilterEditUI::CategoryTitleHeight() const { return m_categoryTitle ? m_categoryTitle->Height : 0; }

int32_t FilterEditUI::CategoryMargin() const
{
    // The gap between the list's top and the title template: a title at 108 in a list at 100 gives
    // 8. LayoutGroups adds it to every group's height.
    return m_categoryTitle && m_itemList ? m_categoryTitle->Top - m_itemList->Top : 0;
}

void FilterEditUI::LayoutTacticsItems()
{
    const int32_t h = m_tacticsBase ? m_tacticsBase->Height : 0;
    int32_t total = 0;
    for (auto& t : m_tactics) {
        // Rows are stacked from 0. Three rows of 40 make 120, and in a list of height 100 the bar
        // then runs from 0 to 20.
        t->position = total;
        t->height = h;
        total += h;
    }
    if (m_tacticsBar) {
        m_tacticsBar->Min = 0;
        m_tacticsBar->Max = std::max(0, total - (m_tacticsList ? m_tacticsList->Height : 0));
        // Clamped after the new Max is known, so a shortened list is not left scrolled past its
        // end.
        m_tacticsBar->Position = std::min(std::max(0, m_tacticsBar->Position), m_tacticsBar->Max);
        m_tacticsBar->AutoDragSize = false;
        m_tacticsBar->Update();
    }
}

// Places groups one below the other, and the rows inside an expanded group. With a title height of
// 40, a margin of 8 and two rows with extra heights 0 and 24, the rows start at 40 and 80, and the
// group is 8 + 40 + 40 + 64 = 152 high. Collapsed, it is 48.
void FilterEditUI::LayoutGroups()
{
    const int32_t t = CategoryTitleHeight();
    const int32_t m = CategoryMargin();
    int32_t total = 0;
    for (auto& group : m_groups) {
        int32_t d = t;
        // Rows of a collapsed group keep their old positions, so painting and hit testing must
        // skip them.
        if (group->expanded)
            for (auto& c : group->items) {
                c->position = d;
                c->height = t + c->extraHeight;
                d += c->height;
            }
        group->height = m + d;
        group->position = total;
        total += group->height;
    }
    if (m_conditionBar) {
        m_conditionBar->Min = 0;
        m_conditionBar->Max = std::max(0, total - (m_itemList ? m_itemList->Height : 0));
        m_conditionBar->Position = std::min(std::max(0, m_conditionBar->Position), m_conditionBar->Max);
        m_conditionBar->AutoDragSize = false;
        m_conditionBar->Update();
    }
    MarkRedraw();
}

// Finds the row under y, which counts from the same origin as the list's Top, so handlers add that
// Top to their local y. Both edges are excluded: with list top 100, scroll 10 and rows of 40, the
// second row answers for 131 to 169.
FilterTacticsItem* FilterEditUI::TacticsItemAt(int32_t y) const
{
    if (!m_tacticsList)
        return nullptr;
    const int32_t scroll = m_tacticsBar ? m_tacticsBar->Position : 0;
    for (auto& t : m_tactics) {
        const int32_t top = t->position + m_tacticsList->Top - scroll;
        if (y > top && y < top + t->height)
            return t.get();
    }
    return nullptr;
}

// ---- drawing ------------------------------------------------------------------

void FilterEditUI::OnTacticsPaint()
{
    if (!m_tacticsList)
        return;
    const int32_t scroll = m_tacticsBar ? m_tacticsBar->Position : 0;
    for (auto& t : m_tactics) {
        const int32_t offset = t->position - scroll;
        // Rows wholly above or below the list are skipped; those partly inside are still drawn.
        if (offset + t->height < 0 || offset > m_tacticsList->Height)
            continue;
        DrawTacticsItem(*t, offset);
    }
}

// One set of template controls serves every row, so state and caption are set just before drawing.
// The base is drawn first, and the other parts go over it.
void FilterEditUI::DrawTacticsItem(FilterTacticsItem& item, int32_t offset)
{
    if (m_detail) {
        m_detail->Down = item.selected;
        m_detail->Caption = item.title;
    }
    DrawReorderTemplate(m_tacticsBase, m_tacticsList, 0, offset);
    DrawReorderTemplate(m_detail, m_tacticsList, 0, offset);
    DrawReorderTemplate(m_delete, m_tacticsList, 0, offset);
    DrawReorderTemplate(m_tacticsLine, m_tacticsList, 0, offset);
}

void FilterEditUI::OnConditionPaint()
{
    if (!m_itemList)
        return;
    const int32_t scroll = m_conditionBar ? m_conditionBar->Position : 0;
    for (auto& group : m_groups) {
        // A group's place in the list after scrolling; row positions are relative to it.
        const int32_t dy = group->position - scroll;
        if (dy > m_itemList->Height || dy + group->height < 0)
            continue; // clipped away whole
        if (m_categoryTitle)
            m_categoryTitle->Caption = group->title;
        if (m_openButton)
            m_openButton->Down = group->expanded;
        DrawReorderTemplate(m_line0, m_itemList, 0, dy);
        DrawReorderTemplate(m_categoryTitle, m_itemList, 0, dy);
        DrawReorderTemplate(m_openButton, m_itemList, 0, dy);
        DrawReorderTemplate(m_line, m_itemList, 0, dy);
        if (!group->expanded)
            continue;
        for (auto& c : group->items) {
            const int32_t a = dy + c->position;
            // Rows are tested one by one, because a long group can be partly in view.
            if (a > m_itemList->Height || a + c->height < 0)
                continue;
            if (m_check)
                m_check->Checked = c->ticked;
            DrawReorderTemplate(m_check, m_itemList, 0, a);
            if (m_htmlTemplate) {
                // The viewer shows the row's measured document within this block only, so the next
                // row starts from the viewer's normal state.
                VCHTMLViewer::ShownForDrawing title(*m_htmlTemplate, c->titleDocument.get());
                m_htmlTemplate->Height = c->textHeight;
                DrawReorderTemplate(m_htmlTemplate, m_itemList, 0, a);
                // Put back after each row, because every row sets its own text height.
                m_htmlTemplate->Height = m_templateHeight;
            }
            if (c->takesValue) {
                if (m_valueLabel)
                    m_valueLabel->Caption = c->display;
                DrawReorderTemplate(m_valuePanel, m_itemList, 0, a);
                DrawReorderTemplate(m_valueLabel, m_itemList, 0, a);
                DrawReorderTemplate(m_selectButton, m_itemList, 0, a);
            }
        }
    }
}

// ---- input ----------------------------------------------------------------------

void FilterEditUI::OnConditionRelease(int32_t x, int32_t y)
{
    if (!m_itemList)
        return;
    const int32_t t = CategoryTitleHeight();
    const int32_t scroll = m_conditionBar ? m_conditionBar->Position : 0;
    for (auto& group : m_groups) {
        const int32_t dy = group->position - scroll;
        // Only the title strip toggles the group: with dy = 50 and a title height of 40, that is y
        // from 51 to 89.
        if (y > dy && y < dy + t) {
            group->expanded = !group->expanded;
            LayoutGroups();
            // The layout has just moved the groups, so the search must end here.
            return;
        }
        if (!group->expanded)
            continue;
        for (auto& c : group->items) {
            const int32_t top = dy + c->position;
            if (!(y > top && y < top + c->height))
                continue;
            // Left of the value panel a tap ticks the row; from there on it opens the values. A
            // panel at 300 in a list at 20 puts the border at x = 280.
            const int32_t tickArea = m_valuePanel ? m_valuePanel->Left - m_itemList->Left : 0;
            if (x < tickArea) {
                c->ticked = !c->ticked;
                // The tick is tried first and taken back when it would exceed the limit.
                if (!BuildConditionText()) {
                    c->ticked = !c->ticked;
                    ShowMessageBox(GetText(kTooManyText), kRefusalKey, MessageBoxRequest::Ok, nullptr, true);
                }
                MarkRedraw();
            } else if (c->takesValue) {
                OpenValueList(*c);
            }
            return;
        }
    }
}

void FilterEditUI::OpenValueList(FilterConditionItem& item)
{
    // The id is kept instead of a pointer, because a reply can rebuild the rows while the list is
    // open.
    m_valueConditionId = item.id;
    if (!m_valueList)
        return;
    const std::vector<std::string> values = item.AllowedValues();
    m_valueList->SetItems(values);
    // No row is chosen yet, so a press that hits none is ignored in OnValuePick.
    m_valueList->RowIndex = -1;
    // The list is as tall as its values: five rows of 30 make 150.
    m_valueList->Height = int32_t(values.size()) * m_valueList->ItemHeight;
    for (VisualComponent* c : { m_optionLabel, static_cast<VisualComponent*>(m_valueList), m_bgPanel })
        SetControlVisible(c, true);
    // The cover lies under the list and its label, over everything else.
    if (m_bgPanel)
        m_bgPanel->BringToFront();
    if (m_optionLabel)
        m_optionLabel->BringToFront();
    m_valueList->BringToFront();
    MarkRedraw();
}

void FilterEditUI::CloseValueList()
{
    for (VisualComponent* c : { m_optionLabel, m_bgPanel, static_cast<VisualComponent*>(m_valueList) })
        SetControlVisible(c, false);
    MarkRedraw();
}

// Gives the picked value to the condition the list was opened for, then closes the list.
void FilterEditUI::OnValuePick()
{
    if (!m_valueList)
        return;
    const int32_t index = m_valueList->RowIndex;
    if (index < 0 || index >= int32_t(m_valueList->Items.size()))
        return;
    // The rows may have been rebuilt since the list opened, so the condition is looked up again
    // before its value is set.
    bool found = false;
    for (auto& group : m_groups)
        for (auto& c : group->items)
            if (c->id == m_valueConditionId)
                found = true;
    if (!found)
        return;
    SetConditionValue(m_valueConditionId, m_valueList->Items[size_t(index)]);
    CloseValueList();
}

void FilterEditUI::OnBgPress() { CloseValueList(); }

void FilterEditUI::OnTacticsPress(int32_t x, int32_t y)
{
    if (!m_tacticsList)
        return;
    GetScrollCtrl()->OnPress(x, y);
    // Remembered so that the release can check it ends on the same row. ClearLists resets it, so
    // it does not outlive the row.
    m_pressed = TacticsItemAt(y + m_tacticsList->Top);
}

void FilterEditUI::OnTacticsMove(int32_t x, int32_t y) { GetScrollCtrl()->OnDrag(x, y); }

void FilterEditUI::OnTacticsRelease(int32_t x, int32_t y)
{
    if (!m_tacticsList)
        return;
    UI_ScrollCtrl* scroll = GetScrollCtrl();
    scroll->OnRelease(x, y);
    FilterTacticsItem* pressed = m_pressed;
    // Cleared before the early returns, so no press is carried over to a later release.
    m_pressed = nullptr;
    // A longer movement was a scroll, not a tap, and must not select or delete.
    if (scroll->Travelled > CustomUI::DragThreshold())
        return;
    FilterTacticsItem* item = TacticsItemAt(y + m_tacticsList->Top);
    if (!item || item != pressed)
        return;
    if (m_delete) {
        const int32_t position = m_tacticsBar ? m_tacticsBar->Position : 0;
        const int32_t left = m_delete->Left - m_tacticsList->Left;
        // The delete button exists once as a template, so its place is worked out for the row:
        // template top 110, list top 100, row position 80 and scroll 30 give 110 + 80 - 100 - 30 =
        // 60.
        const int32_t top = m_delete->Top + item->position - m_tacticsList->Top - position;
        if (x > left && x < left + m_delete->Width && y > top && y < top + m_delete->Height) {
            AskDelete(*item);
            return;
        }
    }
    SelectTactics(item);
}

void FilterEditUI::AskDelete(FilterTacticsItem& item)
{
    // The id outlives a rebuild of the list while the question is open; the item reference might
    // not.
    m_deleteId = item.id;
    ShowMessageBox(GetText(kDeleteAskText, item.title), kDeleteAskKey, MessageBoxRequest::YesNo, nullptr, true);
}

void FilterEditUI::OnTacticsDoubleClick(int32_t, int32_t y)
{
    if (!m_tacticsList)
        return;
    FilterTacticsItem* item = TacticsItemAt(y + m_tacticsList->Top);
    if (!item)
        return;
    // Renaming is an unsaved change of the current tactic, saved with it.
    // Another row is made current first (asking about unsaved changes), so
    // the new name never goes with another tactic's id and conditions.
    if (item != m_currentItem) {
        SelectTactics(item);
        // When SelectTactics had to ask, the row is not current yet, and the renaming is given up.
        if (m_currentItem != item)
            return;
    }
    // The rename dialog is fetched on first use and kept for later ones.
    if (!m_rename && m_children)
        m_rename = m_children->GetEditGroupUI();
    if (!m_rename)
        return;
    m_rename->SetTitle(GetText(kRenameTitleText));
    m_rename->SetInitialName(item->title);
    m_rename->ShowModal(true);
}

// Starts a new tactic under the typed name; an empty name does nothing.
void FilterEditUI::OnAdd()
{
    if (!m_nameEdit || m_nameEdit->GetText().empty())
        return;
    // Target and name are set before SelectTactics, because with unsaved changes the switch
    // happens only later, after the question or the save. With nothing unsaved, SelectTactics
    // shows the name at once and clears the target itself.
    m_pending = kNewPending;
    m_newName = m_nameEdit->GetText();
    m_nameEdit->SetText(std::string());
    SelectTactics(nullptr);
}
