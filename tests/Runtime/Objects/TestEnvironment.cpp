/*
 * Registers the test class tree through a GoogleTest global environment, before the first test
 * runs.
 */
#include <gtest/gtest.h>

#include "Fixtures/TestClassTreeDefinitions.h"

namespace
{
class ClassTreeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { testtree::RegisterTestClassTree(); }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ClassTreeEnvironment);
}
