#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Shows the last `lineCount` log messages whose text starts with one of `prefixes` in a GUI box
// at (left, top), a line each, so what a scene's scripts report (a bundle's greeting, a download)
// is on screen too. Listens from Awake until its object is destroyed.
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

    void Awake();
    void OnDestroy();
    void OnGUI();
    void OnLogMessage(VString* message, VString* stackTrace, QuorlEngine::LogType type);
};

void RegisterLogPanel(const char* image);
}
