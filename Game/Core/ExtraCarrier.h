#pragma once
#include "ScriptingAPI/Vectors.h"

// Mode 11's extra carrier, holder and focus 4: the visiting arena target, while its visit is on
// and it has its model. The world object it carries follows that model, and the computer players
// chase it. The arena and the characters below the modes ask here; mode 11, which alone knows its
// visitor, answers in Game/Modes/Mode11/ExtraCarrier.cpp.
namespace Game::Mode11
{
// The model's position into position; false (position kept) outside mode 11, between visits or
// before the target has its model.
bool ExtraCarrierPosition(QuorlEngine::Vector3& position);
}
