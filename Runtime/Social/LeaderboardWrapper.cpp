/*
 * Reports scores and loads leaderboards through GameKit, passing the results to managed code. A
 * load for a request object keeps its GKLeaderboard in a native holder that the object points at;
 * ReceiveScores then calls the request's setters at once and queues the closing notification. A
 * load without a request hands its records straight to a static callback instead. Completions hold
 * both the request and the leaderboard weakly, so disposing or dropping a request does not have to
 * wait for GameKit.
 */
#include "Runtime/Social/LeaderboardWrapper.h"

#include <memory>

#include "Platform/GameKit/GKLeaderboard.h"
#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Mono/ManagedThreadAttachment.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Social/GameCenterCallbacks.h"
#include "Runtime/Social/GameCenterRecords.h"
#include "Runtime/Social/GameCenterScreens.h"
#include "Runtime/Social/GameCenterState.h"
#include "Runtime/Social/GameCenterText.h"
#include "Runtime/Social/GameKitClasses.h"

namespace
{
constexpr int64_t kAllTimeScope = 2;

// What a loaded GcLeaderboard's first field points at.
struct GameCenterLeaderboardHolder
{
    // The strong reference that keeps a request's leaderboard between calls; null until a load has
    // made one.
    GKLeaderboardRef leaderboard;
};

// The pointer sits directly behind the object header, so it must remain the first field of the
// managed class. Returned by reference so that callers can replace it as well as read it. The
// request must not be null.
GameCenterLeaderboardHolder*& HolderField(ManagedObjectPtr request)
{
    return *reinterpret_cast<GameCenterLeaderboardHolder**>(reinterpret_cast<uint8_t*>(request) + sizeof(VObject));
}

// Disposes the request's previous holder first, so starting a new load on the same object neither
// leaks it nor keeps its leaderboard. The new holder is still without a leaderboard.
GameCenterLeaderboardHolder& NewHolder(ManagedObjectPtr request)
{
    LeaderboardWrapper::Dispose(request);
    GameCenterLeaderboardHolder* holder = QUORL_NEW(GameCenterLeaderboardHolder, kMemScriptingNativeRuntime);
    HolderField(request) = holder;
    return *holder;
}

// The request object for a load's completion: held weakly, so that a request scripts dropped can
// still be finalized while its scores load.
class RequestOwner
{
public:
    explicit RequestOwner(ManagedObjectPtr request) : m_Handle(request != nullptr ? Vaxo::NewGCHandle(request, kGCHandleWeak) : 0) {}
    // Copying is disabled because a second copy would free the same handle again; completions
    // share one owner through a shared_ptr.
    ~RequestOwner() { Vaxo::FreeGCHandle(m_Handle); }
    RequestOwner(const RequestOwner&) = delete;
    RequestOwner& operator=(const RequestOwner&) = delete;
    ManagedObjectPtr Get() const { return m_Handle != 0 ? Vaxo::GetGCHandleTarget(m_Handle) : nullptr; }
    // Tells a load made without a request from one whose request has been collected: in both cases
    // Get gives null, but only the second has a handle.
    bool ForRequest() const { return m_Handle != 0; }

private:
    GCHandleId m_Handle;
};

// GameKit versions differ in whether a leaderboard is named by identifier or by the older
// category, so the object is asked which one it supports. Scores are read the same way below.
void SetLeaderboardIdentifier(GKLeaderboard& leaderboard, const std::string& id)
{
    if (leaderboard.respondsToSelector("identifier"))
        leaderboard.setIdentifier(id);
    else
        leaderboard.setCategory(id);
}

std::optional<std::string> ScoreLeaderboardIdentifier(const GKScore& score)
{
    return score.respondsToSelector("leaderboardIdentifier") ? score.leaderboardIdentifier() : score.category();
}

// Where scores carry a player object, the ID comes from it, and a score without a player has none;
// otherwise the score's own ID is used.
std::optional<std::string> ScorePlayerIdentifier(const GKScore& score)
{
    if (!score.respondsToSelector("player"))
        return score.playerID();
    return score.player() != nullptr ? score.player()->playerID() : std::nullopt;
}

// Texts that GameKit does not supply leave their fields untouched, so the record should start out
// zeroed.
void FillScoreRecord(const GKScore& score, GcScoreRecord& record)
{
    if (std::optional<std::string> leaderboard = ScoreLeaderboardIdentifier(score))
        record.category = ManagedTextOrNull(leaderboard);
    // The 64-bit score travels as two 32-bit halves: 5000000000 becomes high 1 and low 705032704,
    // since 1 * 4294967296 + 705032704 gives it back.
    record.valueLow = static_cast<int32_t>(static_cast<uint32_t>(score.value()));
    record.valueHigh = static_cast<int32_t>(score.value() >> 32);
    record.date = static_cast<int32_t>(score.date());
    if (score.formattedValue())
        record.formattedValue = ManagedTextOrNull(score.formattedValue());
    if (std::optional<std::string> player = ScorePlayerIdentifier(score))
        record.playerID = ManagedTextOrNull(player);
    record.rank = static_cast<int32_t>(score.rank());
}

void ConfigureLeaderboard(GKLeaderboard& leaderboard, const std::string& id, int64_t from, int64_t count, int64_t playerScope, int64_t timeScope)
{
    SetLeaderboardIdentifier(leaderboard, id);
    leaderboard.setTimeScope(timeScope);
    leaderboard.setPlayerScope(playerScope);
    // The range is a first rank and a length, not a last rank: from 11 with count 10 covers ranks
    // 11 to 20.
    leaderboard.setRange(NSRange { from, count });
}

// Passes on what came along with the scores. SetLocalScore is skipped when the local player has no
// score, while the other two setters are called regardless, with an empty title if there is none.
void SetLeaderboardDetails(const GKLeaderboard& leaderboard, ManagedObjectPtr request)
{
    if (const GKScoreRef& local = leaderboard.localPlayerScore())
    {
        GcScoreRecord record {};
        FillScoreRecord(*local, record);
        // Capturing the local record by reference works because the method is invoked before this
        // call returns.
        InvokeGameCenterMethodOn(request, "SetLocalScore", [&record](InvocationArguments& arguments) { arguments.AddStruct(&record); });
    }
    const int32_t maxRange = static_cast<int32_t>(static_cast<uint32_t>(leaderboard.maxRange()));
    InvokeGameCenterMethodOn(request, "SetMaxRange", [maxRange](InvocationArguments& arguments) { arguments.AddInt(maxRange); });
    const std::string title = leaderboard.title().value_or("");
    InvokeGameCenterMethodOn(request, "SetTitle", [&title](InvocationArguments& arguments) { arguments.AddString(title.c_str()); });
}

// Runs as the completion of a score load. Null scores without an error count as a successful load
// of nothing and give an empty array.
void ReceiveScores(const GKLeaderboard& leaderboard, const RequestOwner& owner, const GKScoreList& scores, const NSErrorRef& error)
{
    // Must come first: the array and strings below are managed allocations, which need an attached
    // thread.
    ScopedManagedThreadAttachment attachment(GetGameCenterRootDomain());
    const int32_t count = scores != nullptr ? static_cast<int32_t>(scores->size()) : 0;
    ManagedArrayPtr records = NewManagedArray(ScriptingClassTable::Get().gcScoreData, error == nullptr ? count : 0);
    if (error != nullptr)
    {
        PrintConsole("Failed to load scores %s\n", error->localizedDescription.c_str());
        // A failed request is only notified with 0 and its setters are not called; a load without
        // a request gets the empty array as its answer.
        if (owner.ForRequest())
            QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
        else
            InvokeGameCenterCallback("ScoreLoaderCallbackWrapper", records);
        return;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        const GKScore& score = *(*scores)[static_cast<size_t>(i)];
        PrintConsole("Nr %d: %s - %s - %.0f\n", i, ScorePlayerIdentifier(score).value_or("").c_str(), score.formattedValue().value_or("").c_str(),
                     score.date());
        FillScoreRecord(score, GameCenterRecordAt<GcScoreRecord>(records, i));
    }
    if (!owner.ForRequest())
        return InvokeGameCenterCallback("ScoreLoaderCallbackWrapper", records);
    // Null if the request has been collected meanwhile; the setters are then skipped, but the
    // notification is still queued.
    ManagedObjectPtr request = owner.Get();
    InvokeGameCenterMethodOn(request, "SetScores", [records](InvocationArguments& arguments) { arguments.AddArray(records); });
    SetLeaderboardDetails(leaderboard, request);
    // Queued after the setters have run, so scripts told of success find the request already
    // filled.
    QueueGameCenterCallback("LeaderboardCallbackWrapper", 1);
}

// Loads the leaderboard's scores; for a request (non-null) into the request object.
void LoadLeaderboardScores(const GKLeaderboardRef& leaderboard, ManagedObjectPtr request)
{
    auto owner = std::make_shared<RequestOwner>(request);
    // The completion does not keep the leaderboard alive itself. If it is gone by the time the
    // scores arrive, they are dropped and nothing is notified.
    std::weak_ptr<GKLeaderboard> weakLeaderboard = leaderboard;
    leaderboard->loadScoresWithCompletionHandler([weakLeaderboard, owner](GKScoreList scores, NSErrorRef error) {
        if (GKLeaderboardRef loaded = weakLeaderboard.lock())
            ReceiveScores(*loaded, *owner, scores, error);
    });
}

constexpr int64_t kLeaderboardsViewState = 0;
std::unique_ptr<GameCenterScreenOwner> s_LeaderboardScreenOwner;
}

// The outcome always arrives through the queue, 1 for success and 0 for an error or missing
// GameKit, so scripts are not called back from within this call.
void LeaderboardWrapper::SendScoreReport(int64_t value, const std::string& leaderboardID)
{
    if (GetGKScoreClass() == nullptr)
        return QueueGameCenterCallback("ScoreCallbackWrapper", 0);
    auto score = std::make_shared<GKScore>();
    if (score->respondsToSelector("initWithLeaderboardIdentifier:"))
        score->initWithLeaderboardIdentifier(leaderboardID);
    else
        score->initWithCategory(leaderboardID);
    score->setValue(value);
    auto completion = [](NSErrorRef error) { QueueGameCenterCallback("ScoreCallbackWrapper", error == nullptr ? 1 : 0); };
    // Asked of the class, not of the score, because reportScores is a static method. Both ways
    // share one completion and so notify alike.
    if (GKScore::RespondsToSelector("reportScores:withCompletionHandler:"))
        GKScore::reportScores({ score }, completion);
    else
        score->reportScoreWithCompletionHandler(completion);
}

void LeaderboardWrapper::LoadTopScore(const std::string& leaderboardID)
{
    // Without GameKit the empty result is delivered before this call returns, not through the
    // queue.
    if (GetGKLeaderboardClass() == nullptr)
        return InvokeGameCenterCallback("ScoreLoaderCallbackWrapper", NewManagedArray(ScriptingClassTable::Get().gcScoreData, 0));
    auto leaderboard = std::make_shared<GKLeaderboard>();
    SetLeaderboardIdentifier(*leaderboard, leaderboardID);
    leaderboard->setTimeScope(kAllTimeScope);
    // Rank 1 with length 1: just the best score.
    leaderboard->setRange(NSRange { 1, 1 });
    LoadLeaderboardScores(leaderboard, nullptr);
}

void LeaderboardWrapper::LoadScores(ManagedObjectPtr request, const std::string& leaderboardID, int32_t from, int32_t count, int32_t playerScope,
                                    int32_t timeScope)
{
    // Done before the GameKit check, so even a load that fails at once clears the request's
    // earlier leaderboard and IsLoading answers false.
    GameCenterLeaderboardHolder& holder = NewHolder(request);
    if (GetGKLeaderboardClass() == nullptr)
        return QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
    holder.leaderboard = std::make_shared<GKLeaderboard>();
    ConfigureLeaderboard(*holder.leaderboard, leaderboardID, from, count, playerScope, timeScope);
    LoadLeaderboardScores(holder.leaderboard, request);
}

// Loads the scores of given players, up to 10 from rank 1. Depending on GameKit, the leaderboard
// is made from the IDs directly or only after these have been resolved to player objects, which
// adds a second asynchronous step before the scores.
void LeaderboardWrapper::LoadScoresForPlayers(ManagedObjectPtr request, const std::string& leaderboardID, int32_t timeScope,
                                              std::vector<std::string> playerIDs)
{
    NewHolder(request);
    if (GetGKPlayerClass() == nullptr || GetGKLeaderboardClass() == nullptr)
        return QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
    // Captures the ID and scope by value because it may run long after this method has returned.
    // The object passed in must still have its holder.
    auto loadInto = [leaderboardID, timeScope](ManagedObjectPtr loading, GKLeaderboardRef leaderboard) {
        HolderField(loading)->leaderboard = leaderboard;
        ConfigureLeaderboard(*leaderboard, leaderboardID, 1, 10, 0, timeScope);
        LoadLeaderboardScores(leaderboard, loading);
    };
    if (!GKPlayer::RespondsToSelector("loadPlayersForIdentifiers:withCompletionHandler:"))
        return loadInto(request, GKLeaderboard::initWithPlayerIDs(std::move(playerIDs)));
    auto owner = std::make_shared<RequestOwner>(request);
    GKPlayer::loadPlayersForIdentifiers(std::move(playerIDs), [owner, loadInto](GKPlayerList players, NSErrorRef error) {
        ManagedObjectPtr loading = owner->Get();
        // The request may have been collected or disposed during the player lookup; writing to its
        // holder would then go through a null pointer, so the load ends here without a
        // notification.
        if (loading == nullptr || HolderField(loading) == nullptr)
            return;
        if (error != nullptr)
            PrintConsole("Failed to init leaderboard with player ids %s\n", error->localizedDescription.c_str());
        // A failed lookup still leads to a score load, on a leaderboard made without players; the
        // request is notified by that load's completion.
        loadInto(loading, error == nullptr && players != nullptr ? GKLeaderboard::initWithPlayers(*players) : std::make_shared<GKLeaderboard>());
    });
}

// False also for a null or disposed request and for a holder that has no leaderboard yet, as
// during a player lookup.
bool LeaderboardWrapper::IsLoading(ManagedObjectPtr request)
{
    const GameCenterLeaderboardHolder* holder = request != nullptr ? HolderField(request) : nullptr;
    return holder != nullptr && holder->leaderboard != nullptr && holder->leaderboard->isLoading();
}

void LeaderboardWrapper::Dispose(ManagedObjectPtr request)
{
    GameCenterLeaderboardHolder* holder = request != nullptr ? HolderField(request) : nullptr;
    if (holder == nullptr)
        return;
    // Cleared before the delete so that the request never points at a freed holder and a second
    // Dispose does nothing. Deleting the holder gives up its reference to the leaderboard.
    HolderField(request) = nullptr;
    QUORL_DELETE(holder, kMemScriptingNativeRuntime);
}

// Opens the general leaderboards page whatever the arguments are.
void LeaderboardWrapper::ShowLeaderboardUI(const std::string&, int32_t)
{
    GameCenterScreenOwner::Show(s_LeaderboardScreenOwner, kLeaderboardsViewState);
}
