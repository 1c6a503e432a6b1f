#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "Runtime/Kinemo/ControllerMemory.h"
#include "Runtime/Serialize/Blob/KinemoAllocator.h"
#include "TestSupport/ObjectStreams.h"

using namespace kinemo;
using controllertest::ControllerTest;

namespace
{
// What an animator does with a loaded controller: builds its bindings and its per-animator records.
void UseController(AnimatorController& controller)
{
    controller.OnPostLoad(0);
    const ControllerConstant* constant = controller.GetControllerConstant(true);
    if (constant == nullptr)
        return;
    memory::KinemoAllocator allocator(kMemTempAlloc);
    DestroyControllerMemory(CreateControllerMemory(*constant, allocator), allocator);
    DestroyControllerWorkspace(CreateControllerWorkspace(*constant, allocator), allocator);
    DestroyControllerInput(CreateControllerInput(*constant, allocator), allocator);
}

// Damaged stored controllers (bytes overwritten at random) through the stream, swapped-stream and
// stored-layout readers: each is read, checked and used without reading outside its arrays.
TEST_F(ControllerTest, DamagedControllersReadAndCheckSafely)
{
    AnimatorController& source = LoadController(controllertest::LayoutControllerFields());
    const TypeTree tree = objectstreams::BuildTree(source);
    const dynamic_array<uint8_t> native = objectstreams::WriteNative(source);
    std::mt19937 random(84);
    int kept = 0;
    for (int round = 0; round < 300; ++round)
    {
        std::vector<uint8_t> bytes(native.begin(), native.end());
        const int damage = 1 + round % 4;
        for (int d = 0; d < damage; ++d)
            bytes[random() % bytes.size()] = uint8_t(random());
        AnimatorController& read = MakeController();
        switch (round % 3)
        {
        case 0: objectstreams::ReadWith<StreamReadTransfer>(read, bytes.data(), bytes.size()); break;
        case 1: objectstreams::ReadWith<SwappedStreamReadTransfer>(read, bytes.data(), bytes.size()); break;
        default: objectstreams::ReadChecked(read, tree, bytes.data(), bytes.size()); break;
        }
        UseController(read);
        kept += read.GetControllerConstant(true) != nullptr;
        Destroy(read);
    }
    // Some damage leaves a usable controller (a changed weight or name), some is refused.
    EXPECT_GT(kept, 0);
    EXPECT_GT(controllertest::CountLoggedContaining("cannot be played"), 0);
}
}
