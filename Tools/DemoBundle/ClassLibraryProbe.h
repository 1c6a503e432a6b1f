#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Walks the class library's files, random numbers, time zones and conversions once at Start and
// logs what they answered: a save file written and read back under the persistent data folder,
// a path that leaves it refused, a seeded sequence, a zone's clock across its spring change.
struct ClassLibraryProbe : QuorlEngine::MonoBehaviour
{
    void Start();
};

void RegisterClassLibraryProbe(const char* image);
}
