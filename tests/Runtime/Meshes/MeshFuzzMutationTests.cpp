/*
 * Runs the shared mesh fuzz body over mutated seeds, with console output captured, as an ordinary
 * test.
 */
#include <gtest/gtest.h>

#include "MeshFuzzInput.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/FuzzMutations.h"

TEST(MeshFuzzMutation, SurvivesTruncatedAndMutatedInputs)
{
    ConsoleCapture quiet;
    RunFuzzMutations(meshfuzz::MakeMeshFuzzSeeds(), &meshfuzz::RunMeshFuzzInput, 1500, 4);
}
