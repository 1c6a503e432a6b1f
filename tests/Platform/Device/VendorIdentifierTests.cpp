/*
 * Checks that the vendor identifier is created once per folder, stored there and read back, and
 * that a damaged file or a planted link does not get in the way.
 */
#include "Platform/Device/VendorIdentifier.h"

#include "TestSupport/PlantedLink.h"
#include "TestSupport/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
TEST(VendorIdentifier, IsMadeOnceAndKeptInTheFolder)
{
    TemporaryFolder folder;
    const std::string library = folder.Path() + "/Library";
    const std::string first = LoadOrCreateVendorIdentifier(library);
    // 36 characters are the 32 hex digits and 4 hyphens of a UUID, here in upper case.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF-"), std::string::npos);
    EXPECT_EQ(LoadOrCreateVendorIdentifier(library), first);
    EXPECT_NE(LoadOrCreateVendorIdentifier(folder.Path() + "/Other"), first);
}

TEST(VendorIdentifier, ADamagedFileIsReplacedByANewIdentifier)
{
    TemporaryFolder folder;
    std::ofstream(folder.Path() + "/VendorIdentifier") << "not-a-uuid";
    const std::string identifier = LoadOrCreateVendorIdentifier(folder.Path());
    EXPECT_EQ(identifier.size(), 36u);
    // Getting the same value again shows that the replacement was stored, not just returned.
    EXPECT_EQ(LoadOrCreateVendorIdentifier(folder.Path()), identifier);
}

// A link planted at the identifier's temporary name is replaced, not written through.
TEST(VendorIdentifier, IsNotWrittenThroughALinkAtItsTemporaryName)
{
    TemporaryFolder folder;
    const PlantedLink link(folder.Path() + "/VendorIdentifier.tmp", folder.Path() + "/outside");
    EXPECT_EQ(LoadOrCreateVendorIdentifier(folder.Path()).size(), 36u);
    EXPECT_TRUE(link.VictimIsUntouched());
    EXPECT_TRUE(link.IsGone());
}

// An empty folder path gives an empty identifier, so callers can tell that nothing was stored.
TEST(VendorIdentifier, NoFolderGivesNoIdentifier) { EXPECT_EQ(LoadOrCreateVendorIdentifier(""), ""); }
} // namespace
