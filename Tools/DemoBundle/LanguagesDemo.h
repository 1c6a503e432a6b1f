#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Logs the device's preferred language tags, with the fallbacks the object's DeviceLanguages
// component is configured with, when the scene starts.
struct LanguagesDemo : QuorlEngine::MonoBehaviour
{
    void Start();
};

void RegisterLanguagesDemo(const char* image);
}
