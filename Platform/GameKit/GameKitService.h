#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/GameKit/GameKitScript.h"
#include "Platform/GameKit/GameKitStore.h"
#include "Platform/GameKit/NSError.h"

class GKLocalPlayer;

// The local Game Center: one service thread answers GameKit's requests from the SQLite store, as
// the phone's Game Center server would, and hands each answer to the completion dispatcher (by
// default the completion runs on the service thread, as GameKit runs completions on threads of its
// own). A script sets what the service does (see GameKitScript.h).
class GameKitService
{
public:
    // Configured from the environment on first use.
    static GameKitService& Shared();

    // Waits for requests in flight, then takes the script: a new local player (signed out), the
    // injected failures, and the store at the script's path (or the default), opened and seeded
    // before the next request is answered.
    void Configure(const GameKitScript& script);
    // The script in the file QUORL_GAMEKIT_SCRIPT names, else the defaults.
    void ConfigureFromEnvironment();

    bool IsAvailable() const;
    GameKitApi Api() const;
    // Whether GameKit's class (or its instances) answers the selector in the service's API
    // generation: calls that came with the newer generation are missing from the older one.
    bool Responds(const char* className, const char* selector) const;

    // Work for the service thread, which alone touches the store; in a deterministic run the
    // call returns once the work is done.
    void Post(std::function<void(GameKitStore&)> work);
    using CompletionDispatcher = std::function<void(std::function<void()>)>;
    void SetCompletionDispatcher(CompletionDispatcher dispatcher);
    // Hands a completion to the dispatcher.
    void Complete(std::function<void()> completion);
    // Until no posted work waits or runs.
    void WaitUntilIdle();

    // Takes one injected failure of the call: an error for its completion, or (for the calls that
    // raise) true when it is to raise.
    NSErrorRef TakeInjectedError(const std::string& call);
    bool TakeInjectedException(const std::string& call);
    // For a call that needs a signed-in player: an injected failure, else an error while nobody
    // is signed in, else null.
    NSErrorRef TakeSignedInCallError(const std::string& call);

    // GameKit's own banner for a completed achievement (its title, else its identifier): printed
    // on the console and kept for tests.
    void ShowCompletionBanner(const std::string& title);
    std::vector<std::string> CompletionBannersShown() const;

    std::shared_ptr<GKLocalPlayer> LocalPlayer() const;
    std::string LocalPlayerID() const;
    std::vector<std::string> AuthenticationSteps() const;
    // Seconds since 1970.
    static int64_t Now();

private:
    GameKitService();
    void Run();
    // Service thread: the store of the script, when it is not open yet.
    void OpenScriptStore();

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::function<void(GameKitStore&)>> m_Work;
    bool m_Busy = false;
    bool m_StoreOpened = false;
    GameKitScript m_Script;
    std::map<std::string, int> m_Errors;
    std::map<std::string, int> m_Exceptions;
    std::shared_ptr<GKLocalPlayer> m_LocalPlayer;
    std::vector<std::string> m_CompletionBanners;
    CompletionDispatcher m_Dispatcher;
    GameKitStore m_Store;
    std::thread m_Thread;
};

// An error of the service with its text.
NSErrorRef MakeGameKitError(int64_t code, const std::string& text);
