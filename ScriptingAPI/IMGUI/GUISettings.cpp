/*
 * Holds the defaults, the creation and the registration of the scripting object for cursor and
 * selection appearance. New allocates the object and runs its registered constructor, which is
 * Construct, so it relies on RegisterGUISettingsClass having declared the class. The getters read
 * the stored fields, except that the flash speed may come from the platform instead.
 */
#include "ScriptingAPI/IMGUI/GUISettings.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<float (*)()> s_GetCursorFlashSpeed("QuorlEngine.GUISettings::Internal_GetCursorFlashSpeed()");
}

void GUISettings::Construct()
{
    m_DoubleClickSelectsWord = true;
    m_TripleClickSelectsLine = true;
    m_CursorColor = Color { 1.0f, 1.0f, 1.0f, 1.0f };
    // Negative, so that get_cursorFlashSpeed asks the platform until a value of zero or more is
    // stored.
    m_CursorFlashSpeed = -1.0f;
    m_SelectionColor = Color { 0.5f, 0.5f, 1.0f, 1.0f };
}

GUISettings* GUISettings::New()
{
    auto* settings = static_cast<GUISettings*>(Vaxo::NewObject(VClassOf<GUISettings>::Get()));
    Vaxo::RunDefaultConstructor(settings);
    return settings;
}

// Zero counts as a stored value: 0 is returned as 0, while the default of -1 leads to the internal
// call.
float GUISettings::get_cursorFlashSpeed() { return m_CursorFlashSpeed >= 0.0f ? m_CursorFlashSpeed : s_GetCursorFlashSpeed.Get()(); }

void RegisterGUISettingsClass(const char* image)
{
    Vaxo::Class<GUISettings>(image, "QuorlEngine", "GUISettings")
        .Field<&GUISettings::m_DoubleClickSelectsWord>("m_DoubleClickSelectsWord", kVFieldAttrPrivate).SerializeField()
        .Field<&GUISettings::m_TripleClickSelectsLine>("m_TripleClickSelectsLine", kVFieldAttrPrivate).SerializeField()
        .Field<&GUISettings::m_CursorColor>("m_CursorColor", kVFieldAttrPrivate).SerializeField()
        .Field<&GUISettings::m_CursorFlashSpeed>("m_CursorFlashSpeed", kVFieldAttrPrivate).SerializeField()
        .Field<&GUISettings::m_SelectionColor>("m_SelectionColor", kVFieldAttrPrivate).SerializeField()
        .Constructor<&GUISettings::Construct>()
        .Method<&GUISettings::get_cursorColor>("get_cursorColor").Method<&GUISettings::get_cursorFlashSpeed>("get_cursorFlashSpeed")
        .Method<&GUISettings::get_selectionColor>("get_selectionColor");
}
}
