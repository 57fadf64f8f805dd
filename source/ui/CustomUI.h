#pragma once

#include "ui/UI.h"

#include <cstdint>
#include <string>

// The base of the application's screens.
class CustomUI : public UI {
public:
    explicit CustomUI(std::string name = std::string()) : UI(std::move(name)) { }

    // Shows the standard error box for a result code: the code's own text
    // followed by text 16 of the code in parentheses, titled "error". Codes
    // of 0 and below, 401 (answered by a fresh token) and the server notices
    // 912 and 943 (they arrive as their own message) show nothing.
    void ShowErrorCode(int32_t code);
    // The text ShowErrorCode shows for `code`.
    static std::string ErrorCodeText(int32_t code);
};
