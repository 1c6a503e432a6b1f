/*
 * Turns a prop about its y axis, starting from a random angle so that several of them do not move
 * in step.
 */
#include "Game/Flow/Widgets/SpinningProp.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
constexpr int32_t kFullTurnDegrees = 360;
constexpr float kDegreesPerFrame = 4.0f;
}

void SpinningProp::Start()
{
    // Whole degrees from 0 to 359: the upper end is exclusive, and 360 would only repeat 0.
    get_transform()->Rotate(0.0f, static_cast<float>(QuorlEngine::Random::RangeInt(0, kFullTurnDegrees)), 0.0f);
}

void SpinningProp::Update() { get_transform()->Rotate(0.0f, kDegreesPerFrame + QuorlEngine::Time::get_deltaTime(), 0.0f); }

void RegisterSpinningPropClass(const char* image)
{
    Vaxo::Class<SpinningProp, QuorlEngine::MonoBehaviour>(image, "Game", "SpinningProp")
        VAXO_METHODS(SpinningProp, Start, Update);
}
}
