#include "Runtime/AssetBundles/AssetBundleLoadResult.h"


namespace
{
const char* DefaultFormat(int32_t result)
{
    switch (result)
    {
        case kAssetBundleLoadSucceeded: return "";
        case kAssetBundleLoadCancelled: return "Cancelled loading AssetBundle '%s'.";
        case kAssetBundleLoadInvalidCRC: return "AssetBundle '%s' has invalid crc!";
        case kAssetBundleLoadCacheFailed: return "Failed to initialize cache for the AssetBundle '%s'.";
        case kAssetBundleLoadNotValidBundle: return "The '%s' file is not a valid AssetBundle.";
        case kAssetBundleLoadNoSerializedData: return "The AssetBundle '%s' can't be loaded because it doesn't have serialized data.";
        case kAssetBundleLoadIncompatible:
            return "The AssetBundle '%s' can't be loaded because it was not built with the right version or build target.";
        case kAssetBundleLoadAlreadyLoaded:
            return "The AssetBundle '%s' can't be loaded because another AssetBundle with the same files is already loaded.";
        case kAssetBundleLoadReadFailed: return "Failed to read data for the AssetBundle '%s'.";
        case kAssetBundleLoadDecompressFailed: return "Failed to decompress data for the AssetBundle '%s'.";
        default: return "The AssetBundle '%s' can't be loaded because of internal error.";
    }
}
}

std::string FormatAssetBundleLoadMessage(int32_t result, const std::string& bundleName)
{
    std::string message = DefaultFormat(result);
    if (const size_t slot = message.find("%s"); slot != std::string::npos)
        message.replace(slot, 2, bundleName);
    return message;
}
