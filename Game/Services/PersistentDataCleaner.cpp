#include "Game/Services/PersistentDataCleaner.h"

#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoFileSystem.h"
#include "ScriptingAPI/Application.h"

namespace Game
{
void PersistentDataCleaner::Start() { DeleteContents(ScratchFolder()); }

VString* PersistentDataCleaner::ScratchFolder()
{
    return Vaxo::StringConcat(QuorlEngine::Application::get_persistentDataPath(), Vaxo::NewStringUtf8((std::string("/") + kScratchFolderName).c_str()));
}

void PersistentDataCleaner::DeleteContents(VString* path)
{
    if (!VSystemDirectory::Exists(path))
        return;
    VArrayOf<VString*>* files = VSystemDirectory::GetFiles(path);
    for (int32_t i = 0; i < Vaxo::ArrayLength(files); ++i)
        VSystemFile::Delete(Vaxo::ArrayAt<VString*>(files, i));
    // The recursive delete removes a link to a folder as a link and never walks into it, where a
    // walk of our own through the listing would follow the link and empty a folder outside.
    VArrayOf<VString*>* folders = VSystemDirectory::GetDirectories(path);
    for (int32_t i = 0; i < Vaxo::ArrayLength(folders); ++i)
        VSystemDirectory::DeleteRecursive(Vaxo::ArrayAt<VString*>(folders, i), true);
}

void RegisterPersistentDataCleanerClass(const char* image)
{
    Vaxo::Class<PersistentDataCleaner, QuorlEngine::MonoBehaviour>(image, "Game", "PersistentDataCleaner")
        VAXO_METHODS(PersistentDataCleaner, Start, ScratchFolder, DeleteContents);
}
}
