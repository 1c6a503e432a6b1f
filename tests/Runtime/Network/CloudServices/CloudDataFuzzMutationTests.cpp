/*
 * Feeds the fuzz seeds and their mutations to RunInput, which aborts on a broken property.
 */
#include <gtest/gtest.h>

#include "CloudDataFuzzInput.h"
#include "TestSupport/FuzzMutations.h"

TEST(CloudDataFuzzMutation, SurvivesTruncatedAndMutatedInputs)
{
    RunFuzzMutations(clouddatafuzz::MakeSeeds(), &clouddatafuzz::RunInput, 1000, 3);
}
