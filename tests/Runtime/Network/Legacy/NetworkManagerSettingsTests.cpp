/*
 * Reads JSON-described settings into one manager through the reader of each byte order and checks
 * that the same values come out. The passes share the manager, so the second one and the empty map
 * after it also show what a read does to entries already there.
 */
#include <gtest/gtest.h>

#include "NetworkManagerFixture.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "TestSupport/StoredObjects.h"

using namespace nettest;

namespace
{
class NetworkManagerSettings : public NetworkManagerTest
{
protected:
    // Little-endian bytes through the stored layout, big-endian ones through the swapping reader.
    bool ReadSettings(const char* fieldsJson, bool bigEndian)
    {
        const StoredObject stored = DescribeStored("NetworkManager", fieldsJson, bigEndian);
        if (!bigEndian)
            return ReadStored(Manager(), stored);
        MemoryBlockReader stream(stored.bytes.data(), stored.bytes.size());
        SwappedStreamReadTransfer reader(stream, kTransferNoOptions, kMemBaseObject);
        Manager().VirtualTransfer(reader);
        // The transfer call gives no result here, so the stream's failure flag decides whether the
        // read succeeded.
        return !stream.HasFailed();
    }
};

// The first and third entries have the same key 1, 2, 3, 4, so three stored pairs must leave two
// in the map.
const char* const kSettingsWithRepeatedGUID =
    "{\"m_DebugLevel\": 1, \"m_Sendrate\": 30.5, \"m_AssetToPrefab\": ["
    "{\"first\": {\"data[0]\": 1, \"data[1]\": 2, \"data[2]\": 3, \"data[3]\": 4}, \"second\": {\"m_FileID\": 0, \"m_PathID\": 0}},"
    "{\"first\": {\"data[0]\": 4294967295, \"data[1]\": 0, \"data[2]\": 0, \"data[3]\": 0}, \"second\": {\"m_FileID\": 0, \"m_PathID\": 0}},"
    "{\"first\": {\"data[0]\": 1, \"data[1]\": 2, \"data[2]\": 3, \"data[3]\": 4}, \"second\": {\"m_FileID\": 0, \"m_PathID\": 0}}]}";
}

TEST_F(NetworkManagerSettings, StoredSettingsReadInEitherByteOrderAndDropRepeatedGUIDs)
{
    for (bool bigEndian : { false, true })
    {
        ASSERT_TRUE(ReadSettings(kSettingsWithRepeatedGUID, bigEndian)) << bigEndian;
        EXPECT_EQ(Manager().GetDebugLevel(), 1);
        EXPECT_EQ(Manager().GetSendRate(), 30.5f);
        ASSERT_EQ(Manager().GetAssetToPrefab().size(), 2u);
        // The key starting with 1 sorts before the one starting with 4294967295; as a signed word
        // the latter would be -1 and come first.
        EXPECT_EQ(Manager().GetAssetToPrefab().begin()->first.data[3], 4u) << "words compare as unsigned numbers";
        EXPECT_EQ(Manager().GetAssetToPrefab().rbegin()->first.data[0], 4294967295u);
    }
    ASSERT_TRUE(ReadSettings("{\"m_AssetToPrefab\": []}", false));
    EXPECT_TRUE(Manager().GetAssetToPrefab().empty()) << "reading replaces the whole map";
    Manager().ResetToDefaults();
    EXPECT_EQ(Manager().GetDebugLevel(), 0);
    EXPECT_EQ(Manager().GetSendRate(), 15.0f);
}
