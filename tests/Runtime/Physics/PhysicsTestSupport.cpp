#include "PhysicsTestSupport.h"

#include <cstring>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"
#include "Tools/DataBuilder/DataBuilder.h"

StoredObject DescribeStored(const char* className, const std::string& fieldsJson, bool bigEndian)
{
    const std::string text = std::string("{\"bigEndian\": ") + (bigEndian ? "true" : "false") +
                             ", \"objects\": [{\"pathID\": 1, \"class\": \"" + className + "\", \"fields\": " + fieldsJson + "}]}";
    rapidjson::Document json;
    json.Parse(text.c_str());
    SerializedFileDescription description;
    std::string error;
    EXPECT_TRUE(DataBuilder::Describe(json, description, error)) << error;
    StoredObject stored;
    if (description.objects.empty())
        return stored;
    stored.tree = description.types.begin()->second;
    stored.bytes = description.objects[0].bytes;
    return stored;
}

size_t FindStoredField(const TypeTree& tree, const char* name)
{
    for (size_t i = 0; i < tree.GetNodeCount(); ++i)
        if (std::strcmp(tree.GetNameText(i), name) == 0)
            return i;
    return tree.GetNodeCount();
}

void RenameStoredField(TypeTree& tree, const char* current, const char* former)
{
    for (size_t i = 0; i < tree.GetNodeCount(); ++i)
        if (std::strcmp(tree.GetNameText(i), current) == 0)
            tree.SetName(i, former);
}

bool ReadStored(Object& object, const StoredObject& stored)
{
    MemoryBlockReader stream(stored.bytes.data(), stored.bytes.size());
    TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemBaseObject);
    reader.SetStoredLayout(stored.tree, 0);
    object.VirtualTransfer(reader);
    return !stream.HasFailed();
}

void PhysicsManagerTest::TearDown()
{
    if (GetManagerTable().Get(PhysicsManager::kManagerTableSlot) != nullptr)
        GetManagerTable().Set(PhysicsManager::kManagerTableSlot, nullptr);
    scenetest::SceneTest::TearDown();
}

PhysicsManager& PhysicsManagerTest::MakeManager() { return *Make<PhysicsManager>(); }

PhysicsManager& PhysicsManagerTest::MakeInstalledManager()
{
    PhysicsManager& manager = MakeManager();
    GetManagerTable().Set(PhysicsManager::kManagerTableSlot, &manager);
    return manager;
}

int PhysicsManagerTest::Logged(const std::string& text)
{
    int count = 0;
    for (const std::string& message : scenetest::LoggedMessages())
        count += message == text;
    return count;
}
