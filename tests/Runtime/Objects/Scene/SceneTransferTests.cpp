/*
 * Stores objects through the transfer backends and reads them back, to check that fields,
 * component links and tag data survive. Most tests store once and run each entry of kReaders on a
 * new object, so the plain and the checked reader must agree on the same data. The last test uses
 * only the checked reader, on a layout that lacks a field.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Fixtures/SceneFixtures.h"
#include "Runtime/Objects/Fixtures/StoredObject.h"
#include "Runtime/Objects/TagManager.h"

namespace
{
using namespace scenetest;
using namespace storedobject;
using Names = std::vector<EngineString>;

// The name is added to each failure message to tell which reader was running.
struct Reader
{
    const char* name;
    std::function<bool(Object&, const StoredObject&)> read;
};

const Reader kReaders[] = {{"stream", [](Object& o, const StoredObject& s) { return ReadPlain(o, s); }},
                           {"type tree", [](Object& o, const StoredObject& s) { return ReadChecked(o, s); }}};

class SceneTransferTest : public SceneTest
{
};

TEST_F(SceneTransferTest, GameObjectRoundTripsThroughTheRealBackends)
{
    GameObject& source = MakeGameObject("Hero");
    MeshFilter& filter = Attach<MeshFilter>(source);
    Light& light = Attach<Light>(source);
    source.SetLayer(5);
    source.SetTag(3);
    const StoredObject stored = Store(source);

    for (const Reader& reader : kReaders)
    {
        GameObject& copy = *Make<GameObject>();
        ASSERT_TRUE(reader.read(copy, stored)) << reader.name;
        EXPECT_STREQ(copy.GetName(), "Hero") << reader.name;
        EXPECT_EQ(copy.GetLayer(), 5u) << reader.name;
        EXPECT_EQ(copy.GetTag(), 3) << reader.name;
        // The source was never activated, so the stored flag is false.
        EXPECT_FALSE(copy.IsActive()) << reader.name;
        ASSERT_EQ(copy.GetComponentCount(), 2) << reader.name;
        // Compared by address: the copy's entries lead to the source's own components, because the
        // list stores references and not the components themselves.
        EXPECT_EQ(&copy.GetComponentAtIndex(0), &filter) << reader.name;
        EXPECT_EQ(copy.GetComponentClassIDAtIndex(1), Light::kClassID) << reader.name;
        EXPECT_EQ(&copy.GetComponentAtIndex(1), &light) << reader.name;
    }
}

TEST_F(SceneTransferTest, ComponentBackReferenceIsStoredAndResolved)
{
    GameObject& owner = MakeGameObject("Owner");
    Component& source = *Make<Component>();
    owner.AddComponentInternal(&source);
    const StoredObject stored = Store(source);
    for (const Reader& reader : kReaders)
    {
        Component& copy = *Make<Component>();
        ASSERT_TRUE(reader.read(copy, stored)) << reader.name;
        // The reference is found again from stored data alone; the test never adds the copy to the
        // owner.
        EXPECT_EQ(copy.GetGameObjectPtr(), &owner) << reader.name;
    }
}

TEST_F(SceneTransferTest, LeavingOutTheComponentLinksWritesNeitherDirection)
{
    GameObject& source = MakeGameObject("Solo");
    Attach<MeshFilter>(source);
    GameObject& bare = MakeGameObject("Solo");
    // Both objects have the same name and differ only in the filter, so equal bytes mean that the
    // filter left no trace.
    EXPECT_EQ(Store(source, kTransferOptionIgnoreGameObjectOfComponent).bytes,
              Store(bare, kTransferOptionIgnoreGameObjectOfComponent).bytes);
}

TEST_F(SceneTransferTest, TagManagerRoundTripsThroughTheRealBackends)
{
    TagManager& source = *Make<TagManager>();
    source.ResetToDefaults();
    source.RegisterTag(TagManager::kFirstUserTag, "Enemy");
    source.RegisterTag(TagManager::kFirstUserTag + 1, "Coin");
    source.RegisterLayer(9, "Lava");
    const StoredObject stored = Store(source);

    for (const Reader& reader : kReaders)
    {
        TagManager& copy = *Make<TagManager>();
        ASSERT_TRUE(reader.read(copy, stored)) << reader.name;
        // The number must survive as well as the name: "Coin" was registered in the second user
        // slot.
        EXPECT_EQ(copy.StringToTag("Coin"), TagManager::kFirstUserTag + 1) << reader.name;
        EXPECT_EQ(copy.NameToLayer("Lava"), 9) << reader.name;
        // Not registered by this test, so it comes from the built-in tags.
        EXPECT_EQ(copy.StringToTag("Player"), 6) << reader.name;
        ASSERT_EQ(copy.GetSortingLayers().size(), 1u) << reader.name;
        EXPECT_EQ(copy.GetSortingLayers()[0].name, "Default") << reader.name;
    }
}

// Data stored without the layer names: the checked reader reports the field missing and the
// built-in layers stay, while the fields around it are still read.
TEST_F(SceneTransferTest, CheckedReaderKeepsDefaultsForAFieldTheStoredLayoutLacks)
{
    // Writes the fields by hand in place of a real object, so that the layer names can be left out
    // between the tags and the sorting layers.
    const StoredObject stored = StoreFields("TagManager", [](auto& transfer) {
        transfer.SetVersion(2);
        Names tags{"Enemy"};
        transfer.Transfer(tags, "tags", 0x800);
        std::vector<SortingLayerEntry> sortingLayers(1);
        sortingLayers[0].name = "Back";
        sortingLayers[0].uniqueID = 4;
        transfer.Transfer(sortingLayers, "m_SortingLayers");
    });
    TagManager& copy = *Make<TagManager>();
    ASSERT_TRUE(ReadChecked(copy, stored));
    // The tags are stored as a bare list of names, and the first one maps to kFirstUserTag.
    EXPECT_EQ(copy.StringToTag("Enemy"), TagManager::kFirstUserTag);
    EXPECT_EQ(copy.NameToLayer("Default"), 0);
    EXPECT_EQ(copy.NameToLayer("UI"), 5);
    // Only "Back" was stored, so the second layer is supplied while reading.
    ASSERT_EQ(copy.GetSortingLayers().size(), 2u);
    EXPECT_EQ(copy.GetSortingLayerValueFromUniqueID(4), 1);
}
}
