#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/Core/Files/OpenedFile.h"
#include "Runtime/Serialize/Archive/IArchiveStorageConverterListener.h"

class ArchiveStorageConverter;

// A bundle load whose archive arrives piece by piece (a download, or bytes that cannot be read in
// place such as one LZMA stream over all the data). The pieces go through an archive converter
// into a "__data" file: in a download folder of the bundle cache that is moved into the cache
// when complete (with a cache key), else in a private "mem:/" folder. The finished file is opened
// like any bundle archive, and the main-thread integration is the plain load's.
// FeedData and FinishData run on the feeding thread; the listener calls on the converter's.
class AssetBundleLoadFromStreamAsyncOperation : public AssetBundleLoadFromAsyncOperation, public IArchiveStorageConverterListener
{
public:
    explicit AssetBundleLoadFromStreamAsyncOperation(std::string bundleName);
    ~AssetBundleLoadFromStreamAsyncOperation() override;

    // The converter's progress, as of the last piece fed.
    float GetProgress() override { return m_ConvertedFraction.load(std::memory_order_relaxed); }

    // The entry name in the active bundle cache; empty: do not cache.
    void SetCacheKey(std::string key) { m_CacheKey = std::move(key); }
    const std::string& GetCacheKey() const { return m_CacheKey; }
    // The converter works on its own thread (downloads) instead of inside FeedData.
    void SetConvertInBackground(bool background) { m_ConvertInBackground = background; }

    // Before any data: true when the cache entry of the key opened, so no data will be fed.
    bool TryLoadFromCache();
    bool FeedData(const void* bytes, size_t count);
    bool FinishData();
    // The archive's size once its header is known, else 0.
    uint64_t GetArchiveSize() const { return m_ArchiveSize.load(std::memory_order_relaxed); }

    bool OnOutputNeeded(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) override;
    bool OnDirectoryRead(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) override;

private:
    bool PrepareCacheFolder(uint64_t requiredSize);
    bool PrepareMemoryFolder(const ArchiveStorageReader& reader);
    bool MoveIntoCache();
    void CloseLockFile();
    bool FailFinish();

    std::unique_ptr<ArchiveStorageConverter> m_Converter;
    OpenedFile m_LockFile;
    std::string m_CacheKey;
    bool m_ConvertInBackground = false;
    // Read by the main thread while the feeding thread converts.
    std::atomic<float> m_ConvertedFraction { 0.0f };
    std::atomic<uint64_t> m_ArchiveSize { 0 };
};
