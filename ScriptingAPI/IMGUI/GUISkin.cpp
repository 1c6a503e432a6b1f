#include "ScriptingAPI/IMGUI/GUISkin.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"

namespace QuorlEngine
{
namespace
{
constexpr int32_t kMiddleCenter = 4;

// (slot, stored field name, style name), in stored order.
#define QUORL_GUI_SKIN_STYLES(X)                                                                      \
    X(m_box, "box") X(m_button, "button") X(m_toggle, "toggle") X(m_label, "label")                  \
    X(m_textField, "textfield") X(m_textArea, "textarea") X(m_window, "window")                      \
    X(m_horizontalSlider, "horizontalslider") X(m_horizontalSliderThumb, "horizontalsliderthumb")   \
    X(m_verticalSlider, "verticalslider") X(m_verticalSliderThumb, "verticalsliderthumb")           \
    X(m_horizontalScrollbar, "horizontalscrollbar")                                                  \
    X(m_horizontalScrollbarThumb, "horizontalscrollbarthumb")                                        \
    X(m_horizontalScrollbarLeftButton, "horizontalscrollbarleftbutton")                              \
    X(m_horizontalScrollbarRightButton, "horizontalscrollbarrightbutton")                            \
    X(m_verticalScrollbar, "verticalscrollbar") X(m_verticalScrollbarThumb, "verticalscrollbarthumb") \
    X(m_verticalScrollbarUpButton, "verticalscrollbarupbutton")                                      \
    X(m_verticalScrollbarDownButton, "verticalscrollbardownbutton") X(m_ScrollView, "scrollview")
}

void GUISkin::Construct()
{
#define QUORL_MAKE_GUI_SKIN_STYLE(field, name) field = GUIStyle::New(name);
    QUORL_GUI_SKIN_STYLES(QUORL_MAKE_GUI_SKIN_STYLE)
#undef QUORL_MAKE_GUI_SKIN_STYLE
    m_button->set_alignment(kMiddleCenter);
}

GUISkin* GUISkin::New()
{
    return static_cast<GUISkin*>(ScriptableObject::CreateInstanceFromType(Vaxo::GetSystemType(VClassOf<GUISkin>::Get())));
}

void RegisterGUISkinClass(const char* image)
{
    auto skin = Vaxo::Class<GUISkin, ScriptableObject>(image, "QuorlEngine", "GUISkin");
    skin.Field<&GUISkin::m_Font>("m_Font", kVFieldAttrPrivate);
    skin.Constructor<&GUISkin::Construct>();
#define QUORL_DECLARE_GUI_SKIN_STYLE(field, name) skin.Field<&GUISkin::field>(#field, kVFieldAttrPrivate);
    QUORL_GUI_SKIN_STYLES(QUORL_DECLARE_GUI_SKIN_STYLE)
#undef QUORL_DECLARE_GUI_SKIN_STYLE
    skin.Method<&GUISkin::get_box>("get_box").Method<&GUISkin::get_button>("get_button").Method<&GUISkin::get_label>("get_label");
}
}
