/*
 * Builds the fixtures for Substance tests: packages of checker graphs, material records that refer
 * to those graphs, and a worker with its own engine context. A record finds its graph by prototype
 * name, and its inputs and outputs carry UIDs offset by uidBase, so that offset has to equal the
 * one MakePackage gave the graph. Texture instance IDs are plain numbers chosen here. ConsoleHas
 * looks for a piece of text in captured log lines.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/ProceduralKit/ProceduralKitTestSupport.h"
#include "Runtime/Graphics/Substance/ProceduralMaterialData.h"
#include "Runtime/Graphics/Substance/SubstanceLinkedData.h"
#include "Runtime/Graphics/Substance/SubstancePackageData.h"
#include "Runtime/Graphics/Substance/SubstanceWorkState.h"
#include "TestSupport/ConsoleCapture.h"

namespace SubstanceTest
{
constexpr InstanceID kCheckerTexture = 1001;
constexpr InstanceID kNoiseTexture = 1002;

constexpr uint32_t kGraphUidStep = 100;

inline bool ConsoleHas(const ConsoleCapture& console, const std::string& text)
{
    for (const std::string& line : console.Texts())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// The n-th graph's UIDs start at n x kGraphUidStep.
inline SubstancePackageData* MakePackage(const std::vector<const char*>& prototypeNames)
{
    ProceduralKit::Package package;
    // The size is read before the new graph is added, so the first graph gets base 0 and the
    // second 100.
    for (const char* name : prototypeNames)
        package.graphs.push_back(ProceduralKitTest::MakeCheckerGraph(name, static_cast<uint32_t>(package.graphs.size()) * kGraphUidStep));
    auto* data = new SubstancePackageData(ProceduralKit::WritePackage(package));
    return data;
}

// Only the first two scalars are set, both to the same value, which is how 6 becomes the pair 6,6.
inline SubstanceInput MakeSubstanceInput(const char* name, uint32_t uid, int32_t kitType, uint32_t index, float value)
{
    SubstanceInput input;
    input.name = name;
    input.internalIdentifier = uid;
    input.internalType = kitType;
    input.internalIndex = index;
    input.value.scalar[0] = input.value.scalar[1] = value;
    return input;
}

// The package UID goes into the upper 32 bits and the lower half stays zero: UID 3 becomes
// 0x300000000. The cast comes before the shift because a 32-bit value can't be shifted by 32.
inline SubstanceTextureDesc MakeOutput(uint32_t packageUid, InstanceID texture, int32_t type)
{
    SubstanceTextureDesc output;
    output.textureId = texture;
    output.Type = type;
    output.m_SubstanceTextureUID = static_cast<uint64_t>(packageUid) << 32;
    return output;
}

// A record of the checker graph: "$outputsize" 6,6 (64x64), the checker and the noise outputs.
inline std::unique_ptr<ProceduralMaterialData> MakeCheckerRecord(SubstancePackageData* package, const char* prototypeName,
                                                                 InstanceID owner, InstanceID firstTexture = kCheckerTexture,
                                                                 uint32_t uidBase = 0)
{
    using namespace ProceduralKitTest;
    auto record = std::make_unique<ProceduralMaterialData>();
    record->owner = owner;
    record->m_PrototypeName = prototypeName;
    record->SetPackageData(package);
    record->m_Inputs.push_back(MakeSubstanceInput("$outputsize", uidBase + kOutputSizeUid, 8, 0, 6));
    record->m_Inputs.push_back(MakeSubstanceInput("$randomseed", uidBase + kSeedUid, 4, 1, 0));
    // Indices 0 and 1 rely on the push order above: output size first, then the seed, which alters
    // the noise output alone.
    record->m_Inputs[0].alteredTexturesUID = {uidBase + kCheckerUid, uidBase + kNoiseUid};
    record->m_Inputs[1].alteredTexturesUID = {uidBase + kNoiseUid};
    record->outputs.push_back(MakeOutput(uidBase + kCheckerUid, firstTexture, 1));
    record->outputs.push_back(MakeOutput(uidBase + kNoiseUid, firstTexture + 1, 2));
    return record;
}

// The worker's state with its own engine context.
struct SubstanceWorker
{
    SubstanceWorkState state;
    ProceduralKit::EngineContext* context = nullptr;
    std::vector<std::string> errors;

    SubstanceWorker()
    {
        ProceduralKit::substanceContextInit(&context, state.MakeEngineCallbacks());
        // The lambda holds this worker's address, so the worker must not be moved or copied while
        // the callback can run. Each entry reads as message, space, status.
        state.postError = [this](const char* message, InstanceID, int status) { errors.push_back(std::string(message) + " " + std::to_string(status)); };
    }
    ~SubstanceWorker()
    {
        ReleaseSubstanceOutputImages(state.produced);
    }
};
}
