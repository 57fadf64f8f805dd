/*
 * Holds the rules and text builders behind the account screens: password and name checks, mail
 * texts, captions, the sorting of result codes and the handling of dialog messages. The functions
 * keep no state between calls; they answer with text ids, strings or flags, or act on the screen
 * passed in. A mail subject passes a format check first and a cut to its byte limit last.
 */
#include "screens/account/AccountRules.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/core/BuildInfo.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "engine/text/TextEncoding.h"
#include "globalfunc/TextHelpers.h"
#include "ui/CustomUI.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"

namespace account {

// Returns the text id of the first rule broken, or 0 when all hold, so the order of the tests
// decides which message is seen. The confirmation needs no character test: it must equal a
// password that has already passed one.
int32_t PasswordRuleText(const std::string& password, const std::string& confirmation)
{
    if (password.size() < kMinPasswordBytes)
        return kShortPasswordText;
    if (!IsAsciiAlphanumeric(password))
        return kPasswordCharactersText;
    if (confirmation.size() < kMinPasswordBytes)
        return kShortConfirmationText;
    if (password != confirmation)
        return kPasswordsDifferText;
    return 0;
}

// False means there is no '@', and the name is left untouched. Otherwise spaces are removed in
// place: "a b@c" becomes "ab@c".
bool CleanAccountName(std::string& name, bool& changed)
{
    changed = false;
    if (name.find('@') == std::string::npos)
        return false;
    changed = RemoveChar(name, ' ');
    return true;
}

// Cuts only between whole characters, so the result may be shorter than maxBytes. With a limit of
// 4, one 1-byte and two 2-byte characters stop at 3 bytes, since the next step would reach 5.
std::string CutUtf8Text(const std::string& text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    size_t end = 0;
    while (end < text.size()) {
        int length = Utf8CharLengthAt(text, end);
        // A step of zero would keep the loop from ever advancing.
        if (length <= 0)
            length = 1; // a malformed byte stands alone
        if (end + static_cast<size_t>(length) > maxBytes)
            break;
        end += static_cast<size_t>(length);
    }
    return text.substr(0, end);
}

namespace {

// True when `format` holds exactly one conversion and it is "%s"; "%%" is a
// literal percent sign.
bool HasSingleTextConversion(const std::string& format)
{
    int32_t conversions = 0;
    bool text = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        // Skips both signs, so "100%% %s" counts as one conversion.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        ++conversions;
        // Overwritten by each conversion; the count of 1 in the return makes the last one the only
        // one.
        text = i + 1 < format.size() && format[i + 1] == 's';
    }
    return conversions == 1 && text;
}

} // namespace

std::string MailSubject(const std::string& hint, const std::string& productTitle)
{
    // A hint with any other set of conversions is used as it stands, so the formatter never sees
    // one that does not match its single argument.
    std::string subject = HasSingleTextConversion(hint) ? FormatTextArgs(hint, productTitle) : hint;
    return CutUtf8Text(subject, kMaxSubjectBytes);
}

// Lines are joined with nothing between them, so a break comes from a line's own feed: "a\n" and
// "b" give "a\r\nb".
std::string MailContent(const std::vector<std::string>& lines)
{
    std::string content;
    for (const std::string& line : lines) {
        const size_t feed = line.find('\n');
        if (feed == std::string::npos) {
            content += line;
            continue;
        }
        content.append(line, 0, feed);
        content += "\r\n";
        content.append(line, feed + 1, std::string::npos);
    }
    return content;
}

// Tells the service's own answer from a failure on the way to it: 404 is an HTTP status and gives
// false, as do the named transfer results.
bool IsServiceVerdict(int32_t code)
{
    constexpr int32_t kFirstHttpStatus = 100, kLastHttpStatus = 599;
    if (code >= kFirstHttpStatus && code <= kLastHttpStatus)
        return false;
    return code != GameCenter::ResultUnreadable && code != GameCenter::ResultTransferFailed &&
           code != GameCenter::ResultOffline && code != GameCenter::ResultCertificateRefused &&
           code != GameCenter::ResultPinRefused;
}

std::string VersionCaption()
{
    return GetText(kVersionText) + GetAppVersion() + GetAppVersionSuffix();
}

std::string ProductTitle(int32_t edition)
{
    if (edition < 0 || edition >= GameCenter::kEditionCount)
        return std::string();
    // Title ids lie two apart, so edition 1 uses the first id plus 2.
    return GetText(kFirstProductTitleText + 2 * edition);
}

GameCenter* CurrentCenter()
{
    return GetGameCenter(GameContext::Current());
}

// True means the message was consumed. A hidden dialog takes nothing, not even its own reply.
bool TakeDialogMessage(CustomUI& dialog, const UIMessage& message, int32_t replyId, int32_t okText,
                       const char* okTitle)
{
    if (!dialog.IsVisible())
        return false;
    if (message.id == UIMessageId::Back) {
        dialog.FadeBackToParent();
        return true;
    }
    if (message.id != replyId)
        return false;
    // The reply carries its result in p1; 0 is success, and other values go to the error box.
    const int32_t code = static_cast<int32_t>(message.p1);
    if (code == 0)
        dialog.ShowMessageBox(GetText(okText), okTitle, MessageBoxRequest::Ok, nullptr, true);
    else
        dialog.ShowErrorCode(code);
    return true;
}

// Sets x to 0 and keeps y unless toTop is set: from (12, 30) the screen goes to (0, 30), or to (0,
// 0) with toTop. A screen already in place is not moved.
void KeepAtEdge(CustomUI& screen, bool toTop)
{
    int32_t x = 0, y = 0;
    screen.GetPosition(x, y);
    const int32_t top = toTop ? 0 : y;
    if (x != 0 || y != top)
        screen.MoveTo(0, top);
}

} // namespace account
