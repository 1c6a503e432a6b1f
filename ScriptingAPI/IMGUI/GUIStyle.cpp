#include "ScriptingAPI/IMGUI/GUIStyle.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(GUIStyle, m_Ptr) == sizeof(VObject), "the engine keeps the record in the first field");
#pragma GCC diagnostic pop

namespace
{
using GUIStyleSelf = GUIStyle*;
Vaxo::InternalCall<void (*)(GUIStyleSelf)> s_GUIStyleInit("QuorlEngine.GUIStyle::Init()");
Vaxo::InternalCall<void (*)(GUIStyleSelf)> s_GUIStyleCleanup("QuorlEngine.GUIStyle::Cleanup()");
Vaxo::InternalCall<VString* (*)(GUIStyleSelf)> s_GetName("QuorlEngine.GUIStyle::get_name()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, VString*)> s_SetName("QuorlEngine.GUIStyle::set_name(System.String)");
Vaxo::InternalCall<int32_t (*)(GUIStyleSelf)> s_GetAlignment("QuorlEngine.GUIStyle::get_alignment()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, int32_t)> s_SetAlignment("QuorlEngine.GUIStyle::set_alignment(System.Int32)");
Vaxo::InternalCall<float (*)(GUIStyleSelf)> s_GetFixedWidth("QuorlEngine.GUIStyle::get_fixedWidth()");
Vaxo::InternalCall<float (*)(GUIStyleSelf)> s_GetFixedHeight("QuorlEngine.GUIStyle::get_fixedHeight()");
Vaxo::InternalCall<bool (*)(GUIStyleSelf)> s_GetStretchWidth("QuorlEngine.GUIStyle::get_stretchWidth()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, bool)> s_SetStretchWidth("QuorlEngine.GUIStyle::set_stretchWidth(System.Boolean)");
Vaxo::InternalCall<bool (*)(GUIStyleSelf)> s_GetStretchHeight("QuorlEngine.GUIStyle::get_stretchHeight()");
Vaxo::InternalCall<bool (*)(GUIStyleSelf)> s_GetWordWrap("QuorlEngine.GUIStyle::get_wordWrap()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, int32_t, void**)> s_GetRectOffsetPtr(
    "QuorlEngine.GUIStyle::INTERNAL_CALL_GetRectOffsetPtr(QuorlEngine.GUIStyle,System.Int32,System.IntPtr&)");
Vaxo::InternalCall<void (*)(void*, GUIContent*, Vector2*, Vector2*)> s_CalcSizeWithConstraints(
    "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_CalcSizeWithConstraints(System.IntPtr,QuorlEngine.GUIContent,QuorlEngine.Vector2&,QuorlEngine.Vector2&)");
// The order of the record's offsets.
constexpr int32_t kMarginIndex = 1;
constexpr int32_t kPaddingIndex = 2;
Vaxo::InternalCall<void (*)(GUIContent*, Internal_DrawArguments*)> s_Draw(
    "QuorlEngine.GUIStyle::Internal_Draw(QuorlEngine.GUIContent,QuorlEngine.Internal_DrawArguments&)");
}

GUIStyle* GUIStyle::s_None = nullptr;

GUIStyle* GUIStyle::get_none()
{
    if (s_None == nullptr)
        s_None = New("none");
    return s_None;
}

void GUIStyle::Init() { s_GUIStyleInit.Get()(this); }
void GUIStyle::Cleanup() { s_GUIStyleCleanup.Get()(this); }
void GUIStyle::Finalize()
{
    FinalizeNativeBacked(this, [this] { Cleanup(); });
}

GUIStyle* GUIStyle::New(const char* name)
{
    auto* style = static_cast<GUIStyle*>(Vaxo::NewObject(VClassOf<GUIStyle>::Get()));
    Vaxo::RunDefaultConstructor(style);
    style->set_name(Vaxo::NewStringUtf8(name));
    return style;
}

VString* GUIStyle::get_name() { return s_GetName.Get()(this); }
void GUIStyle::set_name(VString* name) { s_SetName.Get()(this, name); }
int32_t GUIStyle::get_alignment() { return s_GetAlignment.Get()(this); }
void GUIStyle::set_alignment(int32_t alignment) { s_SetAlignment.Get()(this, alignment); }

void GUIStyle::Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    Internal_DrawArguments arguments { m_Ptr, position, isHover ? 1 : 0, isActive ? 1 : 0, on ? 1 : 0, hasKeyboardFocus ? 1 : 0 };
    Internal_Draw(content, &arguments);
}

float GUIStyle::get_fixedWidth() { return s_GetFixedWidth.Get()(this); }
float GUIStyle::get_fixedHeight() { return s_GetFixedHeight.Get()(this); }
bool GUIStyle::get_stretchWidth() { return s_GetStretchWidth.Get()(this); }
void GUIStyle::set_stretchWidth(bool stretch) { s_SetStretchWidth.Get()(this, stretch); }
bool GUIStyle::get_stretchHeight() { return s_GetStretchHeight.Get()(this); }
bool GUIStyle::get_wordWrap() { return s_GetWordWrap.Get()(this); }

RectOffsetRecord GUIStyle::Offset(int32_t index)
{
    void* offset = nullptr;
    s_GetRectOffsetPtr.Get()(this, index, &offset);
    return *static_cast<RectOffsetRecord*>(offset);
}

RectOffsetRecord GUIStyle::Margin() { return Offset(kMarginIndex); }
RectOffsetRecord GUIStyle::Padding() { return Offset(kPaddingIndex); }

Vector2 GUIStyle::CalcSizeWithConstraints(GUIContent* content, Vector2 constraints)
{
    Vector2 size {};
    s_CalcSizeWithConstraints.Get()(m_Ptr, content, &constraints, &size);
    return size;
}

void GUIStyle::Internal_Draw(GUIContent* content, Internal_DrawArguments* arguments) { s_Draw.Get()(content, arguments); }

void RegisterGUIStyleClasses(const char* image)
{
    Vaxo::ValueType<Internal_DrawArguments>(image, "QuorlEngine", "Internal_DrawArguments")
        .Field<&Internal_DrawArguments::target>("target").Field<&Internal_DrawArguments::position>("position")
        .Field<&Internal_DrawArguments::isHover>("isHover").Field<&Internal_DrawArguments::isActive>("isActive")
        .Field<&Internal_DrawArguments::on>("on").Field<&Internal_DrawArguments::hasKeyboardFocus>("hasKeyboardFocus");
    Vaxo::Class<GUIStyle>(image, "QuorlEngine", "GUIStyle")
        .Field<&GUIStyle::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .StaticField<&GUIStyle::s_None>("s_None", kVFieldAttrPrivate)
        .Constructor<&GUIStyle::Init>()
        .Method<&GUIStyle::Init>("Init").Method<&GUIStyle::Cleanup>("Cleanup").Override<&GUIStyle::Finalize>("Finalize")
        .Method<&GUIStyle::get_name>("get_name").Method<&GUIStyle::set_name>("set_name")
        .Method<&GUIStyle::get_alignment>("get_alignment").Method<&GUIStyle::set_alignment>("set_alignment")
        .Method<&GUIStyle::get_none>("get_none")
        .Method<&GUIStyle::get_fixedWidth>("get_fixedWidth").Method<&GUIStyle::get_fixedHeight>("get_fixedHeight")
        .Method<&GUIStyle::get_stretchWidth>("get_stretchWidth").Method<&GUIStyle::set_stretchWidth>("set_stretchWidth")
        .Method<&GUIStyle::get_stretchHeight>("get_stretchHeight").Method<&GUIStyle::get_wordWrap>("get_wordWrap")
        .Method<&GUIStyle::CalcSizeWithConstraints>("CalcSizeWithConstraints")
        .Method<&GUIStyle::Draw>("Draw").Method<&GUIStyle::Internal_Draw>("Internal_Draw");
}
}
