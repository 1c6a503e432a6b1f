/*
 * Gives the position of the visitor's model while a visit is active in mode 11. In every other
 * case it returns false and leaves the caller's vector untouched.
 */
#include "Game/Core/ExtraCarrier.h"

#include "Game/Characters/ArenaTarget.h"
#include "Game/Core/GameState.h"
#include "Game/Modes/Mode11/VisitorDirector.h"
#include "ScriptingAPI/Transform.h"

namespace Game::Mode11
{
namespace
{
constexpr int32_t kVisitorMode = 11;
}

bool ExtraCarrierPosition(QuorlEngine::Vector3& position)
{
    // Both tests run before the cast, so another mode's scene object never reaches it.
    if (Vaxo::Static<&GameState::mode>() != kVisitorMode || Vaxo::Static<&GameState::modeScene11>() == nullptr)
        return false;
    ModeDirector* director = VisitorDirector(Vaxo::Static<&GameState::modeScene11>());
    ArenaTarget* target = director->get_Visitor();
    if (!director->get_VisitorActive() || target == nullptr || !QuorlEngine::Object::op_Implicit(target->model))
        return false;
    position = target->model->get_transform()->get_position();
    return true;
}
}
