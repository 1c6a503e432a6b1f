#pragma once
// The body of the Kinemo constant fuzz target, shared by the libFuzzer program and the mutation
// test. An input's first byte picks the reader (stream, byte-swapping stream, stored layout in
// either byte order); the rest is one avatar's stored data. After reading, the avatar's
// consistency repair runs and, when it kept its constant, the avatar steps that index by it walk it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/RegisterAnimatorClasses.h"
#include "Runtime/Animator/AvatarFixture.h"
#include "Runtime/Kinemo/AvatarSteps.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Serialize/Blob/KinemoAllocator.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "TestSupport/FuzzReaders.h"

namespace avatarfuzz
{
inline void RegisterAvatarFuzzClasses()
{
    RegisterObjectClasses();
    RegisterMonoClasses();
    RegisterAnimationClasses();
    RegisterAnimatorClasses(); // Avatar's own
    ClassRegistry::InitializeAllClasses();
    ClassRegistry::CallStaticInitializers();
}

inline Avatar* ProduceAvatar()
{
    return static_cast<Avatar*>(Object::Produce(kClassIDAvatar, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

inline const TypeTree& CurrentAvatarTree()
{
    static const TypeTree tree = [] {
        TypeTree built;
        Avatar* avatar = ProduceAvatar();
        TypeTreeBuilder builder(built, kTransferNoOptions);
        avatar->VirtualTransfer(builder);
        Object::DestroyAndFree(avatar);
        return built;
    }();
    return tree;
}

// The stored form of an avatar holding the fixture's constant: its name, the blob size, the blob
// and a one-entry name table.
inline std::vector<uint8_t> SeedAvatarBytes(bool humanoid)
{
    kinemo::memory::ChainedAllocator arena;
    kinemo::AvatarConstant* constant = avatarfixture::MakeAvatar(arena, humanoid, humanoid ? -1 : 1);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        MemoryBlockWriter stream(bytes);
        StreamWriteTransfer writer(stream, kTransferNoOptions);
        writer.SetAllocator(&arena);
        EngineString name("Seed");
        uint32_t size = 4096;
        std::map<uint32_t, EngineString> names{{avatarfixture::kNodeIds[1], EngineString("Hips")}};
        writer.Transfer(name, "m_Name");
        writer.Align();
        writer.Transfer(size, "m_AvatarSize");
        writer.Transfer(*constant, "m_Avatar");
        writer.Transfer(names, "m_TOS");
        stream.Complete();
    }
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Runs the steps whose loops index by the constant's arrays.
inline void WalkAvatar(const kinemo::AvatarConstant& constant)
{
    kinemo::memory::KinemoAllocator allocator(kMemTempAlloc);
    kinemo::AvatarWorkspace* workspace = kinemo::CreateAvatarWorkspace(constant, allocator);
    kinemo::AvatarOutput* output = kinemo::CreateAvatarOutput(constant, true, allocator);
    kinemo::AvatarOutput* matrixOutput = kinemo::CreateAvatarOutput(constant, false, allocator);
    if (workspace != nullptr && output != nullptr && matrixOutput != nullptr)
    {
        kinemo::AvatarMemory avatarMemory;
        workspace->m_HumanPassPending = true;
        if (output->m_HumanPoseB != nullptr)
            kinemo::AvatarSecondHumanPass(constant, avatarMemory, *workspace, *output->m_HumanPoseB);
        kinemo::AvatarHumanPoseOutput(constant, avatarMemory, *workspace, *output);
        kinemo::AvatarHumanPoseOutput(constant, avatarMemory, *workspace, *matrixOutput);
    }
    kinemo::DestroyAvatarOutput(matrixOutput, allocator);
    kinemo::DestroyAvatarOutput(output, allocator);
    kinemo::DestroyAvatarWorkspace(workspace, allocator);
}

inline void RunAvatarFuzzInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    Avatar* avatar = ProduceAvatar();
    ReadWithFuzzReader(*avatar, CurrentAvatarTree(), data, size);
    avatar->CheckConsistency();
    if (const kinemo::AvatarConstant* constant = avatar->GetAvatarConstant())
        WalkAvatar(*constant);
    Object::DestroyAndFree(avatar);
}

// Seeds: a humanoid and a generic avatar with a root motion bone, for the stream and stored-layout
// readers.
inline std::vector<std::vector<uint8_t>> MakeAvatarFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    for (bool humanoid : {true, false})
    {
        const std::vector<uint8_t> bytes = SeedAvatarBytes(humanoid);
        for (uint8_t reader : {kFuzzStreamReader, kFuzzCheckedReader})
        {
            std::vector<uint8_t> seed(1, reader);
            seed.insert(seed.end(), bytes.begin(), bytes.end());
            seeds.push_back(seed);
        }
    }
    return seeds;
}
}
