#pragma once
#include <chrono>

// The processor's spin-wait hint: lets a sibling hyper-thread run while this one busy-waits.
inline void SpinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Busy-waits until done() answers true or the budget has passed, and answers done()'s last
// answer. The budget is time rather than a number of pauses: one pause lasts a few nanoseconds on
// one processor and over a hundred under a hypervisor that traps it, so a count of pauses that is
// a short watch on one machine keeps a core busy for a millisecond on another.
template <typename Done>
bool SpinUntil(std::chrono::nanoseconds budget, Done done)
{
    constexpr int kPausesPerClockRead = 8;
    const std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + budget;
    for (;;)
    {
        for (int i = 0; i < kPausesPerClockRead; ++i)
        {
            if (done())
                return true;
            SpinPause();
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return done();
    }
}

// The wait after a lost compare-and-swap on a shared cell, twice as long after each further loss,
// up to about twenty microseconds. Retrying at once takes the cell's cache line away from the
// winner while it still works on it: with several threads every attempt then costs a transfer of
// the line, and the threads together finish fewer operations than one thread alone.
// The first wait is already several operations long: with two threads, a loser that came back
// after one pause met the winner again, and some runs fell to half their usual throughput or
// less; a longer first wait lets the winner finish a few operations on cache lines it holds.
// The waits are measured in time, as SpinUntil's: counted in pauses, they grew tenfold under a
// hypervisor that traps the pause, and a fifteenth thread taking a job off the ready stack with
// the others came back tens of microseconds after the stack had gone quiet.
class ContentionBackOff
{
public:
    void Wait()
    {
        const std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() + m_Wait;
        do
            SpinPause();
        while (std::chrono::steady_clock::now() < end);
        if (m_Wait < kLongestWait)
            m_Wait *= 2;
    }

private:
    static constexpr std::chrono::nanoseconds kFirstWait { 320 };
    static constexpr std::chrono::nanoseconds kLongestWait { 20480 };
    std::chrono::nanoseconds m_Wait = kFirstWait;
};
