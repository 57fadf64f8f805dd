#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CustomUI;
class GameCenter;
struct UIMessage;

// The input rules and texts the account screens share: sign-up, password
// change, reset and feedback mail. Pure functions, any thread, but for the
// screen helpers at the end (main thread).
namespace account {

// Display texts of the account dialogs.
constexpr int32_t kVersionText = 12;
constexpr int32_t kMissingPhoneText = 1002;
constexpr int32_t kMissingCodeText = 1003;
constexpr int32_t kCodeResentText = 1004;
constexpr int32_t kShortPasswordText = 1005;
constexpr int32_t kPasswordsDifferText = 1006;
constexpr int32_t kShortConfirmationText = 1007;
constexpr int32_t kMissingAccountText = 1008;
constexpr int32_t kMissingReceiverText = 1009;
constexpr int32_t kNameNeedsAtText = 1022;
constexpr int32_t kResetSentText = 1025;
constexpr int32_t kPasswordChangedText = 1026;
constexpr int32_t kPasswordCharactersText = 1028;
constexpr int32_t kMailSentText = 1046;
constexpr int32_t kMissingContentText = 1047;
constexpr int32_t kResendCountdownText = 1099; // "%d" whole seconds left
constexpr int32_t kFirstProductTitleText = 30000;

// Message box titles the screens tell their boxes apart by.
constexpr const char* kInputErrorTitle = "err";
constexpr const char* kSucceedTitle = "succeed";
constexpr const char* kResetTitle = "reset";
constexpr const char* kResentTitle = "resent";
constexpr const char* kKickOutTitle = "Kick_out";

// Passwords are at least this many bytes of ASCII letters and digits.
constexpr size_t kMinPasswordBytes = 8;
// A mail subject holds at most this many bytes.
constexpr size_t kMaxSubjectBytes = 62;
// The type of the code request and of the feedback mail.
constexpr int32_t kSmsCodeType = 1;
constexpr int32_t kFeedbackType = 1;

// The text number of the first rule a new password and its confirmation
// break, checked in this order: password too short, password not letters and
// digits, confirmation too short, the two differ. 0 when both pass.
int32_t PasswordRuleText(const std::string& password, const std::string& confirmation);

// An account name must hold "@"; false (text 1022) otherwise. `name` loses
// every blank; `changed` tells whether one was removed.
bool CleanAccountName(std::string& name, bool& changed);

// `text` cut to at most `maxBytes` bytes without splitting a character.
std::string CutUtf8Text(const std::string& text, size_t maxBytes);

// The subject a mail screen starts with: the edit's hint with its single
// "%s" filled with the product title; any other hint (no conversion, two, or
// another kind) is plain text. At most kMaxSubjectBytes bytes.
std::string MailSubject(const std::string& hint, const std::string& productTitle);

// The lines of a rich edit as one mail body: joined with nothing between
// them, each line's first line feed written as a carriage return and a line
// feed.
std::string MailContent(const std::vector<std::string>& lines);

// Whether a non-zero reply code is the member service's answer to what was
// sent, not a failed or unreadable exchange (an HTTP status, no reply, an
// unreadable reply, no network): a name is thrown away only on an answer.
bool IsServiceVerdict(int32_t code);

// "text 12" and the application's version with its build suffix.
std::string VersionCaption();
// The title of the product of `edition` (0 to 6), else empty.
std::string ProductTitle(int32_t edition);

// The data center of the window whose screens are running, or null.
GameCenter* CurrentCenter();

// The messages of a dialog that sends one request: Back fades it back to its
// parent; the reply `replyId` shows `okText` in a box titled `okTitle` when it
// is good, else the reply's error (what was typed stays for another try).
// True when the message was one of these; a hidden dialog takes none. Main
// thread.
bool TakeDialogMessage(CustomUI& dialog, const UIMessage& message, int32_t replyId, int32_t okText,
                       const char* okTitle);

// After a resize: moves a screen the frame placed away from the window's left
// edge back to it, and with `toTop` to the top edge as well. Main thread.
void KeepAtEdge(CustomUI& screen, bool toTop);

} // namespace account
