/*
 * Builds messages that share ownership of their text, and reads that text back.
 */
#include "ui/UIMessage.h"

const std::string& UIMessage::Text() const
{
    static const std::string empty;
    return text ? *text : empty;
}

UIMessage UIMessage::WithText(int32_t id, std::string text, int64_t p2, UI* target)
{
    return WithSharedText(id, std::make_shared<const std::string>(std::move(text)), p2, target);
}

UIMessage UIMessage::WithSharedText(int32_t id, std::shared_ptr<const std::string> text, int64_t p2, UI* target)
{
    UIMessage message;
    message.id = id;
    message.text = std::move(text);
    // Taken from message.text because the parameter has been moved from; the text must not be null
    // here.
    message.p1 = int64_t(reinterpret_cast<intptr_t>(message.text->c_str()));
    message.p2 = p2;
    message.target = target;
    return message;
}
