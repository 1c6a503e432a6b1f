#include "Runtime/Core/Files/MappedFileGuard.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
// Far more files than a player keeps open at once; the rest are read without a mapping.
constexpr int kSlotCount = 256;

// The signal handler reads the slots without a lock: a range is published by its end, after its
// beginning, and withdrawn by its end first.
struct GuardedRange
{
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> lost{false};
    std::atomic<bool> taken{false};
};

GuardedRange gRanges[kSlotCount];
struct sigaction gPreviousAction;
uintptr_t gPageSize = 0;

bool ReplaceLostPage(uintptr_t address)
{
    for (GuardedRange& range : gRanges)
    {
        const uintptr_t end = range.end.load(std::memory_order_acquire);
        if (address >= end || address < range.begin.load(std::memory_order_relaxed))
            continue;
        void* page = reinterpret_cast<void*>(address & ~(gPageSize - 1));
        if (mmap(page, gPageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
            return false;
        range.lost.store(true, std::memory_order_release);
        return true;
    }
    return false;
}

void OnBusError(int signal, siginfo_t* info, void* context)
{
    if (ReplaceLostPage(reinterpret_cast<uintptr_t>(info->si_addr)))
        return; // the faulting read runs again and finds zeros
    if ((gPreviousAction.sa_flags & SA_SIGINFO) != 0 && gPreviousAction.sa_sigaction != nullptr)
        gPreviousAction.sa_sigaction(signal, info, context);
    else if (gPreviousAction.sa_handler != SIG_DFL && gPreviousAction.sa_handler != SIG_IGN)
        gPreviousAction.sa_handler(signal);
    else
        // The fault happens again on return and ends the process as it would have.
        std::signal(SIGBUS, SIG_DFL);
}

bool InstallHandler()
{
    gPageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action = {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &gPreviousAction) == 0;
}
}

int MappedFileGuard::Guard(const void* begin, size_t size)
{
    static std::once_flag installOnce;
    static bool installed = false;
    std::call_once(installOnce, [] { installed = InstallHandler(); });
    if (!installed)
        return -1;
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        GuardedRange& range = gRanges[slot];
        if (range.taken.exchange(true, std::memory_order_acquire))
            continue;
        range.lost.store(false, std::memory_order_relaxed);
        range.begin.store(reinterpret_cast<uintptr_t>(begin), std::memory_order_relaxed);
        range.end.store(reinterpret_cast<uintptr_t>(begin) + size, std::memory_order_release);
        return slot;
    }
    return -1;
}

void MappedFileGuard::Unguard(int slot)
{
    GuardedRange& range = gRanges[slot];
    range.end.store(0, std::memory_order_release);
    range.begin.store(0, std::memory_order_relaxed);
    range.taken.store(false, std::memory_order_release);
}

bool MappedFileGuard::TakeLoss(int slot)
{
    GuardedRange& range = gRanges[slot];
    return range.lost.load(std::memory_order_acquire) && range.lost.exchange(false, std::memory_order_acq_rel);
}
