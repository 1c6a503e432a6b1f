/*
 * Keeps one table row for each static field of GameTuning and drives the field tests from it. Read
 * and Write turn a row's untyped address back into a number through its kind, so one loop can fill
 * and check fields of three types. The fields are shared by the whole process, so the fixture
 * writes the fresh values before and after each of its tests. The later tests set a few fields
 * directly and check the frame step, the half-scale query and the mass by player count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "Game/Core/GameTuning.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoMetadata.h"

namespace
{
using Game::GameTuning;

enum class Kind
{
    Int,
    Float,
    Bool
};

// One tuning field as the game's scripts see it: its declared name, where it lives, the value
// of a fresh launch and, for the fifteen the match reset writes, the reset value.
struct TuningField
{
    const char* name;
    void* address;
    Kind kind;
    // A double holds every int32_t and float exactly, so EXPECT_EQ is enough. Fractions in the
    // table carry the f suffix, since 0.05f and 0.05 differ.
    double initial;
    // Empty means the reset must leave the field alone. For devRoundCount, roundCount and
    // roundTime the reset equals the fresh value, so only the marker in the reset test shows that
    // they are written.
    std::optional<double> reset;
};

// Any type other than bool and float counts as Int and is then accessed as int32_t, so a field of
// another width would need a Kind of its own.
template<class T>
constexpr Kind KindOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return Kind::Bool;
    else if constexpr (std::is_same_v<T, float>)
        return Kind::Float;
    else
        return Kind::Int;
}

// As a template argument the address keeps its pointer type, from which the kind is derived before
// the address is stored as a void pointer.
template<auto Address>
TuningField Entry(const char* name, double initial, std::optional<double> reset = std::nullopt)
{
    return {name, Address, KindOf<std::remove_pointer_t<decltype(Address)>>(), initial, reset};
}

const std::vector<TuningField>& Table()
{
    using T = GameTuning;
    static const std::vector<TuningField> table = {
        Entry<&T::playerCount>("playerCount", 4),
        Entry<&T::lowMemoryDevice>("lowMemoryDevice", 0),
        Entry<&T::layoutScale>("layoutScale", 1.0),
        Entry<&T::wideScreen>("wideScreen", 0),
        Entry<&T::touchRadius>("touchRadius", 40.0),
        Entry<&T::touchRadiusLarge>("touchRadiusLarge", 60.0),
        Entry<&T::devRoundTime>("devRoundTime", 20, 90),
        Entry<&T::devRoundCount>("devRoundCount", 1, 1),
        Entry<&T::roundCount>("roundCount", 1, 1),
        Entry<&T::roundTime>("roundTime", 90, 90),
        Entry<&T::aimTolerance>("aimTolerance", 60),
        Entry<&T::screenEdgeX>("screenEdgeX", 0.0),
        Entry<&T::screenEdgeY>("screenEdgeY", 0.0),
        Entry<&T::slowMotionFactor>("slowMotionFactor", 1.0),
        Entry<&T::paceFactor>("paceFactor", 0.0),
        Entry<&T::frameStep>("frameStep", 0.0),
        Entry<&T::dragFactor>("dragFactor", 0.0, 0.05f),
        Entry<&T::arenaSize>("arenaSize", 0.0),
        Entry<&T::arenaScale>("arenaScale", 0.0),
        Entry<&T::arenaStepFactor>("arenaStepFactor", 0.0),
        Entry<&T::steerRateMin>("steerRateMin", 0.0),
        Entry<&T::steerRateMax>("steerRateMax", 0.0),
        Entry<&T::steerRateRamp>("steerRateRamp", 0.0),
        Entry<&T::steerRateHold>("steerRateHold", 0.0),
        Entry<&T::bigSteerRateMin>("bigSteerRateMin", 0.0),
        Entry<&T::bigSteerRateMax>("bigSteerRateMax", 0.0),
        Entry<&T::bigSteerRateRamp>("bigSteerRateRamp", 0.0),
        Entry<&T::bigSteerRateHold>("bigSteerRateHold", 0.0),
        Entry<&T::holdTime>("holdTime", 0.0, 0.25f),
        Entry<&T::bigDriveAccel>("bigDriveAccel", 0.0, 0.015f),
        Entry<&T::driveAccel>("driveAccel", 0.0, 0.015f),
        Entry<&T::bigFriction>("bigFriction", 0.0, 0.02f),
        Entry<&T::friction>("friction", 0.0, 0.02f),
        Entry<&T::magnitudeA>("magnitudeA", 0.0),
        Entry<&T::magnitudeB>("magnitudeB", 0.0, 4000.0),
        Entry<&T::magnitudeC>("magnitudeC", 0.0, 1000.0),
        Entry<&T::chargeRate>("chargeRate", 0.0, 0.0075f),
        Entry<&T::chargeFull>("chargeFull", 0.0, 0.12f),
        Entry<&T::endDelay>("endDelay", 0.0, 1.0),
    };
    return table;
}

double Read(const TuningField& field)
{
    switch (field.kind)
    {
        case Kind::Int: return *static_cast<int32_t*>(field.address);
        case Kind::Float: return *static_cast<float*>(field.address);
        case Kind::Bool: return *static_cast<bool*>(field.address) ? 1 : 0;
    }
    return 0;
}

void Write(const TuningField& field, double value)
{
    switch (field.kind)
    {
        case Kind::Int: *static_cast<int32_t*>(field.address) = static_cast<int32_t>(value); break;
        case Kind::Float: *static_cast<float*>(field.address) = static_cast<float>(value); break;
        case Kind::Bool: *static_cast<bool*>(field.address) = value != 0; break;
    }
}

// Each test starts from the values of a fresh launch and leaves them so.
class GameTuningTest : public ::testing::Test
{
protected:
    void SetUp() override { WriteInitialValues(); }
    void TearDown() override { WriteInitialValues(); }

    static void WriteInitialValues()
    {
        for (const TuningField& field : Table())
            Write(field, field.initial);
    }
};

// Runs outside the fixture, whose SetUp would first write the table's fresh values into the fields
// and make the last check compare the table with itself.
TEST(GameTuningDeclarationTest, EveryFieldIsDeclaredUnderItsNameWithTheValueOfAFreshLaunch)
{
    VClass* tuning = VClassOf<GameTuning>::Get();
    ASSERT_NE(tuning, nullptr);
    // A field added to GameTuning without a row fails here; a row without a field fails in the
    // name search below.
    ASSERT_EQ(tuning->fields.size(), Table().size());
    for (const TuningField& field : Table())
    {
        SCOPED_TRACE(field.name);
        const VField* declared = nullptr;
        for (const VField* candidate : tuning->fields)
            if (std::strcmp(candidate->name, field.name) == 0)
                declared = candidate;
        ASSERT_NE(declared, nullptr);
        // Many fields start at 0, so equal values would not reveal two names bound to each other's
        // fields; the address does.
        EXPECT_EQ(declared->staticAddress, field.address);
        EXPECT_EQ(Read(field), field.initial);
    }
}

TEST_F(GameTuningTest, ResetDefaultsWritesItsFifteenValuesAndLeavesTheOthers)
{
    // Equals no reset value in the table, so a written number and an untouched one can be told
    // apart.
    constexpr double kUntouched = 7.0;
    for (const TuningField& field : Table())
        Write(field, kUntouched);
    GameTuning::ResetDefaults();
    int resetCount = 0;
    for (const TuningField& field : Table())
    {
        SCOPED_TRACE(field.name);
        // A bool keeps the sentinel as true.
        double untouched = field.kind == Kind::Bool ? 1 : kUntouched;
        EXPECT_EQ(Read(field), field.reset.value_or(untouched));
        resetCount += field.reset.has_value() ? 1 : 0;
    }
    // Catches a reset value dropped from the table together with its write in ResetDefaults, which
    // the loop would accept.
    EXPECT_EQ(resetCount, 15);
}

// One call of StepFrame, where expected is seconds * 30 * pace * slowMotion: 1/60 s at full pace
// gives 0.5, and 1/30 s gives 1.
struct StepCase
{
    float seconds;
    float pace;
    float slowMotion;
    float expected;
};

TEST_F(GameTuningTest, TheFrameStepIsThirtiethsOfASecondScaledByPaceAndSlowMotion)
{
    const StepCase cases[] = {
        {1.0f / 60.0f, 1.0f, 1.0f, 0.5f},
        {1.0f / 30.0f, 1.0f, 1.0f, 1.0f},
        // The product in this order, in single precision.
        {1.0f / 60.0f, 0.7f, 0.6f, 1.0f / 60.0f * 30.0f * 0.7f * 0.6f},
    };
    for (const StepCase& step : cases)
    {
        SCOPED_TRACE(testing::Message() << step.seconds << " s, pace " << step.pace << ", slow motion " << step.slowMotion);
        GameTuning::paceFactor = step.pace;
        GameTuning::slowMotionFactor = step.slowMotion;
        GameTuning::StepFrame(step.seconds);
        EXPECT_EQ(GameTuning::frameStep, step.expected);
    }
    GameTuning::paceFactor = 0.7f;
    GameTuning::slowMotionFactor = 0.6f;
    GameTuning::StepFrame(1.0f / 60.0f);
    // The third case repeats the formula; this checks it against a value worked by hand, 0.5 * 0.7
    // * 0.6 = 0.21.
    EXPECT_NEAR(GameTuning::frameStep, 0.21f, 1e-6f);
}

// A fresh launch has no pace: nothing driven by the step moves.
TEST_F(GameTuningTest, TheStepOfAFreshLaunchIsZero)
{
    GameTuning::StepFrame(1.0f / 60.0f);
    EXPECT_EQ(GameTuning::frameStep, 0.0f);
}

// 0.5 has an exact float form, so an equality test can find it. The first check sees the fresh
// scale of 1.
TEST_F(GameTuningTest, OnlyAnExactHalfLayoutScaleCountsAsHalfScale)
{
    EXPECT_FALSE(GameTuning::IsHalfScale());
    GameTuning::layoutScale = 0.5f;
    EXPECT_TRUE(GameTuning::IsHalfScale());
    GameTuning::layoutScale = 0.50001f;
    EXPECT_FALSE(GameTuning::IsHalfScale());
}

// Two players give 2000 and three give 3000, while one gives the same 4000 as four.
TEST_F(GameTuningTest, FewerJoinedPlayersMakeTheEnlargedCharacterLighter)
{
    const struct
    {
        int32_t joined;
        float mass;
    } cases[] = {{1, 4000.0f}, {2, 2000.0f}, {3, 3000.0f}, {4, 4000.0f}};
    for (const auto& players : cases)
    {
        SCOPED_TRACE(players.joined);
        // Puts magnitudeB back to 4000, so that the 2000 of one case cannot carry over into the
        // next.
        GameTuning::ResetDefaults();
        GameTuning::ApplyJoinedPlayerMass(players.joined);
        EXPECT_EQ(GameTuning::magnitudeB, players.mass);
    }
}
}
