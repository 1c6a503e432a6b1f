#pragma once
#include <cstdint>
#include <string>

// Why a bundle load ended; 0 while it runs and after success.
enum AssetBundleLoadResult : int32_t
{
    kAssetBundleLoadSucceeded = 0,
    kAssetBundleLoadCancelled = 1,
    kAssetBundleLoadInvalidCRC = 2,
    kAssetBundleLoadCacheFailed = 3,
    kAssetBundleLoadNotValidBundle = 4,
    kAssetBundleLoadNoSerializedData = 5,
    kAssetBundleLoadIncompatible = 6,
    kAssetBundleLoadAlreadyLoaded = 7,
    kAssetBundleLoadReadFailed = 8,
    kAssetBundleLoadDecompressFailed = 9,
};

// The default message of a result code for the named bundle.
std::string FormatAssetBundleLoadMessage(int32_t result, const std::string& bundleName);
