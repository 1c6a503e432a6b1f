#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Shows the last `lineCount` log messages whose text starts with one of `prefixes` in a GUI box
// at (left, top), so what a scene's scripts report (a bundle's greeting, a download) is on screen
// too. A message longer than the box's `width`, or than the screen leaves right of the box (as far
// from the right edge as the box stands from the left), goes on over the next lines, broken as the
// gallery's captions are. On a screen the gallery's layout is shrunk on, the lines take the font
// size `shortScreenFontSize` when it is set (0 keeps the label's own), as the caption does. Listens
// from Awake until its object is destroyed.
struct LogPanel : QuorlEngine::MonoBehaviour
{
    VArrayOf<VString*>* prefixes;
    int32_t lineCount;
    float left;
    float top;
    float width;
    int32_t shortScreenFontSize;
    VArrayOf<VString*>* lines;
    int32_t written;
    QuorlEngine::LogMessageCallback* listener;
    // The shown messages broken into the panel's lines, for `rowsWritten` messages on a screen
    // `rowsScreenWidth` wide, at `rowsFontSize`.
    VArrayOf<VString*>* rows;
    int32_t rowsWritten;
    int32_t rowsScreenWidth;
    float rowsFontSize;
    // The skin's label at shortScreenFontSize, made the first time a short screen needs it.
    QuorlEngine::GUIStyle* shortScreenStyle;

    void Awake();
    void OnDestroy();
    void OnGUI();
    void OnLogMessage(VString* message, VString* stackTrace, QuorlEngine::LogType type);
    void BreakRows(float fontSize);
};

void RegisterLogPanel(const char* image);
}
