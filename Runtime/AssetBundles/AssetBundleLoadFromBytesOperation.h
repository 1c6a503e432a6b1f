#pragma once
#include <string>
#include <vector>

#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"

// A bundle whose bytes are at hand but cannot be read in place: bytes in memory, or a file whose
// archive compresses its data as one stream. The loading thread feeds them to the stream load
// piece by piece (into a private "mem:/" folder); the main thread then integrates the bundle.
class AssetBundleLoadFromBytesOperation : public AssetBundleLoadFromStreamAsyncOperation
{
public:
    // Reads the file on the loading thread; messages name the bundle as given.
    static AssetBundleLoadFromBytesOperation* FromFile(const std::string& path, const std::string& bundleName);
    static AssetBundleLoadFromBytesOperation* FromMemory(std::vector<unsigned char> bytes);

    void Perform() override;

    static constexpr size_t kFeedPieceSize = 128 * 1024;

private:
    AssetBundleLoadFromBytesOperation(std::string bundleName, std::string path, std::vector<unsigned char> bytes);
    bool FeedFile();

    std::string m_SourcePath;
    std::vector<unsigned char> m_Bytes;
};

// Queues the load of a bundle held in memory on the background loading queue. The caller owns one
// reference to the operation; the queue holds another until done.
AssetBundleLoadFromAsyncOperation* LoadAssetBundleFromMemoryAsync(std::vector<unsigned char> bytes, uint32_t crc);
