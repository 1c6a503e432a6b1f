/*
 * Runs GameKit requests one at a time on a service thread, which alone uses the SQLite store. A
 * request goes from Post through m_Work to Run, and Complete passes its completion to the
 * dispatcher. Configure takes a script of data and failures, and the service thread opens the
 * matching store before the next piece of work. m_Mutex guards the other state the threads share;
 * it is not recursive, so it is released before work or completions run.
 */
#include "Platform/GameKit/GameKitService.h"

#include <pthread.h>

#include <cstdlib>
#include <ctime>
#include <set>

#include "Platform/GameKit/GKLocalPlayer.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/DeterministicRun.h"

namespace
{
// "Class selector" of the calls the older generation of GameKit lacks.
const std::set<std::string>& NewerGameKitCalls()
{
    // Each entry must match the key Responds builds: class name, one space, then the selector with
    // its colons. "GKScore player" is therefore missing under kOlder, while a selector not listed
    // here counts as present in both generations.
    static const std::set<std::string> calls {
        "GKLocalPlayer setAuthenticateHandler:",
        "GKLocalPlayer loadFriendPlayersWithCompletionHandler:",
        "GKPlayer loadPlayersForIdentifiers:withCompletionHandler:",
        "GKScore initWithLeaderboardIdentifier:",
        "GKScore reportScores:withCompletionHandler:",
        "GKScore leaderboardIdentifier",
        "GKScore player",
        "GKLeaderboard identifier",
        "GKLeaderboard initWithPlayers:",
    };
    return calls;
}

std::string DefaultGameKitStorePath() { return GetApplicationHomeFolder() + "/Library/GameCenter/GameCenter.sqlite"; }

// Uses up one failure and tells whether there was one. With a count of 2, the first two calls
// return true and later ones false, as the entry stays at 0. It takes no lock itself, so callers
// hold m_Mutex.
bool TakeGameKitCount(std::map<std::string, int>& counts, const std::string& call)
{
    auto entry = counts.find(call);
    if (entry == counts.end() || entry->second <= 0)
        return false;
    --entry->second;
    return true;
}
}

NSErrorRef MakeGameKitError(int64_t code, const std::string& text) { return std::make_shared<NSError>(NSError { code, text }); }

GameKitService& GameKitService::Shared()
{
    // Never destroyed: completions may still be on their way while the process exits.
    static GameKitService* service = [] {
        auto* made = new GameKitService();
        made->ConfigureFromEnvironment();
        return made;
    }();
    return *service;
}

// m_Thread is the last member declared, so everything Run touches is constructed before the thread
// starts.
GameKitService::GameKitService() : m_Thread([this] { Run(); }) {}

void GameKitService::Run()
{
    pthread_setname_np(pthread_self(), "GameKitService");
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Wake.wait(lock, [this] { return !m_Work.empty(); });
        std::function<void(GameKitStore&)> work = std::move(m_Work.front());
        m_Work.pop_front();
        // Set before the lock is released: the queue may already be empty, and WaitUntilIdle must
        // not take the service for idle while this work runs.
        m_Busy = true;
        lock.unlock();
        OpenScriptStore();
        work(m_Store);
        lock.lock();
        m_Busy = false;
        if (m_Work.empty())
            m_Idle.notify_all();
    }
}

void GameKitService::Configure(const GameKitScript& script)
{
    // Must not be reached from work on the service thread: m_Busy stays true until that work
    // returns, so the wait would never end.
    WaitUntilIdle();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Script = script;
    m_Errors = script.errors;
    m_Exceptions = script.exceptions;
    m_LocalPlayer = std::make_shared<GKLocalPlayer>();
    m_CompletionBanners.clear();
    // Only marks the store as stale; closing and reopening it is left to OpenScriptStore on the
    // service thread.
    m_StoreOpened = false;
}

void GameKitService::OpenScriptStore()
{
    GameKitScript script;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_StoreOpened)
            return;
        // Set before the open is tried, so a store that fails to open, or a service set
        // unavailable, is not tried again for each request. Work then runs with a closed store
        // until the next Configure.
        m_StoreOpened = true;
        script = m_Script;
    }
    m_Store.Close();
    if (script.available && m_Store.Open(script.store.empty() ? DefaultGameKitStorePath() : script.store))
        m_Store.Seed(script);
}

void GameKitService::ConfigureFromEnvironment()
{
    GameKitScript script;
    // Without a script the device's player is known to the service by a name of its own.
    GameKitPlayerRow player;
    player.id = script.localPlayer;
    player.alias = "Quorl Player";
    script.players.push_back(player);
    const char* path = std::getenv("QUORL_GAMEKIT_SCRIPT");
    if (path != nullptr && *path != '\0')
    {
        std::string text;
        // Stays as the reason when the file cannot be read, because the parser is then not called.
        std::string error = "unreadable";
        if (!ReadTextFile(text, path) || !ParseGameKitScript(text, script, error))
            ErrorString(std::string("GameKit: the script '") + path + "' cannot be used (" + error + "); the defaults apply");
    }
    Configure(script);
}

bool GameKitService::IsAvailable() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Script.available;
}

GameKitApi GameKitService::Api() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Script.api;
}

bool GameKitService::Responds(const char* className, const char* selector) const
{
    return Api() == GameKitApi::kNewer || NewerGameKitCalls().count(std::string(className) + " " + selector) == 0;
}

// The thread check lets running work post more work in a deterministic run; waiting there would
// wait for the very work that is posting.
void GameKitService::Post(std::function<void(GameKitStore&)> work)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Work.push_back(std::move(work));
        m_Wake.notify_one();
    }
    // A run that must repeat has the answer (and its completion handed on) before the call
    // returns, so it reaches the game at the same frame every time.
    if (IsDeterministicRun() && std::this_thread::get_id() != m_Thread.get_id())
        WaitUntilIdle();
}

void GameKitService::SetCompletionDispatcher(CompletionDispatcher dispatcher)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Dispatcher = std::move(dispatcher);
}

void GameKitService::Complete(std::function<void()> completion)
{
    CompletionDispatcher dispatcher;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Copied so that the call below is made without the lock, which leaves the completion free
        // to post another request or ask for the service's state.
        dispatcher = m_Dispatcher;
    }
    if (dispatcher)
        dispatcher(std::move(completion));
    else
        completion();
}

void GameKitService::WaitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Work.empty() && !m_Busy; });
}

NSErrorRef GameKitService::TakeInjectedError(const std::string& call)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return TakeGameKitCount(m_Errors, call) ? MakeGameKitError(3, "The requested operation could not be completed (" + call + ")") : nullptr;
}

bool GameKitService::TakeInjectedException(const std::string& call)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return TakeGameKitCount(m_Exceptions, call);
}

NSErrorRef GameKitService::TakeSignedInCallError(const std::string& call)
{
    // Taken before the sign-in check, so an injected failure is used up and reported even while
    // nobody is signed in.
    NSErrorRef error = TakeInjectedError(call);
    std::shared_ptr<GKLocalPlayer> player = LocalPlayer();
    if (error == nullptr && (player == nullptr || !player->isAuthenticated()))
        error = MakeGameKitError(6, "The local player is not signed in");
    return error;
}

void GameKitService::ShowCompletionBanner(const std::string& title)
{
    PrintConsole("GameKit: achievement completed: %s\n", title.c_str());
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CompletionBanners.push_back(title);
}

std::vector<std::string> GameKitService::CompletionBannersShown() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_CompletionBanners;
}

std::shared_ptr<GKLocalPlayer> GameKitService::LocalPlayer() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LocalPlayer;
}

std::string GameKitService::LocalPlayerID() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Script.localPlayer;
}

std::vector<std::string> GameKitService::AuthenticationSteps() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Script.authentication;
}

int64_t GameKitService::Now() { return static_cast<int64_t>(std::time(nullptr)); }
