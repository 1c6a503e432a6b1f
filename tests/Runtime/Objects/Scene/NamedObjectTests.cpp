/*
 * Checks that an object's name keeps its storage when set to equal text, and that it survives
 * writing and reading back.
 */
#include <gtest/gtest.h>

#include "Fixtures/FieldDictionaryTransfer.h"
#include "Fixtures/SceneFixtures.h"

namespace
{
using namespace scenetest;
using NamedObjectTest = SceneTest;

TEST_F(NamedObjectTest, KeepsItsNameBlockWhenGivenTheSameNameAndRoundTripsIt)
{
    Texture2D& texture = *Make<Texture2D>();
    EXPECT_STREQ(texture.GetName(), "");
    texture.SetName("Grass texture of the meadow");
    const char* block = texture.GetName();
    texture.SetName("Grass texture of the meadow");
    // Compares addresses, not text: an equal name must leave the pointer handed out earlier valid.
    EXPECT_EQ(texture.GetName(), block);
    texture.SetName("Rock");
    EXPECT_STREQ(texture.GetName(), "Rock");

    FieldDictionary written;
    FieldDictionaryWriter writer(written);
    texture.TransferFields(writer);
    Texture2D& copy = *Make<Texture2D>();
    FieldDictionaryReader reader(written, 1);
    copy.TransferFields(reader);
    EXPECT_STREQ(copy.GetName(), "Rock");
}
}
