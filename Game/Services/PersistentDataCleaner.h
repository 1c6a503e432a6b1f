#pragma once
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/MonoBehaviour.h"

// Empties the application's persistent data folder when its object's scripts start; the folder
// itself stays. Symbolic links inside are removed as links: nothing outside the folder is ever
// reached through them. A file that cannot be deleted stops the wipe with its I/O failure.
namespace Game
{
struct PersistentDataCleaner : QuorlEngine::MonoBehaviour
{
    void Start();

    // Deletes everything inside the folder; a missing folder is left alone.
    static void DeleteContents(VString* path);
};

void RegisterPersistentDataCleanerClass(const char* image);
}
