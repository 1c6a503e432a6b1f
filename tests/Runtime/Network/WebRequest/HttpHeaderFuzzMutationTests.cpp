/*
 * Feeds the fuzz target's seeds, truncated and mutated, through its round-trip checks.
 */
#include <gtest/gtest.h>

#include "HttpHeaderFuzzInput.h"
#include "TestSupport/FuzzMutations.h"

TEST(HttpHeaderFuzzMutation, SurvivesTruncatedAndMutatedInputs)
{
    RunFuzzMutations(httpheaderfuzz::MakeSeeds(), &httpheaderfuzz::RunInput, 2000, 2);
}
