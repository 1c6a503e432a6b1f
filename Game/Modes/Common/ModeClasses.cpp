/*
 * Registers the script classes of the game modes in one call: first those that exist once, then
 * six class templates for each mode family.
 */
#include "Game/Modes/Common/ModeClasses.h"

#include "Game/Modes/Common/AchievementEvents.h"
#include "Game/Modes/Common/EdgeProp.h"
#include "Game/Modes/Common/InfoPopup.h"
#include "Game/Modes/Common/ModeController.h"
#include "Game/Modes/Common/ModeDirector.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Common/PauseState.h"
#include "Game/Modes/Common/PlayingState.h"
#include "Game/Modes/Common/RankingState.h"
#include "Game/Modes/Common/RingOutAchievement.h"
#include "Game/Modes/Common/ScreenTapArea.h"
#include "Game/Modes/Common/StandingsState.h"
#include "Game/Modes/Mode11/VisitorPortal.h"
#include "Game/Modes/Mode11/VisitorTimer.h"

namespace Game
{
void RegisterModeClasses(const char* image)
{
    RegisterAchievementEventsClass(image);
    RegisterInfoPopupClass(image);
    RegisterRingOutAchievementClass(image);
    RegisterScreenTapAreaClass(image);
    RegisterEdgeProp(image);
    RegisterVisitorTimer(image);
    RegisterVisitorPortal(image);
// Each family turns a template into a separate class, so each needs its own registration. The
// controllers, for example, all register under the name ModeController and are told apart by the
// namespace of their family.
#define REGISTER_FAMILY(Family)                                                                                                            \
    PlayingStateOf<Family>::Register(image);                                                                                               \
    PauseStateOf<Family>::Register(image);                                                                                                 \
    StandingsStateOf<Family>::Register(image);                                                                                             \
    RankingStateOf<Family>::Register(image);                                                                                               \
    ModeControllerOf<Family>::Register(image);                                                                                             \
    ModeDirectorOf<Family>::Register(image);
    // The families come from this shared list, which also drives the controller's instantiations
    // in ModeController.cpp. A family added to the list is therefore registered here without
    // another line.
    QUORL_FOR_EACH_MODE_FAMILY(REGISTER_FAMILY)
#undef REGISTER_FAMILY
}
}
