/*
 * Passes the seed clips and the fuzz body to RunFuzzMutations, making the target an ordinary unit
 * test.
 */
#include <gtest/gtest.h>

#include "StreamedClipFuzzInput.h"
#include "TestSupport/FuzzMutations.h"

TEST(StreamedClipFuzzMutation, SurvivesTruncatedAndMutatedInputs)
{
    RunFuzzMutations(streamedclipfuzz::MakeStreamedClipFuzzSeeds(), &streamedclipfuzz::RunStreamedClipFuzzInput, 1500,
                     streamedclipfuzz::kSamplingModes);
}
