#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/Fixtures/FileFixtures.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "TestBundles.h"

namespace bundletest
{
// A persistent manager per test, bundles written by the data builder into a temporary folder,
// and loads run to their end on the loading queue.
class AssetBundleTest : public ::testing::Test
{
protected:
    void SetUp() override { CreatePersistentManager(); }
    void TearDown() override
    {
        UnloadAllBundles();
        DestroyPersistentManager();
    }

    // Unloads every bundle left loaded, with everything loaded from it.
    static void UnloadAllBundles()
    {
        PreloadOperationQueue::Get().WaitForAllOperations();
        std::vector<Object*> bundles;
        Object::FindAllObjectsOfClass(AssetBundle::kClassID, bundles, false);
        for (Object* bundle : bundles)
            static_cast<AssetBundle*>(bundle)->Unload(true);
    }

    std::string WriteBundle(const std::string& name, const std::string& json)
    {
        const std::string path = m_Folder.path + "/" + name;
        std::string error;
        EXPECT_TRUE(DataBuilder::BuildFile(json, path, error)) << error;
        return path;
    }

    // Loads the bundle file and waits for the loading queue; the operation is released.
    AssetBundle* Load(const std::string& path, int32_t* result = nullptr, std::string* message = nullptr)
    {
        return Finish(LoadAssetBundleFromFileAsync(path, 0), result, message);
    }

    // Waits for the loading queue to run the queued operation, then releases it.
    AssetBundle* Finish(AssetBundleLoadFromAsyncOperation* operation, int32_t* result = nullptr, std::string* message = nullptr)
    {
        PreloadOperationQueue::Get().WaitForAllOperations();
        if (result != nullptr)
            *result = operation->GetResult();
        if (message != nullptr)
            *message = operation->GetResultMessage();
        AssetBundle* bundle = PPtr<AssetBundle>(operation->GetBundleInstanceID()).Get();
        operation->Release();
        return bundle;
    }

    static std::vector<unsigned char> ReadBytes(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    fileprobes::TemporaryFolder m_Folder;
};
}
