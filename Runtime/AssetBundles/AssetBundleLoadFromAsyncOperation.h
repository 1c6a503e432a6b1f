#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/AssetBundles/AssetBundleLoadResult.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Serialize/Loading/PreloadManagerOperation.h"

class ArchiveStorageReader;
class AssetBundle;

// Turns a bundle archive lying in a readable file into a live AssetBundle. The archive is opened
// and checked by OpenArchive; the loading thread then has nothing to do, and the main-thread
// integration mounts the archive under "archive:/", opens its serialized files, checks them and
// finds the bundle's object. Only the first failure is kept; success sets the bundle's id instead.
class AssetBundleLoadFromAsyncOperation : public PreloadManagerOperation
{
public:
    // 0 ready, 1 the archive must be converted before it can be read in place, -1 failed.
    enum OpenResult : int32_t
    {
        kOpenReady = 0,
        kOpenNeedsConversion = 1,
        kOpenFailed = -1,
    };

    explicit AssetBundleLoadFromAsyncOperation(std::string bundleName);
    ~AssetBundleLoadFromAsyncOperation() override;

    void Perform() override {}
    void IntegrateMainThread() override;

    int32_t OpenArchive(const std::string& path, uint64_t offset);
    // Keeps the first nonzero code and its message; an empty message takes the code's default.
    void SetResult(int32_t result, const std::string& message = std::string());
    int32_t GetResult() const { return m_Result.load(std::memory_order_acquire); }
    std::string GetResultMessage() const;
    InstanceID GetBundleInstanceID() const { return m_BundleInstanceID.load(std::memory_order_acquire); }

    void SetExpectedCRC(uint32_t crc) { m_ExpectedCRC = crc; }
    void DisableCompatibilityChecks() { m_CompatibilityChecks = false; }

    static std::string GetArchiveFolderName(const std::string& nodePath);
    static std::string GetArchiveFolderPath(const std::string& nodePath);

protected:
    const std::string& GetBundleName() const { return m_BundleName; }
    bool HasReader() const { return m_Reader != nullptr; }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }
    // The folder whose "__data" holds the converted archive; the bundle takes it over on success,
    // else it is released (to the cache when it belongs to it) when the operation goes.
    void SetDataFolder(std::string folder, bool managedByCache);
    const std::string& GetDataFolder() const { return m_DataFolder; }

private:
    bool LoadBundle();
    bool CreateBundleObject(const std::vector<std::string>& paths);
    AssetBundle* FindStoredBundle(const std::string& firstPath);
    bool CheckCRC();
    bool CheckRuntimeCompatibility(const AssetBundle& bundle);
    // A file without type trees must match the running build's class and script hashes.
    bool CheckTypeCompatibility(const std::string& path);
    void FailAndUnload(int32_t result, const std::vector<std::string>& paths);
    void ReportResult();
    void DropReader();

    std::string m_BundleName;
    ArchiveStorageReader* m_Reader = nullptr;
    std::atomic<InstanceID> m_BundleInstanceID { 0 };
    uint32_t m_ExpectedCRC = 0;
    std::atomic<int32_t> m_Result { kAssetBundleLoadSucceeded };
    std::string m_ResultMessage;
    mutable Mutex m_MessageMutex;
    bool m_CompatibilityChecks = true;
    std::string m_DataFolder;
    bool m_DataFolderManagedByCache = false;
};

// Opens the bundle archive at the path and queues its integration on the background loading
// queue. The caller owns one reference to the operation; the queue holds another until done.
AssetBundleLoadFromAsyncOperation* LoadAssetBundleFromFileAsync(const std::string& path, uint32_t crc);
