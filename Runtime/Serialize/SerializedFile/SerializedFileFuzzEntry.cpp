/*
 * The bytes reach the reader through a real file on disk, and the object loop runs only when Open
 * accepts that file. Each object is made, filled and destroyed before the next one is made.
 */
#include "Runtime/Serialize/SerializedFile/SerializedFileFuzzEntry.h"

#include <cstdio>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedFile/SerializedAssetFile.h"

namespace
{
// Ids far from those that tests and loads hand out.
constexpr InstanceID kFirstFuzzID = 1 << 30;

void ReadEveryObject(SerializedAssetFile& file)
{
    std::vector<int64_t> localIDs;
    file.CollectLoadableObjects(localIDs);
    InstanceID id = kFirstFuzzID;
    for (int64_t localID : localIDs)
    {
        // The step comes before the call, so identifiers run kFirstFuzzID + 2, + 4 and so on, and
        // a class that can't be produced still uses one up.
        Object* object = Object::Produce(file.GetClassID(localID), id += 2, kMemBaseObject, kCreateObjectFromNonMainThread);
        if (object == nullptr)
            continue;
        const TypeTree* tree = nullptr;
        bool usedTypeTreeRead = false;
        file.ReadObject(localID, false, tree, usedTypeTreeRead, *object);
        Object::RegisterLoadedObject(object);
        Object::DestroyAndFree(object);
    }
}
}

void FuzzSerializedFile(const uint8_t* data, size_t size, const std::string& scratchPath)
{
    FILE* scratch = std::fopen(scratchPath.c_str(), "wb");
    if (scratch == nullptr)
        return;
    // The result is kept so that the file is closed on both paths, and closing flushes the bytes
    // before Open reads them by path.
    const bool written = std::fwrite(data, 1, size, scratch) == size;
    std::fclose(scratch);
    if (!written)
        return;
    SerializedAssetFile* file = SerializedAssetFile::Create();
    if (file->Open(scratchPath, SerializedFileFormat::kReadBlockSize, 0, 0, -1) == kSerializedFileOpened)
        ReadEveryObject(*file);
    file->Release();
}
