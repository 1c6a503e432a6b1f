#pragma once
#include <gtest/gtest.h>

#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Animator/Director/Playable.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "tests/Runtime/Objects/Fixtures/LogCapture.h"

namespace directortest
{
using DirectorLogCapture = frametest::LogCapture;

// A director manager of its own for each test, drained and stopped at the end.
class DirectorFixture : public ::testing::Test
{
protected:
    void SetUp() override { DirectorManager::Create(); }
    void TearDown() override { DirectorManager::Destroy(); }

    static Playable* NewPlayable() { return QUORL_NEW(Playable, kMemDirector, 0u); }
    static DirectorManager& Director() { return DirectorManager::Get(); }
};
}
