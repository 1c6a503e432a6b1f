/*
 * Runs the clip fuzz body over mutated seeds; nothing is asserted here, so passing means
 * surviving.
 */
#include <gtest/gtest.h>

#include "AnimationClipFuzzInput.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/FuzzMutations.h"

TEST(AnimationClipFuzzMutation, SurvivesTruncatedAndMutatedInputs)
{
    ConsoleCapture quiet;
    RunFuzzMutations(clipfuzz::MakeClipFuzzSeeds(), &clipfuzz::RunClipFuzzInput, 1500, 4);
}
