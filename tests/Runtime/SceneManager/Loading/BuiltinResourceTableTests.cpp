/*
 * Checks how built-in resources are looked up by class and name together, and which of them are
 * served before the default table is registered. Each test gets its own table from the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "SceneLoadingFixture.h"

namespace
{
class BuiltinResourceTest : public sceneloadingtest::SceneLoadingTest
{
protected:
    BuiltinResourceTable m_Table;
};

TEST_F(BuiltinResourceTest, OneNameResolvesToDifferentObjectsByClass)
{
    m_Table.RegisterDefaultResources();
    const InstanceID material = m_Table.FindIdentifier(kClassIDMaterial, "Arial.ttf");
    const InstanceID font = m_Table.FindIdentifier(kClassIDFont, "Arial.ttf");
    const InstanceID texture = m_Table.FindIdentifier(kClassIDTexture2D, "Arial.ttf");
    EXPECT_NE(kInstanceIDNone, material);
    EXPECT_NE(material, font);
    EXPECT_NE(font, texture);
    EXPECT_EQ(texture, GetPersistentManager().GetInstanceIDForFileObject(BuiltinResourceTable::kResourceFilePath, 10103));
    // A known name with a class it wasn't registered for finds nothing, rather than an object of
    // another class.
    EXPECT_EQ(kInstanceIDNone, m_Table.FindIdentifier(kClassIDMesh, "Arial.ttf"));
    EXPECT_EQ(kInstanceIDNone, m_Table.FindIdentifier(kClassIDFont, "arial.ttf")) << "names are compared byte by byte";
    EXPECT_NE(kInstanceIDNone, m_Table.FindIdentifier(kClassIDTexture2D, "GameSkin/textfield hover.png"));
}

TEST_F(BuiltinResourceTest, OnlyTheAllowListIsServedBeforeTheTableIsRegistered)
{
    std::filesystem::create_directories(m_Folder.path + "/Library");
    // The file holds both objects and both are registered below, so the refusal of 10411 can't
    // come from missing data.
    Write("Library/quorl default resources", "{\"objects\":[{\"pathID\":10001,\"class\":\"Texture2D\",\"bytes\":\"\"},"
                                             "{\"pathID\":10411,\"class\":\"Texture2D\",\"bytes\":\"\"}]}");
    m_Table.Register(10001, "Soft.psd", kClassIDTexture2D);
    m_Table.Register(10411, "WarningSign.psd", kClassIDTexture2D);
    EXPECT_EQ(nullptr, m_Table.GetResource(kClassIDTexture2D, "WarningSign.psd"));
    // Has to come before the mesh request, which does log a message.
    EXPECT_TRUE(scenetest::LoggedMessages().empty()) << "a refusal says nothing";
    EXPECT_NE(nullptr, m_Table.GetResource(kClassIDTexture2D, "Soft.psd"));

    // The name is served as a texture, but not as a mesh; unlike the refusal above, this failure
    // is reported.
    EXPECT_EQ(nullptr, m_Table.GetResource(kClassIDMesh, "Soft.psd"));
    EXPECT_TRUE(Logged("The resource Soft.psd could not be loaded from the resource file!"));
    m_Table.DestroyLoadedResources();
    EXPECT_TRUE(m_Table.GetRecords().empty());
}
}
