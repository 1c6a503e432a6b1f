#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// The gallery's table of contents: a button for every scene of `scenes` (their names in the build
// settings' order), in two columns sized to the screen, each with its key: 1 to 9, then A onwards.
// A tap on a button or its key loads that scene; the log names it.
struct GalleryIndex : QuorlEngine::MonoBehaviour
{
    VArrayOf<VString*>* scenes;
    // Set once a load is asked for, so that a second tap in the same frame does not load another.
    bool leaving;

    void Update();
    void OnGUI();
    void Open(int32_t index);
};

void RegisterGalleryIndex(const char* image);
}
