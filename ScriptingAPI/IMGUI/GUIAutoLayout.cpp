#include "ScriptingAPI/IMGUI/GUIAutoLayout.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"

namespace QuorlEngine
{
namespace
{
GUILayoutHint* SizeHint(GUILayoutHintKind kind, float value) { return GUILayoutHint::New(kind, Vaxo::Box(Vaxo::ClassOfType<float>(), &value)); }
}

GUILayoutHint* GUIAutoLayout::Width(float width) { return SizeHint(kHintFixedWidth, width); }
GUILayoutHint* GUIAutoLayout::Height(float height) { return SizeHint(kHintFixedHeight, height); }

void GUIAutoLayout::Label(VString* text, Hints hints)
{
    GUIContent* content = GUIContent::Temp(text);
    GUIStyle* style = GUI::get_skin()->m_label;
    GUI::Label(GUILayoutUtility::GetRect(content, style, hints), content, style);
}

void GUIAutoLayout::Box(VString* text, Hints hints)
{
    GUIContent* content = GUIContent::Temp(text);
    GUIStyle* style = GUI::get_skin()->m_box;
    GUI::Box(GUILayoutUtility::GetRect(content, style, hints), content, style);
}

bool GUIAutoLayout::Button(VString* text, Hints hints)
{
    GUIContent* content = GUIContent::Temp(text);
    GUIStyle* style = GUI::get_skin()->m_button;
    return GUI::Button(GUILayoutUtility::GetRect(content, style, hints), content, style);
}

void GUIAutoLayout::BeginVertical(Hints hints) { BeginVertical(GUIContent::get_none(), GUIStyle::get_none(), hints); }

void GUIAutoLayout::BeginVertical(GUIContent* content, GUIStyle* style, Hints hints)
{
    GUILayoutList* list = GUILayoutUtility::BeginList(style, hints, VClassOf<GUILayoutList>::Get());
    list->vertical = true;
    if (style != GUIStyle::get_none() || content != GUIContent::get_none())
        GUI::Box(list->rect, content, style);
}

void GUIAutoLayout::EndVertical() { GUILayoutUtility::EndList(); }

void GUIAutoLayout::BeginArea(Rect screenRect) { BeginArea(screenRect, GUIContent::get_none(), GUIStyle::get_none()); }

void GUIAutoLayout::BeginArea(Rect screenRect, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    GUILayoutList* list = GUILayoutUtility::BeginAreaList(style, VClassOf<GUILayoutList>::Get());
    if (Event::CurrentType() == EventType::Layout)
    {
        list->originAtZero = true;
        list->minWidth = list->maxWidth = screenRect.width;
        list->minHeight = list->maxHeight = screenRect.height;
        // Moves the corner and keeps the right and bottom edges; the passes then size it.
        list->rect = Rect::MinMaxRect(screenRect.x, screenRect.y, list->rect.get_xMax(), list->rect.get_yMax());
    }
    GUI::BeginGroup(list->rect, content, style);
}

void GUIAutoLayout::EndArea()
{
    GUIUtility::CheckOnGUI();
    if (Event::CurrentType() == EventType::Used)
        return;
    GUILayoutUtility::EndList();
    GUI::EndGroup();
}

void RegisterGUIAutoLayoutClass(const char* image)
{
    Vaxo::Class<GUIAutoLayout>(image, "QuorlEngine", "GUIAutoLayout")
        .Method<&GUIAutoLayout::Width>("Width").Method<&GUIAutoLayout::Height>("Height")
        .Method<&GUIAutoLayout::Label>("Label").Method<&GUIAutoLayout::Box>("Box").Method<&GUIAutoLayout::Button>("Button")
        .Method<static_cast<void (*)(GUIAutoLayout::Hints)>(&GUIAutoLayout::BeginVertical)>("BeginVertical")
        .Method<static_cast<void (*)(GUIContent*, GUIStyle*, GUIAutoLayout::Hints)>(&GUIAutoLayout::BeginVertical)>("BeginVertical")
        .Method<&GUIAutoLayout::EndVertical>("EndVertical")
        .Method<static_cast<void (*)(Rect)>(&GUIAutoLayout::BeginArea)>("BeginArea")
        .Method<static_cast<void (*)(Rect, GUIContent*, GUIStyle*)>(&GUIAutoLayout::BeginArea)>("BeginArea")
        .Method<&GUIAutoLayout::EndArea>("EndArea");
}
}
