/*
 * Draws numbers from one shared generator that SetSeed replaces and EnsureGenerator creates on
 * demand. The mode variants either return an end of the range directly or pass on to Int and
 * Float.
 */
#include "Game/Flow/Widgets/GameRandom.h"

#include <algorithm>

#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Random.h"

namespace Game
{
void GameRandom::SetSeed(int32_t value)
{
    seed = value;
    // Setting the same seed again restarts its sequence from the beginning.
    generator = VSystemRandom::NewSeeded(value);
}

void GameRandom::EnsureGenerator()
{
    if (generator != nullptr)
        return;
    generator = VSystemRandom::New();
    QuorlEngine::Debug::LogWarning(GameText<UnseededRandomText>());
}

int32_t GameRandom::Int(int32_t a, int32_t b)
{
    EnsureGenerator();
    return generator->NextInRange(std::min(a, b), std::max(a, b));
}

int32_t GameRandom::IntWithMode(int32_t a, int32_t b, int32_t mode)
{
    // The forced modes draw nothing, so they do not advance the seeded sequence.
    switch (static_cast<RollMode>(mode))
    {
        case RollMode::Lowest: return a;
        // The upper bound is exclusive: for 3 and 7 the highest value is 6.
        case RollMode::Highest: return b - 1;
        default: return Int(a, b);
    }
}

float GameRandom::Float(float a, float b)
{
    EnsureGenerator();
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    // From 2 to 6, a draw of 0.25 gives 2 + 4 * 0.25 = 3.
    return lo + (hi - lo) * static_cast<float>(generator->NextDouble());
}

float GameRandom::FloatWithMode(int32_t mode, float a, float b)
{
    switch (static_cast<RollMode>(mode))
    {
        case RollMode::Highest: return b;
        case RollMode::Lowest: return a;
        default: return Float(a, b);
    }
}

// Int(0, 2) yields 0 or 1, and 1 counts as true. The engine's source leaves the seeded sequence
// where it was.
bool GameRandom::CoinFlip(bool useEngineRandom) { return (useEngineRandom ? QuorlEngine::Random::RangeInt(0, 2) : Int(0, 2)) > 0; }

void RegisterGameRandomClasses(const char* image)
{
    Vaxo::Enum<RollMode>(image, "Game", "RollMode").Value("Random", RollMode::Random).Value("Highest", RollMode::Highest).Value("Lowest", RollMode::Lowest);
    using T = GameRandom;
    Vaxo::Class<T>(image, "Game", "GameRandom")
        VAXO_STATIC_FIELDS(T, generator, seed)
        VAXO_METHODS(T, GetSeed, SetSeed, set_Seed, EnsureGenerator, Int, IntWithMode, Float, FloatWithMode, CoinFlip);
}
}
