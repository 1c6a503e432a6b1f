/*
 * Drives Vector3TweenPool with a fixed step, so that each Update advances time by a known amount
 * and the values can be predicted. Add returns an id that is also the record's index, or -1 when
 * the pool is full. The first Update after any delay shows elapsed time 0, so a tween of 1 s at
 * steps of 0.25 s takes five updates. An ended tween's last value can still be read through
 * GetCurrent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/Vector3TweenPool.h"

namespace
{
using Game::EaseKind;
using Game::Vector3TweenPool;
using QuorlEngine::Vector3;

// The fixed step stands in for frame time. Steps of 0.25 and 0.5 are exact in binary, which lets
// many tests compare floats with EXPECT_EQ.
Vector3TweenPool* FixedStepPool(int capacity, float step)
{
    Vector3TweenPool* pool = Vector3TweenPool::New(capacity);
    pool->useFixedStep = true;
    pool->fixedStep = step;
    return pool;
}

// Copies the part of activeList that is in use, in its stored order; entries from activeCount
// onwards are left out.
std::vector<int> ActiveList(Vector3TweenPool* pool)
{
    std::vector<int> ids;
    for (int i = 0; i < pool->activeCount; ++i)
        ids.push_back(Vaxo::ArrayAt<int32_t>(pool->activeList, i));
    return ids;
}

// The curves written out from their definitions, for a change of 1 from 0 over 1 s.
float ExpectedEase(EaseKind kind, float T)
{
    // H runs from 0 to 2, so the two halves of the in-out curves meet at H = 1. That point belongs
    // to the second half: InOutQuad gives -0.5 * (0 * -2 - 1) = 0.5.
    const float H = 2.0f * T;
    switch (kind)
    {
        case EaseKind::Linear: return T;
        case EaseKind::InOutQuad: return H < 1.0f ? 0.5f * H * H : -0.5f * ((H - 1.0f) * (H - 3.0f) - 1.0f);
        case EaseKind::InQuad: return T * T;
        case EaseKind::OutQuad: return -T * (T - 2.0f);
        case EaseKind::InOutCubic: return H < 1.0f ? 0.5f * H * H * H : 0.5f * ((H - 2.0f) * (H - 2.0f) * (H - 2.0f) + 2.0f);
        case EaseKind::OutBounce:
            // Four parabolas, split at 1, 2 and 2.5 parts of 2.75. T = 0.5 falls in the second:
            // 7.5625 * 0.04545 squared + 0.75 is about 0.7656.
            if (T < 0.36363637f)
                return 7.5625f * T * T;
            if (T < 0.72727275f)
                return 7.5625f * (T - 0.54545456f) * (T - 0.54545456f) + 0.75f;
            if (T < 0.90909094f)
                return 7.5625f * (T - 0.8181818f) * (T - 0.8181818f) + 0.9375f;
            return 7.5625f * (T - 0.95454544f) * (T - 0.95454544f) + 0.984375f;
        // The back curves leave the range 0 to 1: at T = 0.25 this is 0.0625 * (0.6754 - 1.7016),
        // about -0.064.
        case EaseKind::InBack: return T * T * (2.70158f * T - 1.70158f);
        case EaseKind::OutBack: return (T - 1.0f) * (T - 1.0f) * (2.70158f * (T - 1.0f) + 1.70158f) + 1.0f;
        case EaseKind::InOutBack:
            return H < 1.0f ? 0.5f * H * H * (3.5949094f * H - 2.5949094f)
                            : 0.5f * ((H - 2.0f) * (H - 2.0f) * (3.5949094f * (H - 2.0f) + 2.5949094f) + 2.0f);
        case EaseKind::OutElastic:
            if (T == 0.0f)
                return 0.0f;
            // The formula below would give about 1.0005 at T = 1, so the end is returned outright.
            if (T == 1.0f)
                return 1.0f;
            return 1.0f + std::pow(2.0f, -10.0f * T) * std::sin((T - 0.075f) * 6.2831855f / 0.3f);
    }
    // A kind without a case yields NaN, which fails EXPECT_NEAR instead of passing unnoticed.
    return NAN;
}

TEST(Vector3TweenPoolTest, EveryCurveFollowsItsFormulaAtQuarterSteps)
{
    for (int kind = 0; kind <= 9; ++kind)
    {
        Vector3TweenPool* pool = FixedStepPool(1, 0.25f);
        const int id = pool->Add(kind, Vector3 {0, 0, 0}, Vector3 {1, 1, 1}, 1.0f, 0.0f);
        const float times[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
        for (float T : times)
        {
            pool->Update();
            const float expected = ExpectedEase(static_cast<EaseKind>(kind), T);
            EXPECT_NEAR(pool->GetCurrent(id).x, expected, 1e-5f) << "kind " << kind << " T " << T;
            EXPECT_NEAR(pool->GetCurrent(id).z, expected, 1e-5f) << "kind " << kind << " T " << T;
        }
        // The fifth update, at T = 1, both shows the end value and releases the tween.
        EXPECT_FALSE(pool->IsActive(id)) << kind;
    }
}

TEST(Vector3TweenPoolTest, IdsComeFromTheLowestFreeIndexAndAFullPoolRefuses)
{
    Vector3TweenPool* pool = FixedStepPool(3, 0.25f);
    for (int expected = 0; expected < 3; ++expected)
        EXPECT_EQ(pool->Add(0, Vector3 {}, Vector3 {1, 0, 0}, 1.0f, 0.0f), expected);
    EXPECT_EQ(pool->Add(0, Vector3 {}, Vector3 {1, 0, 0}, 1.0f, 0.0f), -1);
    EXPECT_EQ(pool->activeCount, 3);
    pool->Remove(0);
    // Removing an id that is no longer active must change nothing, or the count and the list would
    // lose a second tween.
    pool->Remove(0);
    EXPECT_EQ(ActiveList(pool), (std::vector<int> {1, 2}));
    // The list closes up over the removed entry and the vacated tail is set to -1.
    EXPECT_EQ(Vaxo::ArrayAt<int32_t>(pool->activeList, 2), -1);
    EXPECT_EQ(pool->Add(0, Vector3 {}, Vector3 {1, 0, 0}, 1.0f, 0.0f), 0);
    // The new tween takes the freed index 0 but joins the active list at its end, so list order is
    // order of adding, not of index.
    EXPECT_EQ(ActiveList(pool), (std::vector<int> {1, 2, 0}));
}

TEST(Vector3TweenPoolTest, ADelayShowsTheStartUntilItHasRunOut)
{
    Vector3TweenPool* pool = FixedStepPool(1, 0.25f);
    // Two updates of 0.25 use up the delay of 0.5, the third shows elapsed 0, and the fourth shows
    // 3 + 4 * 0.25 = 4.
    const int id = pool->Add(0, Vector3 {3, 0, 0}, Vector3 {7, 0, 0}, 1.0f, 0.5f);
    pool->Update();
    pool->Update();
    EXPECT_EQ(pool->GetCurrent(id).x, 3.0f);
    pool->Update();
    EXPECT_EQ(pool->GetCurrent(id).x, 3.0f);   // the first eased value, at elapsed 0
    pool->Update();
    EXPECT_EQ(pool->GetCurrent(id).x, 4.0f);
}

TEST(Vector3TweenPoolTest, ALinearTweenRunsItsSequenceAndEnds)
{
    Vector3TweenPool* pool = FixedStepPool(1, 0.25f);
    const int id = pool->Add(0, Vector3 {0, 0, 0}, Vector3 {10, 0, 0}, 1.0f, 0.0f);
    for (float expected : {0.0f, 2.5f, 5.0f, 7.5f, 10.0f})
    {
        // Checked before each update, so the tween must still be active going into the fifth one,
        // which shows 10 and ends it.
        EXPECT_TRUE(pool->IsActive(id));
        pool->Update();
        EXPECT_EQ(pool->GetCurrent(id).x, expected);
    }
    EXPECT_FALSE(pool->IsActive(id));
    EXPECT_EQ(pool->activeCount, 0);
}

TEST(Vector3TweenPoolTest, PingPongAndLoopCounts)
{
    Vector3TweenPool* pool = FixedStepPool(2, 0.5f);
    const int id = pool->Add(0, Vector3 {0, 0, 0}, Vector3 {1, 0, 0}, 1.0f, 0.0f);
    pool->SetPingPong(id);
    // The second call must not double the loops again; they stay at 2, one pass out and one back.
    pool->SetPingPong(id);
    EXPECT_EQ(Vaxo::ArrayAt<Game::Vector3Tween>(pool->records, id).loops, 2);
    std::vector<float> seen;
    while (pool->IsActive(id))
    {
        pool->Update();
        seen.push_back(pool->GetCurrent(id).x);
    }
    // The value 1 appears twice because the way back begins with its own update at elapsed 0.
    EXPECT_EQ(seen, (std::vector<float> {0.0f, 0.5f, 1.0f, 1.0f, 0.5f, 0.0f}));

    const int looped = pool->Add(0, Vector3 {0, 0, 0}, Vector3 {1, 0, 0}, 1.0f, 0.0f);
    pool->SetPingPong(looped);
    // On a ping-pong tween a loop count means round trips, so 3 is stored as 6 passes.
    pool->SetLoops(looped, 3);
    EXPECT_EQ(Vaxo::ArrayAt<Game::Vector3Tween>(pool->records, looped).loops, 6);
    // A count of -1 runs without end. Six passes of three updates would be over after 18, far
    // short of the 100 made here.
    pool->SetLoops(looped, -1);
    for (int i = 0; i < 100; ++i)
        pool->Update();
    EXPECT_TRUE(pool->IsActive(looped));
    pool->Remove(looped);
    pool->Remove(looped);
    EXPECT_FALSE(pool->IsActive(looped));
    EXPECT_EQ(pool->activeCount, 0);
}

TEST(Vector3TweenPoolTest, OutElasticCarriesTheXValueAndEndsOnTheEnd)
{
    Vector3TweenPool* pool = FixedStepPool(1, 0.1f);
    const int id = pool->Add(9, Vector3 {1, 2, 3}, Vector3 {5, 6, 7}, 1.0f, 0.0f);
    pool->Update();
    pool->Update();
    // At elapsed 0.1 all three components hold the x value, although the starts are 1, 2 and 3. On
    // ending, each component takes its own end value.
    const Vector3 midway = pool->GetCurrent(id);
    EXPECT_EQ(midway.x, midway.y);
    EXPECT_EQ(midway.x, midway.z);
    // 0.1f is not exact in binary, so the loop waits for the tween to end instead of counting
    // updates.
    while (pool->IsActive(id))
        pool->Update();
    EXPECT_EQ(pool->GetCurrent(id), (Vector3 {5, 6, 7}));
}

TEST(Vector3TweenPoolTest, ATweenOfNoLengthEndsOnItsEndValue)
{
    for (float duration : {0.0f, -1.0f})
        for (int kind = 0; kind <= 9; ++kind)
        {
            Vector3TweenPool* pool = FixedStepPool(1, 0.25f);
            const int id = pool->Add(kind, Vector3 {1, 1, 1}, Vector3 {4, 5, 6}, duration, 0.0f);
            // With a zero or negative duration, a single update must set the end value and release
            // the tween, whichever curve it uses.
            pool->Update();
            EXPECT_EQ(pool->GetCurrent(id), (Vector3 {4, 5, 6})) << duration << " " << kind;
            EXPECT_FALSE(pool->IsActive(id));
        }
}

TEST(Vector3TweenPoolTest, TweensEndingTogetherLeaveTheOthersAdvanced)
{
    Vector3TweenPool* pool = FixedStepPool(4, 0.5f);
    // The short tweens hold the first and third places in the active list, each just before a long
    // one that would miss its turn if removal upset the walk.
    const int first = pool->Add(0, Vector3 {}, Vector3 {1, 0, 0}, 0.5f, 0.0f);
    const int longer = pool->Add(0, Vector3 {}, Vector3 {4, 0, 0}, 4.0f, 0.0f);
    const int second = pool->Add(0, Vector3 {}, Vector3 {1, 0, 0}, 0.5f, 0.0f);
    const int last = pool->Add(0, Vector3 {}, Vector3 {4, 0, 0}, 4.0f, 0.0f);
    pool->Update();
    pool->Update();   // both short tweens end here
    EXPECT_FALSE(pool->IsActive(first));
    EXPECT_FALSE(pool->IsActive(second));
    pool->Update();
    // Third update, elapsed 1 of 4 s: 4 * 1 / 4 = 1. A long tween skipped once would show 0.5.
    EXPECT_EQ(pool->GetCurrent(longer).x, 1.0f);
    EXPECT_EQ(pool->GetCurrent(last).x, 1.0f);
}
}
