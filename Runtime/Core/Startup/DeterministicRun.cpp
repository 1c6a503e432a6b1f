/*
 * Keeps one unsynchronised process-wide flag, false until SetDeterministicRun changes it.
 */
#include "Runtime/Core/Startup/DeterministicRun.h"

namespace
{
bool s_Deterministic = false;
}

void SetDeterministicRun(bool deterministic)
{
    s_Deterministic = deterministic;
}

bool IsDeterministicRun()
{
    return s_Deterministic;
}
