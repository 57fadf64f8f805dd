#include "platform/linux/SoftKeyboardDelegate.h"

#include "graphics/controls/VCEdit.h"
#include "platform/linux/GameForm.h"
#include "platform/linux/KeyTranslation.h"
#include "platform/linux/OpenGLView.h"

#include <SDL.h>

namespace {

// The composition window is a little taller than the edit.
constexpr float kHeightFactor = 1.1f;

} // namespace

void SoftKeyboardDelegate::ShowKeyboard(bool allowReturn)
{
    m_allowReturn = allowReturn;
    m_composition.clear();
    PlaceOverEdit();
    if (!m_active) {
        SDL_StartTextInput();
        m_active = true;
    }
}

void SoftKeyboardDelegate::HideKeyboard()
{
    m_composition.clear();
    ShowComposition();
    if (m_active) {
        SDL_StopTextInput();
        m_active = false;
    }
}

void SoftKeyboardDelegate::PlaceOverEdit()
{
    GameContext* context = m_form ? m_form->Context() : nullptr;
    OpenGLView* view = m_form ? m_form->View() : nullptr;
    if (!context || !view)
        return;
    auto* edit = dynamic_cast<VCEdit*>(context->FocusedEdit());
    if (!edit)
        return;
    // Engine pixels to window points.
    const double scale = view->ScaleFactor() > 0 ? view->ScaleFactor() : 1.0;
    SDL_Rect rect;
    rect.x = int(double(edit->Left + edit->CaretOffset) / scale);
    rect.y = int(double(edit->Top) / scale);
    rect.w = int(double(edit->Width) / scale);
    rect.h = int(double(float(edit->Height) * kHeightFactor) / scale);
    SDL_SetTextInputRect(&rect);
}

void SoftKeyboardDelegate::ShowComposition()
{
    if (GameContext* context = m_form ? m_form->Context() : nullptr)
        context->SetComposition(m_composition);
}

void SoftKeyboardDelegate::OnTextInput(const char* text)
{
    m_composition.clear();
    ShowComposition();
    if (!m_form || !text)
        return;
    for (const std::string& character : SplitGraphemes(text))
        m_form->OnTextInput(character);
}

void SoftKeyboardDelegate::OnTextEditing(const char* composition)
{
    m_composition = composition ? composition : "";
    ShowComposition();
    if (!m_composition.empty())
        PlaceOverEdit();
}
