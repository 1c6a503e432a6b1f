#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/CheckedCast.h"

// Script objects kept as MS-NRBF streams, in files of the persistent data folder or as Base64
// text. A file name is one name inside the folder: one holding "/", ".." or NUL is refused with
// an argument failure before anything is touched. A save replaces the file whole: its new bytes
// go to a file beside it that takes its place once complete, so a save that fails leaves the old
// file as it was. Loads open the file for reading only and build only the serializable script
// classes the stream names (SerializationException for any other), then convert to the expected
// type (an invalid cast for another).
namespace Game
{
struct SaveFiles : VObject
{
    static constexpr int32_t kBufferSize = 8192;

    static void SaveToFile(VObject* root, VString* fileName);
    // Null, with nothing created, when no file of that name was saved.
    static VObject* LoadObject(VString* fileName);
    template<class T>
    static T* LoadSaveFile(VString* fileName)
    {
        return QuorlEngine::CheckedCast<T>(LoadObject(fileName));
    }

    static VString* SerializeToBase64(VObject* root);
    static VObject* DeserializeObjectFromBase64(VString* text);
    template<class T>
    static T* DeserializeFromBase64(VString* text)
    {
        return QuorlEngine::CheckedCast<T>(DeserializeObjectFromBase64(text));
    }

    // The file's path in the persistent data folder; raises for a name that would leave it.
    static VString* PathOf(VString* fileName);
};

// A serializable record that saves itself.
struct SavableRecord : VObject
{
    VString* title;

    void SaveTo(VString* fileName) { SaveFiles::SaveToFile(this, fileName); }
};

// The members a save stream stores for this record, in their stored order: the registration
// declares them from this list and the stored-field test reads it, so their order, part of the
// stored format, stands in this one place.
#define SAVABLE_RECORD_STORED_FIELDS(run) run(::Game::SavableRecord, title)

void RegisterSaveFileClasses(const char* image);
}
