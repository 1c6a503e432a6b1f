/*
 * Keeps a set of named GUI styles and finds them by name without regard to letter case. Construct
 * fills the built-in slots, and Apply rebuilds the dictionary through BuildStyleCache, which
 * merges the slots with the custom styles. FindStyle reads that dictionary and builds it first if
 * there is none; GetStyle adds a warning and a fallback style. The setters here call Apply,
 * because the dictionary holds style pointers and would otherwise keep giving out the replaced
 * ones. The error style and the current skin are static and shared by all skins.
 */
#include "ScriptingAPI/IMGUI/GUISkin.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringMembers.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUISettings.h"
#include "ScriptingAPI/IMGUI/GUIStyleState.h"

namespace QuorlEngine
{
GUIStyle* GUISkin::s_Error = nullptr;
GUISkin* GUISkin::s_Current = nullptr;

namespace
{
Vaxo::InternalCall<void (*)(Object*)> s_SetDefaultFont("QuorlEngine.GUIStyle::SetDefaultFont(QuorlEngine.Font)");

// Alignment values as set_alignment takes them; they are passed to the engine as plain integers.
constexpr int32_t kUpperCenter = 1;
constexpr int32_t kMiddleCenter = 4;
// Room for the title above a window's contents.
constexpr RectOffsetRecord kWindowPadding { 8, 8, 22, 8 };
// Lifts the title from below the padding into it.
constexpr Vector2 kWindowTitleOffset { 0.0f, -18.0f };

// (slot, style name), in stored order.
#define QUORL_GUI_SKIN_STYLES(X)                                                                       \
    X(m_box, "box") X(m_button, "button") X(m_toggle, "toggle") X(m_label, "label")                   \
    X(m_textField, "textField") X(m_textArea, "textArea") X(m_window, "window")                       \
    X(m_horizontalSlider, "horizontalSlider") X(m_horizontalSliderThumb, "horizontalSliderThumb")    \
    X(m_verticalSlider, "verticalSlider") X(m_verticalSliderThumb, "verticalSliderThumb")            \
    X(m_horizontalScrollbar, "horizontalScrollbar")                                                   \
    X(m_horizontalScrollbarThumb, "horizontalScrollbarThumb")                                         \
    X(m_horizontalScrollbarLeftButton, "horizontalScrollbarLeftButton")                               \
    X(m_horizontalScrollbarRightButton, "horizontalScrollbarRightButton")                             \
    X(m_verticalScrollbar, "verticalScrollbar") X(m_verticalScrollbarThumb, "verticalScrollbarThumb") \
    X(m_verticalScrollbarUpButton, "verticalScrollbarUpButton")                                       \
    X(m_verticalScrollbarDownButton, "verticalScrollbarDownButton") X(m_ScrollView, "scrollView")

// The slots in the order the dictionary registers them: the window right after the label.
#define QUORL_GUI_SKIN_CACHE_ORDER(X)                                                                  \
    X(m_box, "box") X(m_button, "button") X(m_toggle, "toggle") X(m_label, "label")                   \
    X(m_window, "window") X(m_textField, "textField") X(m_textArea, "textArea")                       \
    X(m_horizontalSlider, "horizontalSlider") X(m_horizontalSliderThumb, "horizontalSliderThumb")    \
    X(m_verticalSlider, "verticalSlider") X(m_verticalSliderThumb, "verticalSliderThumb")            \
    X(m_horizontalScrollbar, "horizontalScrollbar")                                                   \
    X(m_horizontalScrollbarThumb, "horizontalScrollbarThumb")                                         \
    X(m_horizontalScrollbarLeftButton, "horizontalScrollbarLeftButton")                               \
    X(m_horizontalScrollbarRightButton, "horizontalScrollbarRightButton")                             \
    X(m_verticalScrollbar, "verticalScrollbar") X(m_verticalScrollbarThumb, "verticalScrollbarThumb") \
    X(m_verticalScrollbarUpButton, "verticalScrollbarUpButton")                                       \
    X(m_verticalScrollbarDownButton, "verticalScrollbarDownButton") X(m_ScrollView, "scrollView")

// The dictionary's key: the ordinal upper case, so that letter case never tells two names apart.
VString* StyleKey(VString* name)
{
    // A null name raises the exception here, before any string member is called. This covers both
    // the lookup in FindStyle and the names of custom styles in BuildStyleCache.
    if (name == nullptr)
        Vaxo::RaiseCoreException("ArgumentNullException", "Value cannot be null.\nParameter name: key");
    return static_cast<VStringMembers*>(name)->ToUpper();
}

const char* EventTypeNameOrNone()
{
    Event* current = Event::get_current();
    return current != nullptr ? EventTypeName(current->get_type()) : "none";
}
}

// Runs as the registered constructor for objects made by the script system, and is called directly
// by NewScriptOnly. It does not build the dictionary; that is left to Apply or to the first
// FindStyle.
void GUISkin::Construct()
{
// Expands to one assignment per slot, so a slot added to the style list is created here, filled by
// BuildStyleCache and registered as a field without further edits. The separate cache order list
// needs the new slot too.
#define QUORL_MAKE_GUI_SKIN_STYLE(field, name) field = GUIStyle::New(name);
    QUORL_GUI_SKIN_STYLES(QUORL_MAKE_GUI_SKIN_STYLE)
#undef QUORL_MAKE_GUI_SKIN_STYLE
    m_button->set_alignment(kMiddleCenter);
    m_window->set_alignment(kUpperCenter);
    m_window->SetPadding(kWindowPadding);
    // With 22 units of top padding and an offset of -18, the title starts 4 units below the
    // window's top edge.
    m_window->set_contentOffset(kWindowTitleOffset);
    // One entry with no style in it yet; BuildStyleCache skips null entries.
    m_CustomStyles = Vaxo::NewArrayOf<GUIStyle*>(1);
    m_Settings = GUISettings::New();
}

// Goes through ScriptableObject, so the skin gets its engine object as well as its scripting
// object.
GUISkin* GUISkin::New()
{
    return static_cast<GUISkin*>(ScriptableObject::CreateInstanceFromType(Vaxo::GetSystemType(VClassOf<GUISkin>::Get())));
}

GUISkin* GUISkin::NewScriptOnly()
{
    // Allocates the scripting object alone and then calls Construct by hand. Apply is not called
    // here, so the skin leaves this method without a dictionary of its own making.
    auto* skin = static_cast<GUISkin*>(Vaxo::NewObject(VClassOf<GUISkin>::Get()));
    skin->Construct();
    return skin;
}

void GUISkin::Apply()
{
    // A missing array is only logged, not treated as an error: BuildStyleCache counts it as having
    // no entries.
    if (m_CustomStyles == nullptr)
        LogString("The skin has no custom styles array; only its built-in styles are found by name.");
    BuildStyleCache();
}

// Builds the dictionary anew, so names that are no longer used disappear. The order matters: null
// slots are filled first because the caching step dereferences each slot, and the custom styles
// come last so that they replace a slot of the same name.
void GUISkin::BuildStyleCache()
{
#define QUORL_FILL_GUI_SKIN_STYLE(field, name) \
    if (field == nullptr)                      \
        field = GUIStyle::New(name);
    // A slot can be null when a stored skin lacks it or when set_label was given null; it gets a
    // fresh style with the slot's name.
    QUORL_GUI_SKIN_STYLES(QUORL_FILL_GUI_SKIN_STYLE)
#undef QUORL_FILL_GUI_SKIN_STYLE
    m_Styles = Vaxo::NewDictionary<VString*, GUIStyle*>();
// The key comes from the slot's name, not from the style's own name, and the style is then renamed
// to match. A style passed to set_label as "title" is therefore found as "label" afterwards. One
// style placed in two slots is found under both names but carries the name of the slot cached
// last.
#define QUORL_CACHE_GUI_SKIN_STYLE(field, name)                        \
    {                                                                  \
        VString* slotName = Vaxo::NewStringUtf8(name);                 \
        m_Styles->set_Item(StyleKey(slotName), field);                 \
        field->set_name(slotName);                                     \
    }
    QUORL_GUI_SKIN_CACHE_ORDER(QUORL_CACHE_GUI_SKIN_STYLE)
#undef QUORL_CACHE_GUI_SKIN_STYLE
    for (int32_t i = 0, count = m_CustomStyles != nullptr ? m_CustomStyles->length : 0; i < count; ++i)
        if (GUIStyle* custom = VArrayElements<GUIStyle*>(m_CustomStyles)[i])
            m_Styles->set_Item(StyleKey(custom->get_name()), custom);
    // The error style is shared, so each rebuild of any skin sets the same look on the same
    // object. get_error only creates the style; the red text comes from here.
    GUIStyle* error = get_error();
    error->set_stretchHeight(true);
    error->get_normal()->set_textColor(Color { 1.0f, 0.0f, 0.0f, 1.0f });
}

GUIStyle* GUISkin::FindStyle(VString* name)
{
    // The scripting object can outlive its engine object. The test is on the engine side, so a
    // destroyed skin answers null here even though its fields are still readable.
    if (!Object::op_Implicit(this))
    {
        ErrorString("The skin was destroyed: its styles can no longer be found.");
        return nullptr;
    }
    // Reached when no Apply has run yet; later calls use the dictionary as it stands. Replacing an
    // entry inside the custom styles array, or renaming a custom style, is not noticed until the
    // next Apply.
    if (m_Styles == nullptr)
        BuildStyleCache();
    GUIStyle* style = nullptr;
    return m_Styles->TryGetValue(StyleKey(name), style) ? style : nullptr;
}

// Without a current event (outside event processing) the warning names the event "none".
GUIStyle* GUISkin::GetStyle(VString* name)
{
    // Null from FindStyle covers both an unknown name and a destroyed skin; either way the caller
    // gets a style it can draw with.
    if (GUIStyle* style = FindStyle(name))
        return style;
    WarningString(std::string("Unable to find style '") + Vaxo::StringToUtf8(name) + "' in skin '" + Vaxo::StringToUtf8(get_name()) +
                  "' " + EventTypeNameOrNone());
    return get_error();
}

GUIStyle* GUISkin::get_error()
{
    // Made on first use and then kept for all skins.
    if (s_Error == nullptr)
        s_Error = GUIStyle::New("");
    return s_Error;
}

// The font is handed over at this moment only. Changing m_Font on the current skin later has no
// effect on the default font until MakeCurrent runs again.
void GUISkin::MakeCurrent()
{
    s_Current = this;
    s_SetDefaultFont.Get()(m_Font);
}

void GUISkin::set_customStyles(VArrayOf<GUIStyle*>* styles)
{
    m_CustomStyles = styles;
    Apply();
}

// Null is accepted: Apply then fills the slot with a fresh "label" style.
void GUISkin::set_label(GUIStyle* style)
{
    m_label = style;
    Apply();
}

void RegisterGUISkinClass(const char* image)
{
    // Fields are declared in the stored order of the asset: font, slots, custom styles, settings.
    // Moving a declaration or reordering the slot list changes that order.
    auto skin = Vaxo::Class<GUISkin, ScriptableObject>(image, "QuorlEngine", "GUISkin");
    // The font, the style slots and the custom styles are the skin asset's stored fields.
    skin.Field<&GUISkin::m_Font>("m_Font", kVFieldAttrPrivate).SerializeField();
    skin.Constructor<&GUISkin::Construct>();
// The stored field name is the member's own name, such as "m_box", not the style name "box", so
// renaming a member also renames the stored field.
#define QUORL_DECLARE_GUI_SKIN_STYLE(field, name) skin.Field<&GUISkin::field>(#field, kVFieldAttrPrivate).SerializeField();
    QUORL_GUI_SKIN_STYLES(QUORL_DECLARE_GUI_SKIN_STYLE)
#undef QUORL_DECLARE_GUI_SKIN_STYLE
    skin.Field<&GUISkin::m_CustomStyles>("m_CustomStyles", kVFieldAttrPrivate).SerializeField();
    skin.Field<&GUISkin::m_Settings>("m_Settings", kVFieldAttrPrivate).SerializeField();
    // Left out of the stored data because BuildStyleCache can always derive it from the slots and
    // the custom styles.
    skin.Field<&GUISkin::m_Styles>("m_Styles", kVFieldAttrPrivate).NonSerialized();
    skin.StaticField<&GUISkin::s_Error>("s_Error", kVFieldAttrPrivate);
    skin.StaticField<&GUISkin::s_Current>("s_Current", kVFieldAttrPrivate);
    skin.Method<&GUISkin::OnEnable>("OnEnable").Method<&GUISkin::Apply>("Apply").Method<&GUISkin::BuildStyleCache>("BuildStyleCache")
        .Method<&GUISkin::MakeCurrent>("MakeCurrent").Method<&GUISkin::FindStyle>("FindStyle").Method<&GUISkin::GetStyle>("GetStyle").Method<&GUISkin::get_error>("get_error")
        .Method<&GUISkin::get_settings>("get_settings").Method<&GUISkin::get_customStyles>("get_customStyles").Method<&GUISkin::set_customStyles>("set_customStyles");
    skin.Method<&GUISkin::get_box>("get_box").Method<&GUISkin::get_button>("get_button").Method<&GUISkin::get_label>("get_label")
        .Method<&GUISkin::set_label>("set_label").Method<&GUISkin::get_window>("get_window")
        .Method<&GUISkin::get_horizontalSlider>("get_horizontalSlider")
        .Method<&GUISkin::get_horizontalSliderThumb>("get_horizontalSliderThumb")
        .Method<&GUISkin::get_horizontalScrollbar>("get_horizontalScrollbar")
        .Method<&GUISkin::get_verticalScrollbar>("get_verticalScrollbar").Method<&GUISkin::get_scrollView>("get_scrollView");
}
}
