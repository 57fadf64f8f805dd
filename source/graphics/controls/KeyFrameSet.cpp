/*
 * Converts points to and from text for the key sets.
 */
#include "graphics/controls/KeyFrameSet.h"

#include "engine/text/TextAppend.h"
#include "engine/text/TextParse.h"

std::string KeyValueText(const Vector2<float>& value)
{
    std::string text;
    AppendFloatField(text, value.x);
    AppendFloatField(text, value.y);
    return text;
}

Vector2<float> KeyValueFromText(const std::string& text)
{
    Vector2<float> value;
    // The inner parse stores x and returns the text left for y.
    ParseFloatPrefix(ParseFloatPrefix(text, value.x), value.y);
    return value;
}
