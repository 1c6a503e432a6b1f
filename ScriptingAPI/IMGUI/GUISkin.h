#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDictionary.h"
#include "ScriptingAPI/ScriptableObject.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"

namespace QuorlEngine
{
// The styles of the GUI's controls, in the stored field order of a skin asset.
struct GUISettings;

struct GUISkin : ScriptableObject
{
    Object* m_Font; // the font of styles without one
    GUIStyle* m_box;
    GUIStyle* m_button;
    GUIStyle* m_toggle;
    GUIStyle* m_label;
    GUIStyle* m_textField;
    GUIStyle* m_textArea;
    GUIStyle* m_window;
    GUIStyle* m_horizontalSlider;
    GUIStyle* m_horizontalSliderThumb;
    GUIStyle* m_verticalSlider;
    GUIStyle* m_verticalSliderThumb;
    GUIStyle* m_horizontalScrollbar;
    GUIStyle* m_horizontalScrollbarThumb;
    GUIStyle* m_horizontalScrollbarLeftButton;
    GUIStyle* m_horizontalScrollbarRightButton;
    GUIStyle* m_verticalScrollbar;
    GUIStyle* m_verticalScrollbarThumb;
    GUIStyle* m_verticalScrollbarUpButton;
    GUIStyle* m_verticalScrollbarDownButton;
    GUIStyle* m_ScrollView;
    // Further styles found by name; a later one hides an earlier one or a slot of the same name.
    VArrayOf<GUIStyle*>* m_CustomStyles;
    GUISettings* m_Settings;
    // Every style by its name in upper case, so that names differing only in letter case are one
    // key; built on first need and after every change of a style.
    VDictionary<VString*, GUIStyle*>* m_Styles;

    // The style shown for names no style has.
    static GUIStyle* s_Error;
    // The skin in use, set by MakeCurrent.
    static GUISkin* s_Current;

    // Every slot starts as a fresh style named after it (stored styles replace them).
    void Construct();
    static GUISkin* New();
    // A skin of the scripting layer alone, without an engine object, where none can be made (a
    // process whose script system makes no engine objects, such as a benchmark).
    static GUISkin* NewScriptOnly();

    void OnEnable() { Apply(); }
    void Apply();
    void BuildStyleCache();
    // The style of that name in any letter case, or null.
    GUIStyle* FindStyle(VString* name);
    // As FindStyle, but a missing style warns and gives the red error style.
    GUIStyle* GetStyle(VString* name);
    static GUIStyle* get_error();
    // Becomes the skin in use; its font becomes the font of styles without one.
    void MakeCurrent();
    VArrayOf<GUIStyle*>* get_customStyles() { return m_CustomStyles; }
    void set_customStyles(VArrayOf<GUIStyle*>* styles);
    GUISettings* get_settings() { return m_Settings; }

    GUIStyle* get_box() { return m_box; }
    GUIStyle* get_button() { return m_button; }
    GUIStyle* get_label() { return m_label; }
    void set_label(GUIStyle* style);
    GUIStyle* get_window() { return m_window; }
    GUIStyle* get_horizontalSlider() { return m_horizontalSlider; }
    GUIStyle* get_horizontalSliderThumb() { return m_horizontalSliderThumb; }
    GUIStyle* get_horizontalScrollbar() { return m_horizontalScrollbar; }
    GUIStyle* get_verticalScrollbar() { return m_verticalScrollbar; }
    GUIStyle* get_scrollView() { return m_ScrollView; }
};

void RegisterGUISkinClass(const char* image);
}
