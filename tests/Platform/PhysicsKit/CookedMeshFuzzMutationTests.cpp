/*
 * Feeds mutated copies of the two cooked-cube seeds to the mesh reader while a KitTestWorld keeps
 * the foundation alive.
 */
#include <gtest/gtest.h>

#include "CookedMeshFuzzInput.h"
#include "KitTestWorld.h"
#include "TestSupport/FuzzMutations.h"

TEST(CookedMeshFuzzMutation, SurvivesTruncatedAndMutatedInputs)
{
    KitTestWorld kit;
    const std::vector<std::vector<uint8_t>> seeds = cookedmeshfuzz::MakeCookedMeshSeeds();
    ASSERT_EQ(seeds.size(), 2u);
    RunFuzzMutations(seeds, &cookedmeshfuzz::RunCookedMeshInput, 2000, 2);
}
