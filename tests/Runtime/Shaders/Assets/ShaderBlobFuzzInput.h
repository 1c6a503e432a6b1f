#pragma once
// The body of the shader blob fuzz target, shared by the libFuzzer program and the deterministic
// mutation test: a shader's stored fields (text, precompiled blob and its size, dependencies) are
// read, and every blob entry the offset table names is looked up and read as a binary entry.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/Serialize/Archive/Compression/CompressorFactory.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Shaders/Glazework/ParserSubProgram.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/Shaders/Parser/GlazeworkParserFuzzInput.h"

namespace shaderblobfuzz
{
// The classes a shader is produced from and the registries a binary entry interns names in;
// made once per process.
inline void EnsureShaderClasses()
{
    glazeworkfuzz::EnsureShaderRegistries();
    if (ClassRegistry::FindClassRecord(Shader::kClassID) != nullptr)
        return;
    RunInitCallbacks();
    RegisterAllClasses();
    ClassRegistry::InitializeAllClasses();
}

// Stored fields in the stream layout: little-endian words, strings and byte arrays padded to 4.
struct StoredShaderWriter
{
    std::vector<uint8_t> bytes;

    StoredShaderWriter& Word(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(value >> shift));
        return *this;
    }
    StoredShaderWriter& Bytes(const std::vector<uint8_t>& data)
    {
        Word(uint32_t(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
    StoredShaderWriter& Text(const std::string& text) { return Bytes(std::vector<uint8_t>(text.begin(), text.end())); }
};

// The bytes as a stored blob holds them.
inline std::vector<uint8_t> CompressLz4(const std::vector<uint8_t>& bytes)
{
    ICompressor* compressor = CreateCompressor(kCompressionLz4, kMemDefault);
    std::vector<uint8_t> out(compressor->GetMaxCompressedSize(bytes.size()));
    size_t size = out.size();
    if (!compressor->Compress(bytes.data(), bytes.size(), out.data(), size, 1))
        size = 0;
    out.resize(size);
    QUORL_DELETE(compressor, kMemDefault);
    return out;
}

// A shader whose blob holds a valid binary entry and a short one, compressed as files store it.
inline std::vector<uint8_t> MakeShaderBlobFuzzSeed()
{
    StoredShaderWriter entry;
    // Magic, type, three unused words, no keywords, the code, no bindings, buffers or resources.
    entry.Word(0x0C02CD60).Word(4).Word(0).Word(0).Word(0).Word(0).Text("code").Word(0).Word(0).Word(0).Word(0);
    std::vector<uint8_t> blob;
    StoredShaderWriter table;
    table.Word(2).Word(20).Word(uint32_t(entry.bytes.size())).Word(uint32_t(20 + entry.bytes.size())).Word(8);
    blob = table.bytes;
    blob.insert(blob.end(), entry.bytes.begin(), entry.bytes.end());
    blob.insert(blob.end(), entry.bytes.begin(), entry.bytes.begin() + 8);
    const std::vector<uint8_t> compressed = CompressLz4(blob);

    StoredShaderWriter shader;
    shader.Text("Seed").Text("Shader \"Seed\" { SubShader { Pass { } } }").Text("");
    shader.Word(uint32_t(blob.size())).Bytes(compressed);
    shader.Word(0).Word(1);
    return shader.bytes;
}

inline void RunShaderBlobFuzzInput(const uint8_t* data, size_t size)
{
    EnsureShaderClasses();
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(data, data + size);
    ReadObjectFromBytes(*shader, bytes, kTransferNoOptions);
    const dynamic_array<uint8_t>& blob = shader->GetSubProgramBlob();
    for (int32_t index = -1; index < 64; ++index)
    {
        const uint8_t* entry = nullptr;
        size_t entrySize = 0;
        if (!shader->GetSubProgramData(index, entry, entrySize))
            continue;
        // An entry the table names lies inside the blob.
        if (entry < blob.data() || entry + entrySize > blob.data() + blob.size())
            std::abort();
        std::unique_ptr<Glazework::ParserSubProgram> record(Glazework::ReadBinaryEntry(entry, entrySize));
        if (record && Glazework::PeekBinaryEntryProgramType(entry, entrySize) != record->programType)
            std::abort();
    }
    Object::DestroyAndFree(shader);
}
}
