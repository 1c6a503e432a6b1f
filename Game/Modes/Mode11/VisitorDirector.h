#pragma once
#include "Game/Modes/Common/ModeDirector.h"
#include "Game/Modes/Mode11/Family.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

// The visitor mode's director, which owns the visit and is the owner of its portal and timer.
namespace Game::Mode11
{
inline ModeDirector* VisitorDirector(VObject* owner) { return static_cast<ModeDirector*>(Vaxo::CastClass(owner, VClassOf<ModeDirector>::Get())); }
}
