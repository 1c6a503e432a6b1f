#include "Game/Util/SaveFiles.h"

#include <cstring>
#include <vector>

#include "Game/Util/NrbfFormat.h"
#include "Game/Util/NrbfReader.h"
#include "Game/Util/NrbfWriter.h"
#include "Platform/Vaxo/VaxoApplicationPaths.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoConvert.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoFileStream.h"
#include "Platform/Vaxo/VaxoFileSystem.h"
#include "ScriptingAPI/Application.h"

namespace Game
{
namespace
{
constexpr const char* kSeparator = "/";

bool EscapesTheFolder(const std::u16string& name)
{
    return name.find(u'/') != std::u16string::npos || name.find(u"..") != std::u16string::npos || name.find(u'\0') != std::u16string::npos;
}

VArrayOf<uint8_t>* ManagedBytes(const std::vector<uint8_t>& bytes)
{
    VArrayOf<uint8_t>* array = Vaxo::NewArrayOf<uint8_t>(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(VArrayData(array), bytes.data(), bytes.size());
    return array;
}

VObject* ReadManagedBytes(VArrayOf<uint8_t>* bytes)
{
    return Nrbf::ReadStream(static_cast<const uint8_t*>(VArrayData(bytes)), static_cast<size_t>(Vaxo::ArrayLength(bytes)));
}
}

VString* SaveFiles::PathOf(VString* fileName)
{
    if (fileName == nullptr)
        Vaxo::RaiseArgumentNullException("fileName");
    if (EscapesTheFolder(std::u16string(Vaxo::StringChars(fileName), static_cast<size_t>(fileName->length))))
        Vaxo::RaiseCoreException("ArgumentException", "A save file name is one name inside the persistent data folder: \"%s\" is not.",
                                 Vaxo::StringToUtf8(fileName).c_str());
    return Vaxo::StringConcat(Vaxo::StringConcat(QuorlEngine::Application::get_persistentDataPath(), Vaxo::NewStringUtf8(kSeparator)), fileName);
}

void SaveFiles::SaveToFile(VObject* root, VString* fileName)
{
    VString* path = PathOf(fileName);
    // The whole stream is made before the file is opened: a graph that cannot be written
    // touches nothing.
    VArrayOf<uint8_t>* bytes = ManagedBytes(Nrbf::WriteStream(root));
    VSystemFileStream* file = VSystemFileStream::New(path, VFileMode::Create, VFileAccess::Write, VFileShare::None, kBufferSize);
    file->Write(bytes, 0, bytes->length);
    file->Close();
}

VObject* SaveFiles::LoadObject(VString* fileName)
{
    VString* path = PathOf(fileName);
    if (!VSystemFile::Exists(path))
        return nullptr;
    VSystemFileStream* file = VSystemFileStream::New(path, VFileMode::Open, VFileAccess::Read, VFileShare::None, kBufferSize);
    const int64_t length = file->get_Length();
    if (length > INT32_MAX)
        Vaxo::RaiseIOException("IOException", "The save file " + Vaxo::StringToUtf8(path) + " is too long.");
    VArrayOf<uint8_t>* bytes = Vaxo::NewArrayOf<uint8_t>(static_cast<int32_t>(length));
    int32_t read = 0;
    for (int32_t got; read < bytes->length && (got = file->Read(bytes, read, bytes->length - read)) > 0;)
        read += got;
    file->Close();
    if (read < bytes->length)
        Vaxo::RaiseIOException("EndOfStreamException", "The save file " + Vaxo::StringToUtf8(path) + " ended while it was read.");
    return ReadManagedBytes(bytes);
}

VString* SaveFiles::SerializeToBase64(VObject* root) { return VSystemConvert::ToBase64String(ManagedBytes(Nrbf::WriteStream(root))); }

VObject* SaveFiles::DeserializeObjectFromBase64(VString* text)
{
    if (text == nullptr)
        Vaxo::RaiseArgumentNullException("s");
    return ReadManagedBytes(VSystemConvert::FromBase64String(text));
}

void RegisterSaveFileClasses(const char* image)
{
    Nrbf::RegisterSerializationException(image);
    Vaxo::Class<SaveFiles>(image, "Game", "SaveFiles")
        VAXO_METHODS(SaveFiles, SaveToFile, LoadObject, SerializeToBase64, DeserializeObjectFromBase64, PathOf);
    Vaxo::Class<SavableRecord>(image, "Game", "SavableRecord")
        .Flags(kVTypeAttrPublic | kVTypeAttrSerializable)
        SAVABLE_RECORD_STORED_FIELDS(VAXO_FIELDS)
        .Method<&SavableRecord::SaveTo>("SaveTo");
}
}
