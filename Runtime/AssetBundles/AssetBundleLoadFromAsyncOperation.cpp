/*
 * Takes a bundle archive from a path to a registered AssetBundle. OpenArchive creates the reader
 * and checks the CRC, and IntegrateMainThread later mounts the archive, opens its serialized files
 * and builds or finds the bundle object. Until CreateBundleObject hands them to the bundle, the
 * operation owns the reader and the data folder. Failures go through SetResult, and a recorded
 * failure makes LoadBundle stop before it mounts anything. The expected CRC has to be set before
 * OpenArchive, which is where it is compared.
 */
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"

#include <cstring>
#include <zlib.h>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleFileSystem.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromBytesOperation.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetBundles/CachingManager.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/Archive/ArchiveStorageReader.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile/SerializedAssetFile.h"

namespace
{
constexpr uint64_t kCRCReadChunk = 32768;

bool StartsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

Hash128 HashOfGUID(const SerializedGUID& guid)
{
    Hash128 hash;
    std::memcpy(&hash, guid.words, sizeof(hash));
    return hash;
}

// Closes every path of the bundle that is open; paths not open are skipped.
void UnloadBundleStreams(const std::vector<std::string>& paths)
{
    PersistentManager& manager = GetPersistentManager();
    for (const std::string& path : paths)
        if (manager.IsFileOpen(path))
            manager.CloseFile(path, true);
}
}

AssetBundleLoadFromAsyncOperation::AssetBundleLoadFromAsyncOperation(std::string bundleName) : m_BundleName(std::move(bundleName)) {}

// After a successful hand-over the reader is null and the folder name empty, so what is released
// here belongs to a load that failed or never ran.
AssetBundleLoadFromAsyncOperation::~AssetBundleLoadFromAsyncOperation()
{
    DropReader();
    ReleaseBundleDataFolder(m_DataFolder, m_DataFolderManagedByCache);
}

void AssetBundleLoadFromAsyncOperation::SetDataFolder(std::string folder, bool managedByCache)
{
    m_DataFolder = std::move(folder);
    m_DataFolderManagedByCache = managedByCache;
}

void AssetBundleLoadFromAsyncOperation::DropReader()
{
    if (m_Reader != nullptr)
        m_Reader->Release();
    m_Reader = nullptr;
}

// The mutex makes the test and the write one step, so of two threads that fail together only one
// leaves its code and message. The message is written before the code is stored, so a thread that
// sees the failure also finds its text.
void AssetBundleLoadFromAsyncOperation::SetResult(int32_t result, const std::string& message)
{
    ScopedMutexLock lock(m_MessageMutex);
    if (m_Result.load(std::memory_order_acquire) != kAssetBundleLoadSucceeded)
        return;
    m_ResultMessage = message.empty() ? FormatAssetBundleLoadMessage(result, m_BundleName) : message;
    m_Result.store(result, std::memory_order_release);
}

std::string AssetBundleLoadFromAsyncOperation::GetResultMessage() const
{
    ScopedMutexLock lock(m_MessageMutex);
    return m_ResultMessage;
}

// "CAB-1" gives "CAB-1/", while "BuildPlayer-Main.sharedAssets" loses its extension and gives
// "BuildPlayer-Main/". A name with none of these prefixes gives an empty folder, which puts the
// nodes directly under the archive prefix.
std::string AssetBundleLoadFromAsyncOperation::GetArchiveFolderName(const std::string& nodePath)
{
    if (StartsWith(nodePath, "CustomAssetBundle") || StartsWith(nodePath, "CAB"))
        return nodePath + "/";
    if (StartsWith(nodePath, "BuildPlayer"))
    {
        std::string last = nodePath.substr(nodePath.rfind('/') + 1);
        return last.substr(0, last.rfind('.')) + "/";
    }
    return std::string();
}

std::string AssetBundleLoadFromAsyncOperation::GetArchiveFolderPath(const std::string& nodePath)
{
    return std::string(AssetBundleFileSystem::kPrefix) + GetArchiveFolderName(nodePath);
}

int32_t AssetBundleLoadFromAsyncOperation::OpenArchive(const std::string& path, uint64_t offset)
{
    DropReader();
    m_Reader = QUORL_NEW(ArchiveStorageReader, kMemFile);
    if (m_Reader->InitializeFromPath(path.c_str(), offset) != 0)
    {
        DropReader();
        return kOpenFailed;
    }
    // Tested before the CRC, because CheckCRC reads the data through this reader, which cannot
    // serve an archive that still has to be converted.
    if (!m_Reader->IsDirectoryReady() || m_Reader->HasStreamedCompressedBlocks())
    {
        DropReader();
        return kOpenNeedsConversion;
    }
    if (!CheckCRC())
    {
        DropReader();
        return kOpenFailed;
    }
    // The file is not held open while the operation waits in the queue; the reader itself stays
    // for LoadBundle.
    m_Reader->CloseFile();
    return kOpenReady;
}

// An expected CRC of 0 turns the check off. Otherwise the sum runs over the uncompressed data of
// all blocks in order, so it does not depend on how they are compressed. With 70000 bytes the loop
// reads 32768, 32768 and 4464.
bool AssetBundleLoadFromAsyncOperation::CheckCRC()
{
    if (m_Reader == nullptr)
        return false;
    if (m_ExpectedCRC == 0)
        return true;
    uint64_t total = 0;
    for (const ArchiveBlock& block : m_Reader->GetBlocks())
        total += block.uncompressedSize;
    dynamic_array<unsigned char> buffer(kMemTempAlloc);
    buffer.resize_uninitialized(kCRCReadChunk);
    uLong crc = crc32(0L, Z_NULL, 0);
    for (uint64_t offset = 0; offset < total;)
    {
        uint64_t read = 0;
        // A read that succeeds with no bytes would never advance the offset, so it ends the loop
        // just as a failed one does.
        if (!m_Reader->Read(offset, std::min(kCRCReadChunk, total - offset), buffer.data(), read) || read == 0)
            break;
        crc = crc32(crc, buffer.data(), static_cast<uInt>(read));
        offset += read;
    }
    if (crc == m_ExpectedCRC)
        return true;
    SetResult(kAssetBundleLoadInvalidCRC, FormatString("CRC Mismatch. Provided %x, calculated %x from data. Will not load AssetBundle '%s'",
                                                       m_ExpectedCRC, static_cast<uint32_t>(crc), m_BundleName.c_str()));
    return false;
}

void AssetBundleLoadFromAsyncOperation::IntegrateMainThread()
{
    if (!LoadBundle())
        ReportResult();
}

void AssetBundleLoadFromAsyncOperation::ReportResult()
{
    const int32_t result = GetResult();
    // A cancelled load stays silent. LoadBundle can also return false with no failure recorded,
    // when there is no reader, and that is not logged either.
    if (result != kAssetBundleLoadSucceeded && result != kAssetBundleLoadCancelled)
        ErrorString(GetResultMessage().c_str());
}

bool AssetBundleLoadFromAsyncOperation::LoadBundle()
{
    // The failure may date from opening the archive, long before this step; the reader is dropped
    // now instead of waiting for the last reference to the operation to go.
    if (GetResult() != kAssetBundleLoadSucceeded)
    {
        DropReader();
        return false;
    }
    if (m_Reader == nullptr)
        return false;
    const std::vector<ArchiveNode>& nodes = m_Reader->GetNodes();
    const std::string firstNode = nodes.empty() ? std::string() : nodes.front().path;
    // The mount folder must be set before MountArchive lists the nodes, and must match the folder
    // in the paths built below. A first node "CAB-1" that is a serialized file is opened as
    // "archive:/CAB-1/CAB-1".
    m_Reader->SetMountFolder(GetArchiveFolderName(firstNode));
    const std::string folderPath = GetArchiveFolderPath(firstNode);
    std::vector<std::string> paths;
    for (const ArchiveNode& node : nodes)
        if ((node.flags & kArchiveNodeSerializedFile) != 0)
            paths.push_back(folderPath + node.path);
    if (paths.empty())
    {
        SetResult(kAssetBundleLoadNoSerializedData);
        return false;
    }

    {
        // Held from the test for open files until the last one is opened and checked, and released
        // before the bundle object is created.
        PersistentLoadingLockScope loading;
        PersistentManager& manager = GetPersistentManager();
        for (const std::string& path : paths)
            if (manager.IsFileOpen(path))
            {
                // Returns without FailAndUnload: the open file belongs to a bundle loaded earlier,
                // and closing these paths would pull it away from that bundle. Nothing has been
                // mounted yet, so there is nothing to undo.
                SetResult(kAssetBundleLoadAlreadyLoaded);
                return false;
            }
        GetAssetBundleFileSystem().MountArchive(m_Reader);
        for (const std::string& path : paths)
            if (!manager.OpenEmbeddedFile(path, path, 256, 0, -1))
            {
                FailAndUnload(kAssetBundleLoadIncompatible, paths);
                return false;
            }
        if (m_CompatibilityChecks)
            for (const std::string& path : paths)
                if (!CheckTypeCompatibility(path))
                {
                    FailAndUnload(kAssetBundleLoadIncompatible, paths);
                    return false;
                }
    }
    return CreateBundleObject(paths);
}

// SetResult keeps the first failure, so the detailed message from CheckTypeCompatibility survives
// the general code passed here. The files are closed before the archive they are read from is
// unmounted. The reader stays with the operation, whose destructor releases it.
void AssetBundleLoadFromAsyncOperation::FailAndUnload(int32_t result, const std::vector<std::string>& paths)
{
    SetResult(result);
    UnloadBundleStreams(paths);
    GetAssetBundleFileSystem().UnmountArchive(m_Reader);
}

// Looks only in the first serialized file, at local ids 1 and then 2. The class id is read from
// the file's records first, so an object of another class is not loaded just to be rejected.
AssetBundle* AssetBundleLoadFromAsyncOperation::FindStoredBundle(const std::string& firstPath)
{
    PersistentManager& manager = GetPersistentManager();
    for (int64_t localID : { 1, 2 })
    {
        if (manager.GetClassIDOfObjectInFile(firstPath, localID) != AssetBundle::kClassID)
            continue;
        Object* object = PPtrBase::Dereference(manager.GetInstanceIDForFileObject(firstPath, localID));
        if (object != nullptr && object->IsDerivedFromClass(AssetBundle::kClassID))
            return static_cast<AssetBundle*>(object);
    }
    return nullptr;
}

// Takes the stored bundle object or makes a new one, gives it the reader and the data folder, and
// only then validates it. From the hand-over on, a failure is undone by unloading the bundle, not
// by FailAndUnload.
bool AssetBundleLoadFromAsyncOperation::CreateBundleObject(const std::vector<std::string>& paths)
{
    AssetBundle* bundle = FindStoredBundle(paths.front());
    if (bundle == nullptr)
    {
        bundle = QUORL_NEW(AssetBundle, kMemBaseObject, kMemBaseObject);
        Object::AssignNewInstanceID(bundle);
        bundle->ResetToDefaults();
        // With the 0 set below, CheckRuntimeCompatibility refuses this new object, so such an
        // archive loads only when the compatibility checks are disabled.
        bundle->OnPostLoad(4);
        // A bundle without its own object cannot say which runtime it was built for.
        bundle->SetRuntimeCompatibility(0);
    }
    bundle->SetArchiveReader(m_Reader);
    bundle->SetSerializedFilePaths(paths);
    bundle->SetDataFolder(m_DataFolder, m_DataFolderManagedByCache);
    // The bundle now holds the reader reference and the folder; clearing both here keeps the
    // destructor from releasing them a second time.
    m_Reader = nullptr;
    m_DataFolder.clear();

    if (!bundle->HasValidPreloadTable())
    {
        SetResult(kAssetBundleLoadNotValidBundle);
        bundle->Unload(true);
        return false;
    }
    if (m_CompatibilityChecks && !CheckRuntimeCompatibility(*bundle))
    {
        bundle->Unload(true);
        return false;
    }
    if (AssetBundleManager* manager = GetAssetBundleManager())
        manager->RegisterAssetBundle(*bundle);
    // Published last and with release order, so a thread that reads a nonzero id through
    // GetBundleInstanceID sees a bundle that is fully set up and registered.
    m_BundleInstanceID.store(bundle->GetInstanceID(), std::memory_order_release);
    return true;
}

bool AssetBundleLoadFromAsyncOperation::CheckTypeCompatibility(const std::string& path)
{
    const SerializedAssetFile* file = GetPersistentManager().GetSerializedFile(path);
    // Stored type trees let the reader convert whatever layout the file has.
    if (file == nullptr || file->GetTables().hasTypeTrees)
        return true;
    const BuildSettings* build = BuildSettings::Get();
    // Stops at the first type whose stored hash differs from the running build's. Negative class
    // ids mark scripts, whose hash is looked up by script id; other types are looked up by class
    // id. Without build settings the expected hash keeps its default value.
    for (const auto& [classID, type] : file->GetTables().types)
    {
        const bool script = classID < 0;
        Hash128 expected;
        if (build != nullptr)
            expected = script ? build->GetScriptHash(HashOfGUID(type.scriptID)) : build->GetRuntimeClassHash(classID);
        if (HashOfGUID(type.typeHash) == expected)
            continue;
        SetResult(kAssetBundleLoadIncompatible,
                  FormatString(script ? "The AssetBundle '%s' could not be loaded because it references scripts that are not compatible with the "
                                        "currently loaded ones. Rebuild the AssetBundle to fix this error."
                                      : "The AssetBundle '%s' could not be loaded because it contains run-time classes of incompatible version. "
                                        "Rebuild the AssetBundle to fix this error.",
                               m_BundleName.c_str()));
        return false;
    }
    return true;
}

bool AssetBundleLoadFromAsyncOperation::CheckRuntimeCompatibility(const AssetBundle& bundle)
{
    if (bundle.GetRuntimeCompatibility() != 0)
        return true;
    SetResult(kAssetBundleLoadIncompatible,
              FormatString("The AssetBundle '%s' could not be loaded because it is not compatible with this newer version of the Quorl runtime. "
                           "Rebuild the AssetBundle to fix this error.",
                           m_BundleName.c_str()));
    return false;
}

AssetBundleLoadFromAsyncOperation* LoadAssetBundleFromFileAsync(const std::string& path, uint32_t crc)
{
    // A relative path is taken from the current directory (the player's data folder).
    const std::string absolute = ToAbsolutePath(path);
    AssetBundleLoadFromAsyncOperation* operation = new AssetBundleLoadFromAsyncOperation(path);
    // Set before OpenArchive, which would otherwise see 0 and skip the check.
    operation->SetExpectedCRC(crc);
    const int32_t opened = operation->OpenArchive(absolute, 0);
    if (opened == AssetBundleLoadFromAsyncOperation::kOpenNeedsConversion)
    {
        // This operation was never queued, so the release drops the one reference held here. Its
        // replacement starts without a CRC and has to be given it again.
        operation->Release();
        operation = AssetBundleLoadFromBytesOperation::FromFile(absolute, path);
        operation->SetExpectedCRC(crc);
    }
    else if (opened != AssetBundleLoadFromAsyncOperation::kOpenReady)
        operation->SetResult(kAssetBundleLoadNotValidBundle);
    // A failed operation is queued as well, so its error is logged by the main-thread step like
    // any other. If OpenArchive recorded a CRC mismatch, that message is the one reported, since
    // the general code set above does not replace it.
    PreloadOperationQueue::Get().AddOperation(operation);
    return operation;
}
