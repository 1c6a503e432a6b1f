#include "ScriptingAPI/IMGUI/GUIContent.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"

namespace QuorlEngine
{
GUIContent* GUIContent::s_Text = nullptr;
GUIContent* GUIContent::s_None = nullptr;

GUIContent* GUIContent::get_none()
{
    if (s_None == nullptr)
        s_None = New(Vaxo::NewStringUtf8(""));
    return s_None;
}

void GUIContent::Construct()
{
    m_Text = Vaxo::NewStringUtf8("");
    m_Tooltip = Vaxo::NewStringUtf8("");
}

GUIContent* GUIContent::New(VString* text)
{
    auto* content = static_cast<GUIContent*>(Vaxo::NewObject(VClassOf<GUIContent>::Get()));
    Vaxo::RunDefaultConstructor(content);
    content->m_Text = text;
    return content;
}

GUIContent* GUIContent::Temp(VString* text)
{
    if (s_Text == nullptr)
        s_Text = New(text);
    s_Text->m_Text = text;
    return s_Text;
}

void GUIContent::ClearStaticCache()
{
    if (s_Text == nullptr)
        return;
    s_Text->m_Text = nullptr;
    s_Text->m_Tooltip = Vaxo::NewStringUtf8("");
}

void RegisterGUIContentClass(const char* image)
{
    Vaxo::Class<GUIContent>(image, "QuorlEngine", "GUIContent")
        .Field<&GUIContent::m_Text>("m_Text", kVFieldAttrPrivate)
        .Field<&GUIContent::m_Image>("m_Image", kVFieldAttrPrivate)
        .Field<&GUIContent::m_Tooltip>("m_Tooltip", kVFieldAttrPrivate)
        .StaticField<&GUIContent::s_Text>("s_Text", kVFieldAttrPrivate)
        .StaticField<&GUIContent::s_None>("s_None", kVFieldAttrPrivate)
        .Constructor<&GUIContent::Construct>()
        .Method<&GUIContent::get_text>("get_text").Method<&GUIContent::set_text>("set_text")
        .Method<&GUIContent::get_image>("get_image").Method<&GUIContent::set_image>("set_image")
        .Method<&GUIContent::get_tooltip>("get_tooltip").Method<&GUIContent::set_tooltip>("set_tooltip")
        .Method<&GUIContent::get_none>("get_none").Method<&GUIContent::Temp>("Temp").Method<&GUIContent::ClearStaticCache>("ClearStaticCache");
}
}
