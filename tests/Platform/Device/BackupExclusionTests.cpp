/*
 * Checks that a file can be marked and unmarked as excluded from backup through an extended
 * attribute, and that failures come back as false. The fixture makes a fresh file for each test
 * and skips the test where the file system has no user attributes. One test swaps the attribute
 * calls for refusing ones.
 */
#include "Platform/Device/BackupExclusion.h"

#include "TestSupport/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <sys/xattr.h>

namespace
{
class BackupExclusionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_File = m_Folder.Path() + "/cached.bin";
        fclose(fopen(m_File.c_str(), "w"));
        // The mark needs a file system with user attributes.
        if (setxattr(m_File.c_str(), "user.quorl.probe", "1", 1, 0) != 0)
            GTEST_SKIP() << "the temporary folder's file system has no user attributes";
        // The probe goes away again so that each test starts with a file that has no attributes
        // from this setup.
        removexattr(m_File.c_str(), "user.quorl.probe");
    }

    // True only for a value of exactly one byte equal to 1. A missing attribute or a longer value
    // makes getxattr return -1, which gives false.
    bool HasMark() const
    {
        unsigned char value = 0;
        return getxattr(m_File.c_str(), kBackupExclusionAttribute, &value, 1) == 1 && value == 1;
    }

    TemporaryFolder m_Folder;
    std::string m_File;
};

TEST_F(BackupExclusionTest, ExcludingThenIncludingLeavesTheFileWithoutTheMark)
{
    EXPECT_TRUE(SetExcludedFromBackup(m_File.c_str(), true));
    EXPECT_TRUE(HasMark());
    EXPECT_TRUE(SetExcludedFromBackup(m_File.c_str(), false));
    EXPECT_FALSE(HasMark());
}

TEST_F(BackupExclusionTest, IncludingAFileThatNeverHadTheMarkReportsFalse)
{
    EXPECT_FALSE(SetExcludedFromBackup(m_File.c_str(), false));
}

TEST_F(BackupExclusionTest, AMissingFileReportsFalse)
{
    const std::string missing = m_Folder.Path() + "/missing";
    EXPECT_FALSE(SetExcludedFromBackup(missing.c_str(), true));
    EXPECT_FALSE(SetExcludedFromBackup(missing.c_str(), false));
    EXPECT_FALSE(SetExcludedFromBackup(nullptr, true));
}

int RefuseSet(const char*, const char*, const void*, size_t, int)
{
    errno = ENOTSUP;
    return -1;
}

int RefuseRemove(const char*, const char*)
{
    errno = ENOTSUP;
    return -1;
}

TEST_F(BackupExclusionTest, AFileSystemThatRefusesAttributesReportsFalseAndLeavesTheFile)
{
    // The replacement holds for later calls too, so the returned system calls are kept and put
    // back before the test ends.
    const ExtendedAttributeCalls system = ReplaceExtendedAttributeCalls(ExtendedAttributeCalls{RefuseSet, RefuseRemove});
    EXPECT_FALSE(SetExcludedFromBackup(m_File.c_str(), true));
    EXPECT_FALSE(SetExcludedFromBackup(m_File.c_str(), false));
    ReplaceExtendedAttributeCalls(system);
    EXPECT_FALSE(HasMark());
}
} // namespace
