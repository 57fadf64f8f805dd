/*
 * Builds a placeholder page; the base reads className before it is moved.
 */
#include "screens/frame/PlaceholderPageUI.h"

PlaceholderPageUI::PlaceholderPageUI(std::string className, std::string layout)
    : CustomUI(className), m_className(std::move(className)), m_layout(std::move(layout))
{
}
