/*
 * Collects GameKit's completions from whichever thread hands them over and runs them in that order
 * when the player loop asks.
 */
#include "Runtime/Social/GameKitCompletions.h"

#include <functional>
#include <mutex>
#include <vector>

#include "Platform/GameKit/GameKitService.h"

namespace
{
std::mutex s_CompletionMutex;
std::vector<std::function<void()>> s_Completions;
}

void InstallGameKitCompletionDispatcher()
{
    GameKitService::Shared().SetCompletionDispatcher([](std::function<void()> completion) {
        std::lock_guard<std::mutex> lock(s_CompletionMutex);
        s_Completions.push_back(std::move(completion));
    });
}

int RunGameKitCompletions()
{
    std::vector<std::function<void()>> completions;
    {
        std::lock_guard<std::mutex> lock(s_CompletionMutex);
        // The swap empties the shared list under the lock, and the completions run after its
        // release. Running them under the lock would deadlock as soon as one handed over another,
        // since std::mutex is not recursive.
        completions.swap(s_Completions);
    }
    for (const std::function<void()>& completion : completions)
        completion();
    return static_cast<int>(completions.size());
}
