#include "Game/Modes/Common/ModeClasses.h"

#include "Game/Modes/Common/LoggingState.h"
#include "Game/Modes/Common/ModeController.h"
#include "Game/Modes/Common/ModeDirector.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Common/PlayingState.h"
#include "Game/Modes/Common/RingOutAchievement.h"
#include "Game/Modes/Common/ScreenTapArea.h"

namespace Game
{
void RegisterModeClasses(const char* image)
{
    RegisterLoggingState(image);
    RegisterRingOutAchievementClass(image);
    RegisterScreenTapAreaClass(image);
#define REGISTER_FAMILY(Family)                                                                                                            \
    PlayingStateOf<Family>::Register(image);                                                                                               \
    ModeControllerOf<Family>::Register(image);                                                                                             \
    ModeDirectorOf<Family>::Register(image);
    QUORL_FOR_EACH_MODE_FAMILY(REGISTER_FAMILY)
#undef REGISTER_FAMILY
}
}
