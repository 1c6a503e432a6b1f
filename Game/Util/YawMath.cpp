#include "Game/Util/YawMath.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Quaternion.h"

namespace Game
{
QuorlEngine::Vector3 YawMath::RotateAboutUp(float angle, QuorlEngine::Vector3 v)
{
    return QuorlEngine::Quaternion::AngleAxis(angle, QuorlEngine::Vector3 {0.0f, 1.0f, 0.0f}) * v;
}

void RegisterYawMath(const char* image) { Vaxo::Class<YawMath>(image, "Game", "YawMath").Method<&YawMath::RotateAboutUp>("RotateAboutUp"); }
}
