#pragma once
#include <chrono>
#include <thread>

// Polls a state other threads reach, yielding between looks; false when it is not reached within
// the bound, so that a fault fails the test instead of hanging it.
template <typename Condition>
bool PollUntil(Condition condition, std::chrono::seconds bound = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}
