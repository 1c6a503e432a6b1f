#pragma once
// Fixture files made with the data builder at test time, in a temporary folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Tools/DataBuilder/DataBuilder.h"

namespace fileprobes
{
// Writes the data builder's file for the JSON description to dir/name; fails the test on error.
std::string WriteFixture(const std::string& dir, const std::string& name, const std::string& json);
// The bytes the data builder makes for the JSON description.
std::vector<uint8_t> BuildFixture(const std::string& json);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A fresh empty folder under the test temporary folder, removed with its contents at the end.
struct TemporaryFolder
{
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    operator const std::string&() const { return path; }
    std::string operator+(const std::string& tail) const { return path + tail; }

    std::string path;
};

inline std::vector<uint8_t> BuildFixture(const std::string& json)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(DataBuilder::BuildFromJson(json, bytes, error)) << error;
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty()) // an empty vector's data() may be null, which fwrite must not get
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

inline std::string WriteFixture(const std::string& dir, const std::string& name, const std::string& json)
{
    const std::string path = dir + "/" + name;
    WriteBytes(path, BuildFixture(json));
    return path;
}

inline TemporaryFolder::TemporaryFolder() : path(::testing::TempDir() + "quorl-serialized-XXXXXX")
{
    EXPECT_NE(mkdtemp(path.data()), nullptr);
}

inline TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
}
