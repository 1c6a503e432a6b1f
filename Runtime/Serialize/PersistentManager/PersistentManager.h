#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Objects/PersistentObjectProvider.h"
#include "Runtime/Serialize/PersistentManager/GlobalObjectRef.h"
#include "Runtime/Serialize/PersistentManager/LoadProgress.h"
#include "Runtime/Serialize/PersistentManager/PathRemapTable.h"
#include "Runtime/Serialize/PersistentManager/PendingObjectSet.h"
#include "Runtime/Serialize/PersistentManager/PersistentIDTable.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileTables.h"

class PostLoadQueue;
class SerializedAssetFile;

// The process-wide owner of serialized files and of the identity of every object stored in one:
// global file indexes for paths, files opened on demand, each file's references to other files,
// file objects <-> InstanceIDs, and the loading of objects on demand, in lists or whole files,
// on the main thread or the loading thread. Lock order: load lock, pending lock, object registry.
class PersistentManager : public PersistentObjectProvider
{
public:
    // LoadWholeFile flag: reserve a range of ids and load the objects as not persistent.
    static constexpr int kPreallocateIDs = 1 << 0;

    PersistentManager();
    ~PersistentManager() override;

    // The path-name table.
    virtual int FindOrAddFileRef(const ExternalFileRef& ref, bool create) = 0;
    virtual int FindOrAddPathName(const std::string& path, bool create) = 0;
    virtual std::string GetPathName(int index) = 0;
    virtual ExternalFileRef GetFileRef(int index) = 0;

    // Files.
    void SetPathRemap(const std::string& from, const std::string& to);
    SerializedAssetFile* GetSerializedFile(const std::string& path);
    bool IsFileOpen(const std::string& path);
    // Why the file's open refused it (with the reason), or empty when it opens or is not there. A
    // refusal is logged once by the open itself: `alreadyLogged` says so.
    std::string GetFileErrorMessage(const std::string& path, bool* alreadyLogged = nullptr);
    // Whether the file is there to open (after the path remaps).
    bool FileExists(const std::string& path);
    bool OpenEmbeddedFile(const std::string& pathName, const std::string& absolutePath, uint32_t options,
                          int64_t startOffset, int64_t length);
    bool IsEmbeddedFileOpen(const std::string& pathName);
    void CloseFile(const std::string& pathName, bool freeDestroyedList);
    void ReleaseIdleFiles();

    // Identifiers.
    InstanceID GetInstanceIDForFileObject(const std::string& path, int64_t localID);
    bool InstanceIDToGlobalRef(InstanceID id, GlobalObjectRef& ref);
    InstanceID LocalRefToInstanceID(int32_t fileIndex, const LocalObjectRef& ref);
    InstanceID LocalRefToInstanceID(const LocalObjectRef& ref) override;
    LocalObjectRef InstanceIDToLocalRef(InstanceID id) override;
    int GetClassIDOfInstance(InstanceID id);
    int GetClassIDOfObjectInFile(const std::string& path, int64_t localID);
    bool IsObjectLoadable(InstanceID id) override;
    void ListObjectsOfFile(const std::string& path, std::vector<int64_t>& localIDs, std::vector<int>& classIDs);
    void ForgetPersistentObject(InstanceID id, int recordAsDestroyed) override;
    bool ForgetFileObjects(const std::string& path);
    void CollectLiveObjectsOfFile(const std::string& path, std::set<InstanceID>& ids);

    // Loading.
    Object* LoadObject(InstanceID id) override;
    Object* ReadObjectFromFile(InstanceID id);
    Object* FindOrReserveObject(InstanceID id) override;
    bool IsReadingOnThisThread() override;
    void LoadObjects(const InstanceID* ids, size_t count, LoadProgress& progress);
    // 0 done, 1 when the path or its file cannot be opened. localIDs/ids null with count -1: all
    // objects of the file.
    int LoadWholeFile(const std::string& path, const int64_t* localIDs, InstanceID* ids, int count, int flags,
                      LoadProgress& progress);
    int LoadWholeFileAndIntegrate(const std::string& path);
    bool ReloadFromDisk(Object& object);
    Object* IntegrateLoadedObject(InstanceID id);
    // As IntegrateLoadedObject, but gives up at once when the pending lock is busy (false), so
    // the main thread never waits on the loading thread.
    bool TryIntegrateLoadedObject(InstanceID id);
    void IntegrateAllPending();
    Object* FindPendingObject(InstanceID id) override { return FindPendingObject(id, true); }
    Object* FindPendingObject(InstanceID id, bool completeOnly);
    void TakePendingObjects(const InstanceID* ids, size_t count, PostLoadQueue& queue);
    void CollectPendingInstanceIDs(std::vector<InstanceID>& ids);

    // For callers that make several steps one (bundle and scene loading).
    void LockLoading() override { m_LoadLock.Lock(); }
    void UnlockLoading() override { m_LoadLock.Unlock(); }

    // Tests and diagnostics.
    PersistentIDTable& GetIDTable() { return m_IDs; }
    void SetWriteFileIndex(int32_t index) { m_WriteFile = index; }

protected:
    // A new path index gets its empty slot and reference tables.
    void AddFileSlot();

private:
    // Entered with the pending lock held; releases it on every path.
    Object* IntegrateLoadedObjectLocked(InstanceID id);
    void QueuePendingByID(PostLoadQueue& queue);
    struct FileSlot
    {
        SerializedAssetFile* file = nullptr;
        int64_t highestLocalID = 0;
        // Objects destroyed while the file was open: they are not loaded from it again until the
        // list is freed. Looked up for every object a load or a listing of the file meets.
        std::unordered_set<int64_t> destroyed;
        int32_t openResult = 0;
        std::string refusalReason; // why the last open refused the file
        bool refusalLogged = false;  // the refusal's one error line was written
        std::map<int32_t, int32_t> readSide;  // local file ID -> global index
        std::map<int32_t, int32_t> writeSide; // global index -> local file ID
    };

    SerializedAssetFile* OpenOnDemand(int32_t index);
    std::string ResolvedPath(const std::string& name) const;
    // The error line for an open that did not succeed; empty for a file that opened.
    static std::string DescribeOpenFailure(const std::string& path, int32_t result, const std::string& reason);
    void RegisterExternals(int32_t index);
    void ReleaseSlotFile(FileSlot& slot);
    bool IsDestroyed(const FileSlot& slot, int64_t localID) const;
    // Appends the loadable objects of the open file at the index that were not destroyed, with
    // their classes when asked.
    void ListLoadableObjects(int32_t index, const SerializedAssetFile& file, std::vector<int64_t>& localIDs,
                             std::vector<int>* classIDs);
    // The open file holding the object, or null when the file is gone or the object destroyed.
    SerializedAssetFile* FileForObject(const GlobalObjectRef& ref);
    bool IsRegisteredOrPending(InstanceID id);
    void ZeroLoadedOrPending(InstanceID* ids, size_t count);
    void ReservePending(size_t count);

    // One object of a load on its way through the pending table: produced, read, completed.
    struct PendingRead
    {
        SerializedAssetFile* file = nullptr;
        const ObjectTableEntry* entry = nullptr; // the object's entry in the file's table
        GlobalObjectRef ref;
        InstanceID id = kInstanceIDNone;
        Object* object = nullptr;
    };
    // Makes the objects of a loop over file entries: the load arena's label is asked once per
    // loop, and a class's record once per run of its objects.
    class ObjectMaker;
    // Objects a list or whole-file load takes through the pending table at a time: the pending
    // lock is taken once to produce them and once to complete them, rather than twice per object.
    static constexpr size_t kPendingReadBatch = 64;
    // A range's records wait in an array when its span is at most this many times its objects.
    static constexpr uint64_t kDenseRangeFactor = 4;

    // The pending object of the id, created when there is none. Records move when the table
    // grows, so callers keep the object and look the record up again. nextID: the id a loop asks
    // for next (or none), whose bucket is fetched meanwhile.
    Object* FindOrProducePending(SerializedAssetFile& file, const GlobalObjectRef& ref, InstanceID id, bool markReadStarted);
    // As FindOrProducePending, with the pending lock held, for the entry of the object in the file.
    Object* FindOrProducePendingLocked(const SerializedAssetFile& file, const ObjectTableEntry& entry, InstanceID id,
                                       bool markReadStarted, InstanceID nextID, ObjectMaker& maker);
    // Reads the object's bytes with the file current, then completes its pending record.
    void ReadPendingObject(SerializedAssetFile& file, const GlobalObjectRef& ref, Object& object, bool persistent);
    // Produces (or finds) the batch's objects, reads them and completes their records; advances
    // the progress and makes its calls for each, in order. Leaves the batch empty.
    void ReadPendingBatch(std::vector<PendingRead>& batch, bool persistent, LoadProgress& progress);
    void ReadObjectBytes(const PendingRead& read, bool persistent);
    // Entered with the pending lock held: the threaded post-load, then the record marked complete
    // (when another thread has not taken it meanwhile).
    void CompletePendingLocked(const PendingRead& read);
    void ReadReservedObjects();
    // Ids of a preallocated range for the local identifiers, whose records then wait in an array
    // when the identifiers are dense enough; false when they cannot have one (negative
    // identifiers, or a range past the largest id).
    bool AssignRange(int32_t index, const std::vector<int64_t>& locals, std::vector<InstanceID>& assigned);

    std::vector<FileSlot> m_Slots;
    PersistentIDTable m_IDs;
    PathRemapTable m_Remaps;
    int32_t m_CurrentFile = -1;
    int32_t m_WriteFile = -1;
    std::set<std::string> m_EmbeddedNames;
    Mutex m_LoadLock;
    Mutex m_PendingLock;
    Mutex m_EmbeddedLock;
    PendingObjectSet m_Pending;
    // Whether a record reserved and not yet read may be pending: set when one is added, cleared
    // by a scan that finds none, so that loads that reserve nothing never walk the whole table.
    // Guarded by the pending lock.
    bool m_MayHoldReserved = false;
};

// Made at start-up once the data folder is the current directory; installs itself as the object
// core's provider of file objects.
void CreatePersistentManager();
void DestroyPersistentManager();
// Null outside the two calls above.
PersistentManager* GetPersistentManagerPointer();
PersistentManager& GetPersistentManager();
