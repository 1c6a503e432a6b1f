/*
 * Opens serialized files on demand and translates between paths, InstanceIDs and file-relative
 * references. A path yields an index, and the slot at that index holds the open file, the result
 * of opening it, its reference maps and its destroyed objects. Most queries take m_LoadLock, find
 * the index and go through OpenOnDemand, which does not lock by itself. Ids live apart from the
 * slots, so closing a file leaves them mapped. CreatePersistentManager must run before
 * GetPersistentManager is used.
 */
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Strings/FormatToLabelledString.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Serialize/SerializedFile/SerializedAssetFile.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"

namespace
{
PersistentManager* s_PersistentManager = nullptr;
// Set when no async read manager existed at creation; only then does DestroyPersistentManager
// destroy it.
bool s_CreatedAsyncReadManager = false;

// Compares the whole name without regard to case, so the same file name under another folder does
// not match.
bool IsBuiltinResourcesName(const std::string& name)
{
    const std::string lower = StringToLower(name);
    return lower == "library/quorl default resources" || lower == "library/quorl editor resources";
}
}

PersistentManager::PersistentManager()
{
    GetScalarConverterRegistry().RegisterStandardConverters();
}

PersistentManager::~PersistentManager()
{
    ScopedMutexLock lock(m_LoadLock);
    for (FileSlot& slot : m_Slots)
        ReleaseSlotFile(slot);
    GetScalarConverterRegistry().Clear();
    // Resetting comes first because a large bucket array freed by it may become the kept one,
    // which the next call then gives back. The fresh table has 32 buckets of 32 bytes, too small
    // to be kept when it is freed in turn.
    m_Pending.Reset();
    PendingBuckets::ReleaseKept();
}

void PersistentManager::AddFileSlot()
{
    m_Slots.emplace_back();
}

// Clears the reference maps with the file, since RegisterExternals builds them anew at the next
// opening. The open result and the destroyed identifiers stay, so objects destroyed earlier remain
// hidden when the file is reopened.
void PersistentManager::ReleaseSlotFile(FileSlot& slot)
{
    if (slot.file != nullptr)
        slot.file->Release();
    slot.file = nullptr;
    slot.readSide.clear();
    slot.writeSide.clear();
}

// A remap takes effect when a path is next resolved; a file that is already open stays as it is.
void PersistentManager::SetPathRemap(const std::string& from, const std::string& to)
{
    ScopedMutexLock lock(m_LoadLock);
    m_Remaps.Set(from, to);
}

// Returns the slot's file, opening it if needed, and null for a bad index, an empty name, or a
// missing or refused file. A failure does not block later attempts: the next call tries again. The
// caller holds m_LoadLock.
SerializedAssetFile* PersistentManager::OpenOnDemand(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Slots.size())
        return nullptr;
    if (m_Slots[index].file != nullptr)
        return m_Slots[index].file;
    const std::string name = GetPathName(index);
    if (name.empty())
        return nullptr;
    const std::string absolute = ResolvedPath(name);
    if (!RegularFileExists(absolute))
        return nullptr;
    // Decided by the registered name rather than the resolved path, so a built-in file keeps its
    // option when it is remapped.
    const uint32_t options = IsBuiltinResourcesName(name) ? uint32_t(kSerializedFileBuiltinResources) : 0u;
    SerializedAssetFile* file = SerializedAssetFile::Create();
    const int result = file->Open(absolute, SerializedFileFormat::kReadBlockSize, options, 0, -1);
    // Copied out before the file may be released, because GetFileErrorMessage builds its text from
    // the slot later.
    m_Slots[index].openResult = result;
    m_Slots[index].refusalReason = file->GetRefusalReason();
    if (result != kSerializedFileOpened)
    {
        file->Release();
        // Every object of the file reads as missing from now on: the one line that says why is
        // what names the damage behind them, whichever object was asked for first.
        if (!m_Slots[index].refusalLogged)
        {
            m_Slots[index].refusalLogged = true;
            ErrorString(DescribeOpenFailure(name, result, m_Slots[index].refusalReason));
        }
        return nullptr;
    }
    // The slot must hold the file before RegisterExternals runs, which takes it from there.
    m_Slots[index].file = file;
    RegisterExternals(index);
    return file;
}

// Words the failure for a damaged file, with its reason when there is one, and for a version that
// is too new. Any other result gives an empty string, and a reason passed with it is ignored.
std::string PersistentManager::DescribeOpenFailure(const std::string& path, int32_t result, const std::string& reason)
{
    if (result == kSerializedFileDamaged && !reason.empty())
        return FormatToLabelledString("Failed to load '%s': %s.", path.c_str(), reason.c_str()).c_str();
    if (result == kSerializedFileVersionTooNew)
        return FormatToLabelledString("Failed to load '%s' because its serialized file version is higher than what "
                                      "this version of Quorl supports.",
                                      path.c_str())
            .c_str();
    if (result == kSerializedFileDamaged)
        return FormatToLabelledString("Unknown error occurred while loading '%s'.", path.c_str()).c_str();
    return std::string();
}

// A remap target is returned as it stands, without being made absolute, so it has to be a path
// that can be opened directly.
std::string PersistentManager::ResolvedPath(const std::string& name) const
{
    const std::string* remapped = m_Remaps.Find(name);
    return remapped != nullptr ? *remapped : ToAbsolutePath(name);
}

bool PersistentManager::FileExists(const std::string& path)
{
    ScopedMutexLock lock(m_LoadLock);
    return RegularFileExists(ResolvedPath(path));
}

// Builds the maps between the file's own numbering and global indices. Externals count from 1 in
// list order, and 0 is the file itself. If file 4 lists externals with global indices 7 and 2,
// readSide becomes 0:4, 1:7, 2:2 and writeSide 4:0, 7:1, 2:2.
void PersistentManager::RegisterExternals(int32_t index)
{
    SerializedAssetFile* file = m_Slots[index].file;
    // Only ever raised, so a value from an earlier opening survives a file with lower identifiers.
    m_Slots[index].highestLocalID = std::max(m_Slots[index].highestLocalID, file->GetHighestLocalID());
    const std::vector<ExternalFileRef>& externals = file->GetExternals();
    for (size_t n = 0; n < externals.size(); ++n)
    {
        // Adding a path may add a slot, so the slot is looked up again each time.
        const int32_t global = FindOrAddFileRef(externals[n], true);
        const int32_t local = static_cast<int32_t>(n + 1);
        m_Slots[index].readSide[local] = global;
        m_Slots[index].writeSide[global] = local;
    }
    // Set after the loop, so that references to the file itself are written as 0 even if it lists
    // itself as an external.
    m_Slots[index].readSide[0] = index;
    m_Slots[index].writeSide[index] = 0;
}

// The path gets an index and a slot even when the file cannot be opened.
SerializedAssetFile* PersistentManager::GetSerializedFile(const std::string& path)
{
    ScopedMutexLock lock(m_LoadLock);
    return OpenOnDemand(FindOrAddPathName(path, true));
}

bool PersistentManager::IsFileOpen(const std::string& path)
{
    ScopedMutexLock lock(m_LoadLock);
    // Looks up without creating, so a question about an unknown path leaves no slot behind.
    const int index = FindOrAddPathName(path, false);
    return index >= 0 && m_Slots[index].file != nullptr;
}

// Tries to open the file once more before answering, so a file that has become readable yields an
// empty string. That attempt can itself log a refusal, which is why alreadyLogged is filled in
// only afterwards. The string is also empty when the slot's recorded result is
// kSerializedFileOpened though no file is open.
std::string PersistentManager::GetFileErrorMessage(const std::string& path, bool* alreadyLogged)
{
    ScopedMutexLock lock(m_LoadLock);
    const int index = FindOrAddPathName(path, true);
    if (alreadyLogged != nullptr)
        *alreadyLogged = false;
    if (index < 0)
        return DescribeOpenFailure(path, kSerializedFileDamaged, std::string());
    if (OpenOnDemand(index) != nullptr || m_Slots[index].openResult == kSerializedFileOpened)
        return std::string();
    if (alreadyLogged != nullptr)
        *alreadyLogged = m_Slots[index].refusalLogged;
    return DescribeOpenFailure(path, m_Slots[index].openResult, m_Slots[index].refusalReason);
}

// Opens a stretch of the file at absolutePath under the name pathName. The path is used directly,
// without remaps. A refusal is not logged here, but its result and reason stay in the slot.
bool PersistentManager::OpenEmbeddedFile(const std::string& pathName, const std::string& absolutePath,
                                         uint32_t options, int64_t startOffset, int64_t length)
{
    ScopedMutexLock lock(m_LoadLock);
    const int index = FindOrAddPathName(pathName, true);
    if (index < 0)
        return false;
    if (m_Slots[index].file != nullptr)
    {
        ErrorString("Tryng to load a stream which is already loaded.");
        return false;
    }
    if (!RegularFileExists(absolutePath))
        return false;
    SerializedAssetFile* file = SerializedAssetFile::Create();
    const int result = file->Open(absolutePath, SerializedFileFormat::kReadBlockSize, options, startOffset, length);
    m_Slots[index].openResult = result;
    m_Slots[index].refusalReason = file->GetRefusalReason();
    if (result != kSerializedFileOpened)
    {
        file->Release();
        return false;
    }
    // Keeps ReleaseIdleFiles from closing it. OpenOnDemand would look for a file by the registered
    // name and start at offset 0, so it could not restore the path, offset and options given here.
    file->SetKept(true);
    m_Slots[index].file = file;
    RegisterExternals(index);
    // Taken while m_LoadLock is held, as in CloseFile. Code that needs both locks must keep this
    // order, or two threads could deadlock.
    ScopedMutexLock embeddedLock(m_EmbeddedLock);
    m_EmbeddedNames.insert(pathName);
    return true;
}

bool PersistentManager::IsEmbeddedFileOpen(const std::string& pathName)
{
    // Uses only the lock of the name set, so the question need not wait for a load that holds
    // m_LoadLock.
    ScopedMutexLock lock(m_EmbeddedLock);
    return m_EmbeddedNames.count(pathName) != 0;
}

void PersistentManager::CloseFile(const std::string& pathName, bool freeDestroyedList)
{
    ScopedMutexLock lock(m_LoadLock);
    const int index = FindOrAddPathName(pathName, false);
    if (index < 0 || m_Slots[index].file == nullptr)
        return;
    // Swapping with an empty set also gives up its buckets, which clear() may keep. Without the
    // flag, the destroyed identifiers still apply after the file is reopened.
    if (freeDestroyedList)
        std::unordered_set<int64_t>().swap(m_Slots[index].destroyed);
    ReleaseSlotFile(m_Slots[index]);
    ScopedMutexLock embeddedLock(m_EmbeddedLock);
    m_EmbeddedNames.erase(pathName);
}

void PersistentManager::ReleaseIdleFiles()
{
    ScopedMutexLock lock(m_LoadLock);
    int released = 0;
    int stillLoaded = 0;
    for (FileSlot& slot : m_Slots)
    {
        if (slot.file == nullptr)
            continue;
        // A slot with destroyed objects keeps its file open, just like a file marked as kept. Any
        // other file is released and comes back through OpenOnDemand when it is next needed.
        if (slot.file->IsKept() || !slot.destroyed.empty())
        {
            ++stillLoaded;
            continue;
        }
        ReleaseSlotFile(slot);
        ++released;
    }
    PrintConsoleVerbose("Unloading %d Unused Serialized files (Serialized files now loaded: %d)\n", released, stillLoaded);
}

// Neither opens the file nor checks that it contains localID: any pair gets an id, so objects can
// be referred to before their file is read.
InstanceID PersistentManager::GetInstanceIDForFileObject(const std::string& path, int64_t localID)
{
    ScopedMutexLock lock(m_LoadLock);
    return m_IDs.ToInstanceID({FindOrAddPathName(path, true), localID});
}

bool PersistentManager::InstanceIDToGlobalRef(InstanceID id, GlobalObjectRef& ref)
{
    ScopedMutexLock lock(m_LoadLock);
    return m_IDs.ToGlobalRef(id, ref);
}

// Resolves a reference as it is stored in the given file. File number 0 means that file itself,
// and any other number goes through readSide: if 1 maps to index 7 there, {1, 20} is object 20 of
// file 7. A path of 0 or an unknown file number gives kInstanceIDNone. With the file closed
// readSide is empty, so only references within the file resolve.
InstanceID PersistentManager::LocalRefToInstanceID(int32_t fileIndex, const LocalObjectRef& ref)
{
    ScopedMutexLock lock(m_LoadLock);
    if (ref.m_PathID == 0 || fileIndex < 0 || static_cast<size_t>(fileIndex) >= m_Slots.size())
        return kInstanceIDNone;
    int32_t global = fileIndex;
    if (ref.m_FileID != 0)
    {
        const std::map<int32_t, int32_t>& readSide = m_Slots[fileIndex].readSide;
        auto found = readSide.find(ref.m_FileID);
        if (found == readSide.end())
            return kInstanceIDNone;
        global = found->second;
    }
    return m_IDs.ToInstanceID({global, ref.m_PathID});
}

InstanceID PersistentManager::LocalRefToInstanceID(const LocalObjectRef& ref)
{
    return LocalRefToInstanceID(m_CurrentFile, ref);
}

// The counterpart of LocalRefToInstanceID for the file being written. It can change that file: a
// target file without a local number yet is added to its externals.
LocalObjectRef PersistentManager::InstanceIDToLocalRef(InstanceID id)
{
    ScopedMutexLock lock(m_LoadLock);
    GlobalObjectRef global;
    // Without a write file there is nothing the reference could be relative to.
    if (id == kInstanceIDNone || m_WriteFile < 0 || !m_IDs.ToGlobalRef(id, global))
        return {};
    std::map<int32_t, int32_t>& writeSide = m_Slots[m_WriteFile].writeSide;
    auto found = writeSide.find(global.serializedFileIndex);
    if (found != writeSide.end())
        return {found->second, global.pathID};
    SerializedAssetFile* writeFile = OpenOnDemand(m_WriteFile);
    if (writeFile == nullptr)
        return {};
    writeFile->AddExternal(GetFileRef(global.serializedFileIndex));
    // Read after the external is added, since numbering starts at 1 and the new size is therefore
    // its number: a third external gets 3. Both maps take the pair, so that later references reuse
    // the number and it reads back to the same file.
    const int32_t local = static_cast<int32_t>(writeFile->GetExternals().size());
    m_Slots[m_WriteFile].writeSide[global.serializedFileIndex] = local;
    m_Slots[m_WriteFile].readSide[local] = global.serializedFileIndex;
    return {local, global.pathID};
}

bool PersistentManager::IsDestroyed(const FileSlot& slot, int64_t localID) const
{
    return slot.destroyed.count(localID) != 0;
}

SerializedAssetFile* PersistentManager::FileForObject(const GlobalObjectRef& ref)
{
    SerializedAssetFile* file = OpenOnDemand(ref.serializedFileIndex);
    // The order matters: a non-null file shows that the index is in range, so the slot may be
    // accessed in the last test.
    if (file == nullptr || !file->HasObject(ref.pathID) || IsDestroyed(m_Slots[ref.serializedFileIndex], ref.pathID))
        return nullptr;
    return file;
}

// May open the file to answer. Gives -1 when the id maps to no file object, or when FileForObject
// finds the object missing or destroyed.
int PersistentManager::GetClassIDOfInstance(InstanceID id)
{
    ScopedMutexLock lock(m_LoadLock);
    GlobalObjectRef ref;
    SerializedAssetFile* file = m_IDs.ToGlobalRef(id, ref) ? FileForObject(ref) : nullptr;
    return file != nullptr ? file->GetClassID(ref.pathID) : -1;
}

int PersistentManager::GetClassIDOfObjectInFile(const std::string& path, int64_t localID)
{
    ScopedMutexLock lock(m_LoadLock);
    SerializedAssetFile* file = OpenOnDemand(FindOrAddPathName(path, true));
    // Asks the file directly, without the destroyed check that GetClassIDOfInstance gets from
    // FileForObject.
    return file != nullptr ? file->GetClassID(localID) : -1;
}

bool PersistentManager::IsObjectLoadable(InstanceID id)
{
    ScopedMutexLock lock(m_LoadLock);
    GlobalObjectRef ref;
    SerializedAssetFile* file = m_IDs.ToGlobalRef(id, ref) ? FileForObject(ref) : nullptr;
    if (file == nullptr)
        return false;
    const ClassRecord* record = ClassRegistry::FindClassRecord(file->GetClassID(ref.pathID));
    // An object whose class is unregistered or abstract cannot be created, so it does not count as
    // loadable.
    return record != nullptr && !record->isAbstract;
}

void PersistentManager::ListObjectsOfFile(const std::string& path, std::vector<int64_t>& localIDs,
                                          std::vector<int>& classIDs)
{
    ScopedMutexLock lock(m_LoadLock);
    const int index = FindOrAddPathName(path, true);
    if (SerializedAssetFile* file = OpenOnDemand(index))
        ListLoadableObjects(index, *file, localIDs, &classIDs);
}

// Appends the file's loadable objects, then closes the gaps left by destroyed ones in place.
// Entries the caller already had are not touched. With two earlier entries and 5, 6, 7 collected,
// of which 6 is destroyed, 7 moves to position 3 and the size becomes 4.
void PersistentManager::ListLoadableObjects(int32_t index, const SerializedAssetFile& file, std::vector<int64_t>& localIDs,
                                            std::vector<int>* classIDs)
{
    size_t keptID = localIDs.size();
    size_t keptClass = classIDs != nullptr ? classIDs->size() : 0;
    file.CollectLoadableObjects(localIDs, classIDs);
    // A file nobody destroyed objects of is listed as collected.
    if (m_Slots[index].destroyed.empty())
        return;
    // Two positions are kept because the caller's vectors may have started at different lengths.
    for (size_t i = keptID, j = keptClass; i < localIDs.size(); ++i, ++j)
    {
        if (IsDestroyed(m_Slots[index], localIDs[i]))
            continue;
        localIDs[keptID++] = localIDs[i];
        if (classIDs != nullptr)
            (*classIDs)[keptClass++] = (*classIDs)[j];
    }
    localIDs.resize(keptID);
    if (classIDs != nullptr)
        classIDs->resize(keptClass);
}

void PersistentManager::ForgetPersistentObject(InstanceID id, int recordAsDestroyed)
{
    Object* object = GetInstanceIDMap().Find(id);
    // A live object that is not persistent is left alone. An id without a live object continues,
    // as it can still have a mapping to drop.
    if (object != nullptr && !object->IsPersistent())
        return;
    ScopedMutexLock lock(m_LoadLock);
    GlobalObjectRef ref;
    // Has to come before Remove, which drops the mapping that leads from the id to its file and
    // path. The object is recorded only while its file is open.
    if (recordAsDestroyed != 0 && m_IDs.ToGlobalRef(id, ref) && m_Slots[ref.serializedFileIndex].file != nullptr)
        m_Slots[ref.serializedFileIndex].destroyed.insert(ref.pathID);
    m_IDs.Remove(id);
    if (object != nullptr)
        object->SetIsPersistent(false);
}

// Drops only stored id mappings: the file stays open and live objects are not touched. False means
// the path was never registered.
bool PersistentManager::ForgetFileObjects(const std::string& path)
{
    ScopedMutexLock lock(m_LoadLock);
    const int index = FindOrAddPathName(path, false);
    if (index < 0)
        return false;
    m_IDs.RemoveFile(index);
    return true;
}

void PersistentManager::CollectLiveObjectsOfFile(const std::string& path, std::set<InstanceID>& ids)
{
    ScopedMutexLock lock(m_LoadLock);
    const int index = FindOrAddPathName(path, false);
    if (index < 0)
        return;
    std::vector<InstanceID> mapped;
    m_IDs.CollectFileIDs(index, mapped);
    // An id may be mapped for an object that was only referred to, so each one is checked against
    // the live objects.
    for (InstanceID id : mapped)
        if (GetInstanceIDMap().Contains(id))
            ids.insert(id);
}

void CreatePersistentManager()
{
    if (s_PersistentManager != nullptr)
        return;
    // Noted before the next call, after which it could no longer be told whether the async read
    // manager was there already.
    s_CreatedAsyncReadManager = GetAsyncReadManager() == nullptr;
    CreateAsyncReadManager();
    s_PersistentManager = QUORL_NEW(PathNamePersistentManager, kMemManager);
    SetPersistentObjectProvider(s_PersistentManager);
}

void DestroyPersistentManager()
{
    if (s_PersistentManager == nullptr)
        return;
    // Withdrawn first, so that object lookups no longer reach the manager while it is deleted. The
    // rest follows in reverse order of creation.
    SetPersistentObjectProvider(nullptr);
    QUORL_DELETE(s_PersistentManager, kMemManager);
    s_PersistentManager = nullptr;
    if (s_CreatedAsyncReadManager)
        DestroyAsyncReadManager();
}

// Null before creation and after destruction, so this is the call for code that may run outside
// that span.
PersistentManager* GetPersistentManagerPointer()
{
    return s_PersistentManager;
}

// Dereferences without a check, so it may be called only while the manager exists.
PersistentManager& GetPersistentManager()
{
    return *s_PersistentManager;
}
