#pragma once

#include <string>

class GameForm;

// The native text entry of one window over SDL text input: while an edit of
// the engine has the focus, text input is on and the input method's
// composition window is placed over the edit (SDL_SetTextInputRect); each
// committed text goes to the engine one user-perceived character at a time;
// the composition in progress is kept for the window. Main thread only.
class SoftKeyboardDelegate {
public:
    explicit SoftKeyboardDelegate(GameForm* form) : m_form(form) { }

    // Turns text input on over the focused edit. `allowReturn` is kept (Return
    // always reaches the engine as key 13).
    void ShowKeyboard(bool allowReturn);
    void HideKeyboard();
    // Places the input method's window over the focused edit at its caret.
    void PlaceOverEdit();
    // Hands the composition to the focused edit, which draws it.
    void ShowComposition();
    // SDL_TEXTINPUT: the committed text, cut into characters.
    void OnTextInput(const char* text);
    // SDL_TEXTEDITING: the composition in progress (empty when it ended).
    void OnTextEditing(const char* composition);

    bool IsActive() const { return m_active; }
    bool AllowReturn() const { return m_allowReturn; }
    const std::string& Composition() const { return m_composition; }

private:
    GameForm* m_form; // not owned
    bool m_active { false };
    bool m_allowReturn { false };
    std::string m_composition;
};
