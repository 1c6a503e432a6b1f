// The menu's test scene (tests/Game/Flow/MenuScene.cpp) in the screens' world: the few helpers of
// the flow world it steps and keeps its objects with. A frame first delivers the bus's due
// messages, as the game's start-up object does in its update.
#include "../Flow/FlowTestWorld.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "TestSupport/ScriptWorldBundle.h"

namespace flowtests
{
void StepFrame(double seconds)
{
    Game::MessageDispatcher::Update();
    scriptworld::StepPlayerFrames(1, seconds);
}

void StepFrames(int count, double seconds)
{
    for (int i = 0; i < count; ++i)
        StepFrame(seconds);
}

void Keep(VObject* object) { Vaxo::KeptForever(object); }

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }
}
