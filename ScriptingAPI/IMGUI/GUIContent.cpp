/*
 * Creates the content objects controls draw and keeps three of them in static slots: a text
 * temporary, an image temporary and the one that shows nothing. Each slot is filled on first use.
 * The temporaries are then overwritten by every later call, so a caller that needs to keep the
 * values takes a Copy. ClearTemps drops what the temporaries refer to but keeps the objects for
 * reuse.
 */
#include "ScriptingAPI/IMGUI/GUIContent.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"

namespace QuorlEngine
{
GUIContent* GUIContent::s_Text = nullptr;
GUIContent* GUIContent::s_Image = nullptr;
GUIContent* GUIContent::s_None = nullptr;

GUIContent* GUIContent::get_none()
{
    // Created once and kept, because a second instance would fail comparisons with pointers handed
    // out earlier.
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
    // Stored after the constructor has run, since Construct would otherwise replace it.
    content->m_Text = text;
    return content;
}

GUIContent* GUIContent::Copy(GUIContent* source)
{
    Vaxo::CheckNotNull(source);
    // Only references are copied: both contents share the same strings and texture until one of
    // them is set anew.
    GUIContent* copy = New(source->m_Text);
    copy->m_Image = source->m_Image;
    copy->m_Tooltip = source->m_Tooltip;
    return copy;
}

namespace
{
// Takes the slot by reference so the new object lands in the static itself. Resetting the tooltip
// on every call keeps one user's tooltip from appearing with the next user's content.
GUIContent* SharedTemporaryContent(GUIContent*& slot)
{
    if (slot == nullptr)
        slot = GUIContent::New(nullptr);
    slot->m_Tooltip = Vaxo::NewStringUtf8("");
    return slot;
}
}

GUIContent* GUIContent::TempText(VString* text)
{
    GUIContent* content = SharedTemporaryContent(s_Text);
    content->m_Text = text;
    return content;
}

GUIContent* GUIContent::TempImage(Texture* image)
{
    GUIContent* content = SharedTemporaryContent(s_Image);
    content->m_Image = image;
    return content;
}

// Between events the shared temporaries hold no strings or textures.
void GUIContent::ClearTemps()
{
    // A slot is still null if its overload has not been used yet.
    if (s_Text != nullptr)
    {
        s_Text->m_Text = nullptr;
        s_Text->m_Tooltip = Vaxo::NewStringUtf8("");
    }
    if (s_Image != nullptr)
    {
        s_Image->m_Image = nullptr;
        s_Image->m_Tooltip = Vaxo::NewStringUtf8("");
    }
}

void RegisterGUIContentClass(const char* image)
{
    Vaxo::Class<GUIContent>(image, "QuorlEngine", "GUIContent")
        .Field<&GUIContent::m_Text>("m_Text", kVFieldAttrPrivate)
        .Field<&GUIContent::m_Image>("m_Image", kVFieldAttrPrivate)
        .Field<&GUIContent::m_Tooltip>("m_Tooltip", kVFieldAttrPrivate)
        .StaticField<&GUIContent::s_Text>("s_Text", kVFieldAttrPrivate)
        .StaticField<&GUIContent::s_Image>("s_Image", kVFieldAttrPrivate)
        .StaticField<&GUIContent::s_None>("s_None", kVFieldAttrPrivate)
        .Constructor<&GUIContent::Construct>()
        .Method<&GUIContent::get_text>("get_text").Method<&GUIContent::set_text>("set_text")
        .Method<&GUIContent::get_image>("get_image").Method<&GUIContent::set_image>("set_image")
        .Method<&GUIContent::get_tooltip>("get_tooltip").Method<&GUIContent::set_tooltip>("set_tooltip")
        .Method<&GUIContent::get_none>("get_none").Method<&GUIContent::Copy>("Copy")
        .Method<&GUIContent::TempText>("TempText").Method<&GUIContent::TempImage>("TempImage").Method<&GUIContent::ClearTemps>("ClearTemps");
}
}
