#pragma once
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/MonoBehaviour.h"

// Empties the game's scratch folder, inside the application's persistent data folder, when its
// object's scripts start; the folder itself stays. Only the scratch folder is the game's to
// clear: the rest of the persistent data folder holds what the player made there (screenshots)
// and the engine's own data (queued analytics events, ids), which outlive every start. Symbolic
// links inside are removed as links: nothing outside the folder is ever reached through them. A
// file that cannot be deleted stops the wipe with its I/O failure.
namespace Game
{
struct PersistentDataCleaner : QuorlEngine::MonoBehaviour
{
    // The name of the scratch folder inside the persistent data folder.
    static constexpr const char* kScratchFolderName = "GameScratch";

    void Start();

    // The full path of the scratch folder.
    static VString* ScratchFolder();
    // Deletes everything inside the folder; a missing folder is left alone.
    static void DeleteContents(VString* path);
};

void RegisterPersistentDataCleanerClass(const char* image);
}
