#pragma once
// The probe's record, fields and transfer slots, and the fixture helpers; compile once per program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <type_traits>

#include "FileProbes.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/RegisterAllClasses.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace fileprobes
{
template<class TransferVisitor>
void FileProbe::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(m_Ratio, "m_Ratio");
    transfer.Transfer(m_Link, "m_Link");
    if constexpr (std::is_same_v<TransferVisitor, StreamReadTransfer>)
        if (s_DereferenceWhileReading)
            dereferencedWhileReading = m_Link.Get();
    transfer.Transfer(m_Links, "m_Links");
}

QUORL_IMPLEMENT_OBJECT_CLASS(FileProbe)
QUORL_IMPLEMENT_TRANSFER(FileProbe)

void RegisterFileProbes()
{
    RegisterAllClasses();
    ClassRegistry::InitializeAllClasses();
    FileProbe::InitClassRecord();
    ClassRegistry::InitializeAllClasses();
}

std::vector<uint8_t> BuildFixture(const std::string& json)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(DataBuilder::BuildFromJson(json, bytes, error)) << error;
    return bytes;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::string WriteFixture(const std::string& dir, const std::string& name, const std::string& json)
{
    const std::string path = dir + "/" + name;
    WriteBytes(path, BuildFixture(json));
    return path;
}

TemporaryFolder::TemporaryFolder() : path(::testing::TempDir() + "quorl-serialized-XXXXXX")
{
    EXPECT_NE(mkdtemp(path.data()), nullptr);
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
}
