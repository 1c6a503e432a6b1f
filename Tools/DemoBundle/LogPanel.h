#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Shows the last `lineCount` log messages whose text starts with one of `prefixes` in a GUI box
// at (left, top), so what a scene's scripts report (a bundle's greeting, a download) is on screen
// too. A message longer than the box's `width`, or than the screen leaves right of the box (as far
// from the right edge as the box stands from the left), goes on over the next lines, broken as the
// gallery's captions are. Listens from Awake until its object is destroyed.
struct LogPanel : QuorlEngine::MonoBehaviour
{
    VArrayOf<VString*>* prefixes;
    int32_t lineCount;
    float left;
    float top;
    float width;
    VArrayOf<VString*>* lines;
    int32_t written;
    QuorlEngine::LogMessageCallback* listener;
    // The shown messages broken into the panel's lines, for `rowsWritten` messages on a screen
    // `rowsScreenWidth` wide.
    VArrayOf<VString*>* rows;
    int32_t rowsWritten;
    int32_t rowsScreenWidth;

    void Awake();
    void OnDestroy();
    void OnGUI();
    void OnLogMessage(VString* message, VString* stackTrace, QuorlEngine::LogType type);
    void BreakRows();
};

void RegisterLogPanel(const char* image);
}
