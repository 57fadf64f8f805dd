#include "screens/frame/PlaceholderPageUI.h"

#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"

PlaceholderPageUI::PlaceholderPageUI(std::string className, std::string layout)
    : CustomUI(className), m_className(std::move(className)), m_layout(std::move(layout))
{
}

void PlaceholderPageUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    if (VCObject* entry = Controls().FindByName("NameLabel"))
        if (auto* label = dynamic_cast<VCLabel*>(entry->GetComponent()))
            label->Caption = m_className;
}
