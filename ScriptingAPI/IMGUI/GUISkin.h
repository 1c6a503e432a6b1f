#pragma once
#include "ScriptingAPI/ScriptableObject.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"

namespace QuorlEngine
{
// The styles of the GUI's controls, in the stored field order of a skin asset.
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

    // Every slot starts as a fresh style named after it (stored styles replace them).
    void Construct();
    static GUISkin* New();

    GUIStyle* get_box() { return m_box; }
    GUIStyle* get_button() { return m_button; }
    GUIStyle* get_label() { return m_label; }
};

void RegisterGUISkinClass(const char* image);
}
