#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Characters/PlayerPanel.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Random.h"

// Crediting amounts to players: the score text, the last gainer, the leader by the rule of the
// current mode and the last-place marks; and the ranking of the joined players at a round's end.
namespace Game
{
namespace
{
constexpr int32_t kScoreSlots = 4;
constexpr int32_t kTieBreakMode = 12;
constexpr int32_t kLastStandingMode = 13;
constexpr int32_t kQuietLeaderMode = 5;
constexpr int32_t kLastPlaceRound = 3;
// After a leader change mutes the focus layer, it comes back this much later.
constexpr float kFocusLayerReturnDelay = 1.3f;
constexpr int32_t kScoreCommandChannel = 3;

int32_t ScoreOfSlot(int32_t slot) { return GameState::PlayerAt(slot)->GetScore(); }
bool IsScoreSlot(int32_t slot) { return slot >= 0 && slot < kScoreSlots; }

// Whole points of a score in thousandths, halves to the even neighbour.
float ShownPoints(int32_t score) { return std::nearbyint(static_cast<float>(score) * 0.001f); }

int32_t JoinedScoreCount() { return GameState::joinedPlayers->get_Count(); }
int32_t JoinedScoreSlot(int32_t index) { return GameState::joinedPlayers->get_Item(index); }

struct JoinedLows
{
    int32_t lowest = INT_MAX;
    int32_t lowestPositive = INT_MAX;
};

JoinedLows LowestJoinedScores()
{
    JoinedLows lows;
    for (int32_t i = 0; i < JoinedScoreCount(); ++i)
    {
        const int32_t score = ScoreOfSlot(JoinedScoreSlot(i));
        lows.lowest = std::min(lows.lowest, score);
        if (score > 0)
            lows.lowestPositive = std::min(lows.lowestPositive, score);
    }
    return lows;
}

// In mode 13 the last one standing holds a point or more and nobody joined holds fewer points
// above nothing.
bool IsLastStanding(int32_t score, const JoinedLows& lows) { return score >= 1 && score <= lows.lowestPositive; }

// The panel's text of whole points: written out directly, since the panels refresh it on every
// credit that changes the points.
VString* PointsText(float points)
{
    return Vaxo::NewStringUtf8((std::string(ScoreTextPrefix) + std::to_string(static_cast<int64_t>(points)) + ScoreTextSuffix).c_str());
}

// The last score text of each slot and the points it shows: most credits leave the shown points
// as they were and so make no new text.
VString* s_ScoreTexts[kScoreSlots] = {};
float s_ScorePoints[kScoreSlots] = {};
const Vaxo::StaticRoot kScoreTextsRoot {&s_ScoreTexts};

bool HoldsSlot(const int32_t* slots, int32_t count, int32_t slot) { return std::find(slots, slots + count, slot) != slots + count; }

void MarkLastPlace(int32_t slot, bool last) { GameState::PlayerAt(slot)->SetEnlarged(last && !GameState::PlayerAt(slot)->IsPowered()); }
}

void GameState::ApplyPlayerAmount(int32_t amount, int32_t slot)
{
    if (!IsScoreSlot(slot))
        return;
    GameState::PlayerAt(slot)->AddScore(amount);
    RefreshScoreText(slot);
    if (amount > 0)
        lastPlayer = slot;
    if (mode == kLastStandingMode)
        UpdateLeaderMode13(slot);
    else if (mode == kTieBreakMode)
        UpdateLeaderMode12(slot);
    else
        UpdateLeader(slot);
    CheckLastPlaces();
}

VString* GameState::ScoreText(int32_t score) { return PointsText(ShownPoints(score)); }

void GameState::RefreshScoreText(int32_t slot)
{
    const float points = ShownPoints(ScoreOfSlot(slot));
    if (s_ScoreTexts[slot] == nullptr || points != s_ScorePoints[slot])
    {
        s_ScoreTexts[slot] = PointsText(points);
        s_ScorePoints[slot] = points;
    }
    // A player without a player panel gets no text; in mode 13 a player below one point is out.
    ICharacter* player = GameState::PlayerAt(slot);
    PlayerPanel* panel = player != nullptr ? PlayerPanel::Of(player->GetPanel()) : nullptr;
    if (panel == nullptr)
        return;
    if (mode == kLastStandingMode && points < 1.0f)
        panel->Finish(slot);
    else
        panel->SetText(s_ScoreTexts[slot]);
}

void GameState::SetLeader(int32_t slot)
{
    if (slot == leader)
        return;
    for (int32_t i = 0; i < kScoreSlots; ++i)
        GameState::PlayerAt(i)->SetPowered(false, false);
    if (slot != -1)
        GameState::PlayerAt(slot)->SetPowered(true, mode != kQuietLeaderMode);
}

void GameState::UpdateLeader(int32_t slot)
{
    if (leader != -1)
    {
        if (ScoreOfSlot(leader) >= ScoreOfSlot(slot))
            return;
        if (IsScoreSlot(focusPlayer))
        {
            SilencePlayerChannels(focusPlayer);
            MessageDispatcher::SendDelayed(kScoreCommandChannel, GameText<RestoreFocusLayerText>(), focusPlayer, -1.0f, {},
                                           kFocusLayerReturnDelay);
        }
    }
    SetLeader(slot);
    leader = slot;
}

void GameState::UpdateLeaderMode12(int32_t slot)
{
    int32_t newLeader = leader;
    if (leader == -1)
    {
        if (ScoreOfSlot(slot) <= 0)
            return;
        newLeader = slot;
    }
    else
    {
        const int32_t leaderScore = ScoreOfSlot(leader);
        int32_t above[kScoreSlots];
        int32_t count = 0;
        for (int32_t i = 0; i < kScoreSlots; ++i)
            if (ScoreOfSlot(i) > leaderScore)
                above[count++] = i;
        if (count == 1)
            newLeader = above[0];
        else if (count > 1)
            newLeader = above[QuorlEngine::Random::RangeInt(0, count)];
    }
    SetLeader(newLeader);
    leader = newLeader;
}

void GameState::UpdateLeaderMode13(int32_t slot)
{
    bool anyPositive = false;
    int32_t highest = INT_MIN;
    for (int32_t i = 0; i < JoinedScoreCount(); ++i)
    {
        const int32_t score = ScoreOfSlot(JoinedScoreSlot(i));
        anyPositive = anyPositive || score > 0;
        highest = std::max(highest, score);
    }
    if (!anyPositive)
        return;
    if (slot == leader && ScoreOfSlot(slot) < 1)
    {
        // The joined players from the last joined to the first.
        VList<ICharacter*>* candidates = Vaxo::NewList<ICharacter*>();
        for (int32_t i = JoinedScoreCount() - 1; i >= 0; --i)
            candidates->Add(GameState::PlayerAt(JoinedScoreSlot(i)));
        ChooseLeaderAmong(slot, candidates);
        return;
    }
    ICharacter* top = nullptr;
    int32_t atTop = 0;
    for (int32_t i = JoinedScoreCount() - 1; i >= 0; --i)
        if (ScoreOfSlot(JoinedScoreSlot(i)) >= highest)
        {
            top = GameState::PlayerAt(JoinedScoreSlot(i));
            ++atTop;
        }
    if (atTop != 1 || top->GetPlayerIndex() == -1)
        return;
    SetLeader(top->GetPlayerIndex());
    leader = top->GetPlayerIndex();
}

void GameState::ChooseLeaderAmong(int32_t threshold, VList<ICharacter*>* candidates)
{
    // The lowest positive score of at least the threshold; the first of equals in list order.
    ICharacter* chosen = nullptr;
    for (int32_t i = 0; i < candidates->get_Count(); ++i)
    {
        ICharacter* candidate = candidates->get_Item(i);
        const int32_t score = candidate->GetScore();
        if (score > 0 && score >= threshold && (chosen == nullptr || score < chosen->GetScore()))
            chosen = candidate;
    }
    if (chosen == nullptr)
        return;
    SetLeader(chosen->GetPlayerIndex());
    leader = chosen->GetPlayerIndex();
}

void GameState::CheckLastPlaces()
{
    const bool lastStanding = mode == kLastStandingMode;
    if (!lastStanding && round != kLastPlaceRound)
        return;
    // The lowest joined score and the lowest positive one, read once for every check.
    const JoinedLows lows = LowestJoinedScores();
    for (int32_t i = 0; i < JoinedScoreCount(); ++i)
    {
        const int32_t slot = JoinedScoreSlot(i);
        if (GameState::PlayerAt(slot)->IsFinished())
            continue;
        const int32_t score = ScoreOfSlot(slot);
        MarkLastPlace(slot, lastStanding ? IsLastStanding(score, lows) : score <= lows.lowest);
    }
}

void GameState::CheckLastPlaceMode13(int32_t slot)
{
    MarkLastPlace(slot, IsLastStanding(ScoreOfSlot(slot), LowestJoinedScores()));
}

void GameState::CheckLastPlace(int32_t slot) { MarkLastPlace(slot, ScoreOfSlot(slot) <= LowestJoinedScores().lowest); }

VList<int32_t>* GameState::RankPlayers()
{
    VList<int32_t>* remaining = Vaxo::NewList<int32_t>();
    remaining->AddRange(joinedPlayers);
    VList<int32_t>* result = Vaxo::NewList<int32_t>();
    const int32_t places = JoinedScoreCount();
    for (int32_t place = 0; place < places; ++place)
    {
        // The search starts below every score, so even the lowest ones are ranked.
        int64_t best = static_cast<int64_t>(INT_MIN) - 1;
        int32_t bestSlots[kScoreSlots * 2];
        int32_t count = 0;
        for (int32_t i = 0; i < remaining->get_Count() && count < kScoreSlots * 2; ++i)
        {
            const int32_t slot = remaining->get_Item(i);
            const int32_t score = ScoreOfSlot(slot);
            if (score > best)
            {
                best = score;
                count = 0;
            }
            if (score == best)
                bestSlots[count++] = slot;
        }
        if (count == 0)
            break;
        int32_t pick = bestSlots[0];
        if (count > 1)
            pick = place == 0 && HoldsSlot(bestSlots, count, leader) ? leader : bestSlots[QuorlEngine::Random::RangeInt(0, count)];
        result->Add(pick);
        while (remaining->Remove(pick))
        {
        }
    }
    return result;
}

VString* GameState::FormatTime(int32_t milliseconds)
{
    const float seconds = std::nearbyint(static_cast<float>(milliseconds) * 0.001f);
    const float minutes = std::floor(seconds / 60.0f);
    const float rest = seconds - 60.0f * minutes;
    return Vaxo::Format(rest < 10.0f ? GameText<TimeFormatPadded>() : GameText<TimeFormatPlain>(), minutes, rest);
}
}
