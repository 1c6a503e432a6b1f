#pragma once
// The bundles the asset-bundle tests and the bundle fuzz target load, written by the data builder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "Tools/DataBuilder/DataBuilder.h"

namespace bundletest
{
// A bundle whose first file "CAB-test" holds the bundle object (pathID 1) and two text assets;
// the container lists both, the first with the second as its preload slice.
inline std::string TestBundleJson(const std::string& compression, int preloadSize = 1)
{
    return R"({ "bundle": { "compression": ")" + compression + R"(", "files": [ { "name": "CAB-test", "objects": [
        { "pathID": 1, "class": "AssetBundle", "fields": {
            "m_Name": "test", "m_AssetBundleName": "test",
            "m_PreloadTable": [ {"m_FileID": 0, "m_PathID": 3} ],
            "m_Container": [
                {"first": "assets/texts/hello.txt", "second": {"preloadIndex": 0, "preloadSize": )" +
           std::to_string(preloadSize) + R"(, "asset": {"m_FileID": 0, "m_PathID": 2}}},
                {"first": "assets/texts/world.txt", "second": {"preloadIndex": 0, "preloadSize": 0, "asset": {"m_FileID": 0, "m_PathID": 3}}} ],
            "m_MainAsset": {"preloadIndex": 0, "preloadSize": 0, "asset": {"m_FileID": 0, "m_PathID": 2}} } },
        { "pathID": 2, "class": "TextAsset", "fields": { "m_Name": "hello", "m_Script": "hello text" } },
        { "pathID": 3, "class": "TextAsset", "fields": { "m_Name": "world", "m_Script": "world text" } } ] } ] } })";
}

// The test bundle in each compression the data builder writes; an empty entry when one fails.
inline std::vector<std::vector<uint8_t>> BuildTestBundles()
{
    const std::string path = (std::filesystem::temp_directory_path() / ("quorl-bundle-seed-" + std::to_string(getpid()))).string();
    std::vector<std::vector<uint8_t>> bundles;
    for (const char* compression : { "none", "lz4", "lzma", "lzma-streamed" })
    {
        std::string error;
        std::vector<uint8_t> bytes;
        if (DataBuilder::BuildFile(TestBundleJson(compression), path, error))
        {
            std::ifstream stream(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        }
        bundles.push_back(std::move(bytes));
    }
    std::filesystem::remove(path);
    return bundles;
}
}
