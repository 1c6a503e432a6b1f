#include "Runtime/AssetBundles/AssetBundleLoadFromBytesOperation.h"

#include <algorithm>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

AssetBundleLoadFromBytesOperation::AssetBundleLoadFromBytesOperation(std::string bundleName, std::string path, std::vector<unsigned char> bytes)
    : AssetBundleLoadFromStreamAsyncOperation(std::move(bundleName)), m_SourcePath(std::move(path)), m_Bytes(std::move(bytes))
{
}

AssetBundleLoadFromBytesOperation* AssetBundleLoadFromBytesOperation::FromFile(const std::string& path, const std::string& bundleName)
{
    return new AssetBundleLoadFromBytesOperation(bundleName, path, {});
}

AssetBundleLoadFromBytesOperation* AssetBundleLoadFromBytesOperation::FromMemory(std::vector<unsigned char> bytes)
{
    // A bundle from memory has no path to name it by in messages.
    return new AssetBundleLoadFromBytesOperation("<memory>", std::string(), std::move(bytes));
}

void AssetBundleLoadFromBytesOperation::Perform()
{
    bool fed = true;
    if (!m_SourcePath.empty())
        fed = FeedFile();
    else
        for (size_t offset = 0; fed && offset < m_Bytes.size(); offset += kFeedPieceSize)
            fed = FeedData(m_Bytes.data() + offset, std::min(kFeedPieceSize, m_Bytes.size() - offset));
    if (fed)
        FinishData();
    // The bytes are in the converted archive now.
    m_Bytes = std::vector<unsigned char>();
}

bool AssetBundleLoadFromBytesOperation::FeedFile()
{
    FileAccessor file;
    if (!file.OpenPath(m_SourcePath.c_str(), kFileOpenRead, kFileOpenFlagNone))
    {
        SetResult(kAssetBundleLoadReadFailed);
        return false;
    }
    dynamic_array<unsigned char> piece(kMemTempAlloc);
    piece.resize_uninitialized(kFeedPieceSize);
    uint64_t read = 0;
    bool fed = true;
    while (fed && file.Read(piece.size(), piece.data(), &read) && read > 0)
        fed = FeedData(piece.data(), read);
    file.Close();
    return fed;
}

AssetBundleLoadFromAsyncOperation* LoadAssetBundleFromMemoryAsync(std::vector<unsigned char> bytes, uint32_t crc)
{
    AssetBundleLoadFromBytesOperation* operation = AssetBundleLoadFromBytesOperation::FromMemory(std::move(bytes));
    operation->SetExpectedCRC(crc);
    PreloadOperationQueue::Get().AddOperation(operation);
    return operation;
}
