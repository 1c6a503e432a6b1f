#pragma once
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Color.h"

namespace QuorlEngine
{
// A skin's cursor and selection appearance.
struct GUISettings : VObject
{
    bool m_DoubleClickSelectsWord;
    bool m_TripleClickSelectsLine;
    Color m_CursorColor;
    // Seconds per blink; negative stands for the platform's value.
    float m_CursorFlashSpeed;
    Color m_SelectionColor;

    void Construct();
    static GUISettings* New();

    Color get_cursorColor() { return m_CursorColor; }
    float get_cursorFlashSpeed();
    Color get_selectionColor() { return m_SelectionColor; }
};

void RegisterGUISettingsClass(const char* image);
}
