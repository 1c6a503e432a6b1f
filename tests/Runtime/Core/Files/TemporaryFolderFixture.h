/*
 * Gives each test its own folder under /tmp and a new virtual file system that has this folder as
 * its current directory. The helpers build paths in it and use standard streams for file contents,
 * so preparing and checking files does not depend on the code under test. A derived fixture that
 * overrides SetUp or TearDown has to call these too.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Runtime/Core/Files/VirtualFileSystem.h"

// A fresh virtual file system, a temporary folder, and QUORL_HOME pointing inside it.
class TemporaryFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/quorl-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        const char* home = std::getenv("HOME");
        m_SavedHome = home != nullptr ? home : "";
        setenv("QUORL_HOME", (m_Folder + "/home").c_str(), 1);
        CreateVirtualFileSystem();
        GetVirtualFileSystem()->SetCurrentDirectory(m_Folder.c_str());
    }

    void TearDown() override
    {
        DestroyVirtualFileSystem();
        unsetenv("QUORL_HOME");
        setenv("HOME", m_SavedHome.c_str(), 1);
        std::system(("rm -rf '" + m_Folder + "'").c_str());
    }

    std::string PathOf(const std::string& name) const { return m_Folder + "/" + name; }

    std::string WriteFile(const std::string& name, const std::string& contents) const
    {
        // The unnamed stream is closed at the end of this statement, so the contents are in the
        // file before the path is returned.
        std::ofstream(PathOf(name), std::ios::binary) << contents;
        return PathOf(name);
    }

    static std::string ReadWholeFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    VirtualFileSystem& Vfs() { return *GetVirtualFileSystem(); }

    std::string m_Folder;
    std::string m_SavedHome;
};
