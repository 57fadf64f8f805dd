#include "ui/CustomUI.h"

#include "engine/tables/StringPreset.h"

namespace {

constexpr int32_t kTokenRefused = 401;
constexpr int32_t kServerNotice = 912;
constexpr int32_t kServerNoticeAlso = 943;
constexpr int32_t kCodeFormatText = 16;
const char* const kErrorTitle = "error";

} // namespace

std::string CustomUI::ErrorCodeText(int32_t code)
{
    const std::string own = GetText(code);
    const std::string number = GetText(kCodeFormatText, code);
    if (own.empty())
        return number;
    return own + "(" + number + ")";
}

void CustomUI::ShowErrorCode(int32_t code)
{
    if (code <= 0 || code == kTokenRefused || code == kServerNotice || code == kServerNoticeAlso)
        return;
    ShowMessageBox(ErrorCodeText(code), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
}
