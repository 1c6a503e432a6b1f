/*
 * Static initialisation hands gtest an environment it then owns, whose SetUp prepares the
 * transform test classes before any test.
 */
#include <gtest/gtest.h>

#include "Fixtures/TransformFixtureDefinitions.h"

namespace
{
class TransformEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { transformtest::SetUpTransformTestClasses(); }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new TransformEnvironment);
}
