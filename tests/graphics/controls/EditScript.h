/*
 * Decodes a byte string two bytes at a time into operations on two controls, and reports broken
 * rules through a callback without stopping. In the first byte the low four bits choose the
 * operation and bit 16 chooses the control: the rich edit's line editor when set, the link edit
 * when clear. The second byte is the argument, and a clipboard fill takes further bytes from the
 * same stream. Controls, clipboard and the last checked texts live as long as the object, so each
 * step starts from what the earlier ones left.
 */
#pragma once

#include "MemoryClipboard.h"
#include "RecordingDisplay.h"
#include "graphics/controls/InputTypes.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEditWithHyperLink.h"
#include "graphics/controls/VCRichEdit.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

// Plays a byte string as keys, typed text, pastes of arbitrary bytes, clicks
// and drags on a link edit and a rich edit, and checks after every step what
// must always hold: carets on character boundaries, only clean text inside,
// MaxLength and MaxLines kept, a password never leaving as itself, link
// ranges whole characters of the text.
class EditScript {
public:
    using Failure = std::function<void(const std::string&)>;

    explicit EditScript(Failure fail) : m_fail(std::move(fail))
    {
        CurrentDisplay = &m_display;
        m_edit = new VCEditWithHyperLink();
        m_edit->Left = 5;
        m_edit->Top = 5;
        m_edit->Width = 60;
        m_edit->Font.FontSize = 10;
        m_edit->MaxLength = 0;
        m_rich = new VCRichEdit();
        m_rich->Left = 5;
        m_rich->Top = 40;
        m_rich->Width = 60;
        m_rich->Height = 50;
        m_rich->Font.FontSize = 10;
        m_rich->Editor->Font.FontSize = 10;
        // Low enough for a short script to reach; Check compares the line count with it after each
        // step.
        m_rich->MaxLines = 6;
        m_desktop.AddPanel(m_edit);
        m_desktop.AddPanel(m_rich);
    }
    // The body runs before the members are destroyed, so the global no longer points at m_display
    // when that goes.
    ~EditScript() { CurrentDisplay = nullptr; }

    // For example, bytes 16 and 5 send KeyDown to the line editor with keys[5], Home. Bits above
    // 16 in the first byte change nothing, so 48 acts as 16 does.
    void Run(const uint8_t* data, size_t size)
    {
        // The corpus picks keys by their place in this list: append, never reorder.
        static const int32_t keys[] = { VKey::Back, VKey::Return, VKey::Shift, VKey::Control, VKey::End,
                                        VKey::Home, VKey::Left, VKey::Up, VKey::Right, VKey::Down,
                                        VKey::Delete, VKey::C, VKey::V, VKey::X };
        // Also picked by place. The 14 and 13 in the modulos below are the lengths of the two
        // lists: an appended entry is reached only when its modulo grows with it.
        static const char* pieces[] = {
            "a", " ", "\xE4\xB8\xAD", "\xF0\x9F\x91\xA8", "\xE2\x80\x8D", "\xCC\x81", "\xF0\x9F\x8F\xBD",
            "\n", "\x01", "\xFF", "\t", "\xC3", "ab cd",
        };
        size_t at = 0;
        // Reads as 0 past the end, so a script of odd length still plays its last operation, with
        // argument 0.
        auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
        while (at < size) {
            const uint8_t op = next();
            const uint8_t arg = next();
            // One object through two types: `target` for keys, text and pointer input, `edit` for
            // the clipboard calls.
            VisualComponent* target = (op & 16) ? static_cast<VisualComponent*>(m_rich->Editor)
                                                 : static_cast<VisualComponent*>(m_edit);
            VCEdit* edit = (op & 16) ? static_cast<VCEdit*>(m_rich->Editor) : m_edit;
            switch (op % 16) {
            case 0:
                target->KeyDown(keys[arg % 14]);
                break;
            case 1:
                target->KeyUp(keys[arg % 14]);
                break;
            case 2:
                target->Char(pieces[arg % 13]);
                break;
            case 3: {
                // Takes at most 23 bytes, fewer near the end of the script. The length is
                // explicit, so zero bytes reach the clipboard too.
                const size_t n = std::min<size_t>(arg % 24, size - at);
                m_clipboard.text.assign(reinterpret_cast<const char*>(data + at), n);
                m_clipboard.has = true;
                at += n;
                break;
            }
            case 4:
                edit->Paste();
                break;
            case 5:
            case 6: {
                // Emptied first, so that text found afterwards was put there by this Copy or Cut.
                // The selection is read before the call because Cut removes it.
                m_clipboard.text.clear();
                const std::string selected = (op & 16) ? m_rich->Editor->GetLineSelectedText() : m_edit->GetSelectedText();
                if (op % 16 == 5)
                    edit->Copy();
                else
                    edit->Cut();
                CheckMask(edit, selected);
                break;
            }
            case 7:
                if (op & 16)
                    m_rich->MouseUp(MouseButton::Primary, arg % 70, arg / 2, false);
                else
                    m_edit->MouseDown(MouseButton::Primary, arg % 70, 3);
                break;
            case 8:
                // For the rich edit y runs from -100 to 155, above and below its height of 50; x
                // up to 69 passes the width of 60.
                target->MouseMove(arg % 70, (op & 16) ? int32_t(arg) - 100 : 3);
                break;
            case 9:
                edit->MouseUp(arg & 1, arg % 70, 3, false);
                break;
            case 10:
                m_edit->MaxLength = arg % 8;
                break;
            case 11:
                // An odd argument removes the mask. Otherwise bit 2 chooses between a mask of one
                // byte and one of three, so byte counts and character counts differ.
                m_edit->PasswordChar = (arg & 1) ? std::string() : std::string(arg & 2 ? "*" : "\xE2\x97\x8F");
                m_edit->SetText(m_edit->Text); // no change: the mask follows at the next edit
                break;
            case 12: {
                // A link goes in with its text, as screens add them.
                std::string text = m_edit->Text;
                // The modulo is size + 1 so the end is a valid place: in "ab", argument 5 gives 2
                // and the link is appended as 2..3.
                const int32_t first = VCEdit::FloorBoundary(text, int32_t(arg % (text.size() + 1)));
                bool insideLink = false;
                // With a link at 4..5, place 5 is inside and skipped, while 4 and 6 touch its
                // edges and are allowed.
                for (const auto& link : m_edit->Links)
                    insideLink |= link.First < first && first <= link.Last;
                if (insideLink)
                    break; // a link inside a link is not a thing screens make
                text.insert(size_t(first), "@@");
                // The text goes in before the range, since AddLink shifts the ranges at or after
                // the new one.
                m_edit->SetText(text);
                m_edit->AddLink(arg, first, first + 1);
                break;
            }
            case 13:
                target->SetFocus();
                m_rich->SetFocus();
                break;
            case 14:
                target->DoubleClick(MouseButton::Primary, 1, 1);
                break;
            default:
                m_edit->Update();
                m_rich->Update();
                m_desktop.Draw();
                break;
            }
            Check(int(op));
        }
    }

private:
    // Describes the link edit's state even when the rich edit failed. `op` is the whole byte: 21
    // is a copy (5) on the line editor (16). Text is printed as byte values because it may hold
    // unprintable bytes.
    void Fail(const std::string& what, int op)
    {
        std::string state = " text";
        for (unsigned char c : m_edit->Text)
            state += " " + std::to_string(int(c));
        state += " caret " + std::to_string(m_edit->Caret) + " links";
        for (const auto& link : m_edit->Links)
            state += " " + std::to_string(link.First) + ".." + std::to_string(link.Last);
        m_fail(what + " after op " + std::to_string(op) + state);
    }

    void CheckMask(VCEdit* edit, const std::string& selected)
    {
        if (edit != m_edit || m_edit->PasswordChar.empty() || m_clipboard.text.empty())
            return;
        const std::string& mask = m_edit->PasswordChar;
        // One mask per character, not per byte: a selected three-byte character and an "a" under a
        // three-byte mask must give 6 bytes.
        if (m_clipboard.text.size() != size_t(VCEdit::CountChars(selected)) * mask.size())
            m_fail("clipboard is not the mask");
        for (size_t i = 0; i + mask.size() <= m_clipboard.text.size(); i += mask.size())
            if (m_clipboard.text.compare(i, mask.size(), mask) != 0)
                m_fail("clipboard is not the mask");
    }

    // Whether `text` is clean, looking only at what changed since the clean
    // `checked` (then made `text`), and a character either side: a script
    // that doubles a paste makes the texts megabytes long, and looking
    // through all of them at every step cost more than the edits.
    static bool CleanSinceChecked(const std::string& text, std::string& checked, bool keepLineFeeds)
    {
        constexpr size_t kBlock = 4096;
        const size_t common = std::min(text.size(), checked.size());
        size_t first = 0; // bytes the same at the start
        while (first + kBlock <= common && std::memcmp(&text[first], &checked[first], kBlock) == 0)
            first += kBlock;
        while (first < common && text[first] == checked[first])
            ++first;
        size_t last = 0; // and at the end
        auto sameEnd = [&](size_t n) {
            return std::memcmp(&text[text.size() - last - n], &checked[checked.size() - last - n], n) == 0;
        };
        // The end match stops where the start match ended, so the two never overlap. From "aa" to
        // "aaa" the start takes 2 bytes and the end none, leaving byte 2 as the change.
        while (last + kBlock <= common - first && sameEnd(kBlock))
            last += kBlock;
        while (last < common - first && sameEnd(1))
            ++last;
        // Out to whole characters, with the one before and after the change,
        // as the edit's own walk cuts them.
        const int32_t from = VCEdit::FloorBoundary(text, int32_t(first) - 8);
        // One byte inserted at 50 into 99 gives 42..59 before rounding. The end is capped at the
        // text's size, and a negative start floors to 0.
        const int32_t to = VCEdit::CeilBoundary(text, int32_t(std::min(text.size() - last + 8, text.size())));
        const std::string changed = text.substr(size_t(from), size_t(to - from));
        const bool clean = VCEdit::CleanInput(changed, keepLineFeeds) == changed;
        // Stored even when unclean, so the next step is compared with this text.
        checked = text;
        return clean;
    }

    void Check(int op)
    {
        const std::string& text = m_edit->Text;
        if (!CleanSinceChecked(text, m_checkedText, false))
            Fail("unclean edit text", op);
        if (m_edit->Caret < 0 || m_edit->Caret > int32_t(text.size()) ||
            VCEdit::FloorBoundary(text, m_edit->Caret) != m_edit->Caret)
            Fail("edit caret off a boundary", op);
        // Last is inclusive, so the end boundary is Last + 1. The range test comes first, so
        // boundaries are looked up only for indexes within the text.
        for (const auto& link : m_edit->Links)
            if (link.First < 0 || link.Last < link.First || link.Last >= int32_t(text.size()))
                Fail("link outside the text", op);
            else if (VCEdit::FloorBoundary(text, link.First) != link.First ||
                     VCEdit::FloorBoundary(text, link.Last + 1) != link.Last + 1)
                Fail("link off a boundary", op);
        if (!CleanSinceChecked(m_rich->Lines.GetText(), m_checkedRich, true))
            Fail("unclean rich text", op);
        if (int32_t(m_rich->Lines.size()) > m_rich->MaxLines)
            Fail("more lines than MaxLines", op);
        const VCEditHelper* editor = m_rich->Editor;
        // Current may be 0 while the list is empty; above 0 it must name an existing line.
        if (m_rich->Current < 0 || (m_rich->Current > 0 && size_t(m_rich->Current) >= m_rich->Lines.size()))
            Fail("current line outside the list", op);
        if (editor->Caret < 0 || editor->Caret > int32_t(editor->Text.size()) ||
            VCEdit::FloorBoundary(editor->Text, editor->Caret) != editor->Caret)
            Fail("line editor caret off a boundary", op);
    }

    Failure m_fail;
    // One baseline per control, both starting empty, so the first check covers whatever text has
    // appeared by then.
    std::string m_checkedText, m_checkedRich;
    // Members are destroyed in reverse order: the desktop goes before the clipboard and the
    // display.
    RecordingDisplay m_display;
    MemoryClipboard m_clipboard;
    VCDesktop m_desktop;
    VCEditWithHyperLink* m_edit;
    VCRichEdit* m_rich;
};
