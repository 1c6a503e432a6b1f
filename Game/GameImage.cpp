/*
 * Builds the game's script image by calling one registration function per group of classes, each
 * with the same image name, and then finishing the image. The calls run straight through, with no
 * conditions and no results to check. Their order matters where one group builds on another, as
 * the sprite widgets do on the sprite classes.
 */
#include "Game/GameImage.h"

#include "Game/Characters/CharacterClasses.h"
#include "Game/Components/ComponentClasses.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Lobby/LobbyClasses.h"
#include "Game/Core/ResourceRegistry.h"
#include "Game/Match/MatchClasses.h"
#include "Game/GameStartup.h"
#include "Game/LayoutInfoOverlay.h"
#include "Game/Stage.h"
#include "Game/Flow/Achievements/AchievementClasses.h"
#include "Game/Flow/Arena/ArenaClasses.h"
#include "Game/Flow/Bus/BusClasses.h"
#include "Game/Flow/Menu/MenuClasses.h"
#include "Game/Characters/PanelClasses.h"
#include "Game/Flow/Startup/ScreenSwitcher.h"
#include "Game/Flow/Startup/StartupClasses.h"
#include "Game/Flow/Widgets/CountdownTimer.h"
#include "Game/Flow/Widgets/DiagnosticsClasses.h"
#include "Game/Flow/Widgets/WidgetClasses.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Modes/Common/ModeClasses.h"
#include "Game/Modes/Common/ModeFlagsClasses.h"
#include "Game/Screens/ScreenClasses.h"
#include "Game/Screens/ScreenWidgetClasses.h"
#include "Game/Services/ServiceClasses.h"
#include "Game/Sprites/SpriteClasses.h"
#include "Game/Tween/TweenClasses.h"
#include "Game/Util/UtilClasses.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

// Takes no arguments because its address is handed to the script image registry, which has to be
// able to call it without knowing the image.
void RegisterGameImage()
{
    Game::RegisterTweenClasses(kGameImage);
    Game::RegisterBusClasses(kGameImage);
    Game::RegisterCountdownTimerClasses(kGameImage);
    Game::RegisterScreenSwitcherClasses(kGameImage);
    Game::RegisterModeFlagsClasses(kGameImage);
    Game::RegisterStartupClasses(kGameImage);
    // The startup component has fields of type Stage and GameAudio, whose classes are registered
    // further down, so a field's type does not have to come before the class that holds it.
    Game::RegisterGameStartupClass(kGameImage);
    Game::RegisterDiagnosticsClasses(kGameImage);
    Game::RegisterWidgetClasses(kGameImage);
    // Has to stay between its two neighbours: the sprite widgets that follow derive from
    // SpriteObject, while the widget helpers before it do not wait for the sprites.
    Game::RegisterSpriteClasses(kGameImage);
    Game::RegisterSpriteWidgetClasses(kGameImage);
    Game::RegisterEffectSpriteClass(kGameImage);
    Game::RegisterServiceClasses(kGameImage);
    Game::RegisterCharacterClasses(kGameImage);
    Game::RegisterPanelClasses(kGameImage);
    Game::RegisterGameTuningClass(kGameImage);
    Game::RegisterMatchClasses(kGameImage);
    Game::RegisterGameStateClass(kGameImage);
    Game::RegisterGameAudioClass(kGameImage);
    Game::RegisterStageClass(kGameImage);
    Game::RegisterLayoutInfoOverlayClass(kGameImage);
    Game::RegisterUtilClasses(kGameImage);
    Game::RegisterScreenWidgetClasses(kGameImage);
    Game::RegisterResourceRegistryClass(kGameImage);
    Game::RegisterLobbyClasses(kGameImage);
    Game::RegisterMenuClasses(kGameImage);
    Game::RegisterScreenClasses(kGameImage);
    Game::RegisterArenaClasses(kGameImage);
    // The components include world objects of the arena.
    Game::RegisterComponentClasses(kGameImage);
    Game::RegisterAchievementClasses(kGameImage);
    Game::RegisterModeClasses(kGameImage);
    // Closes the image once every group has been added, so a new registration goes above this
    // line.
    Vaxo::FinishImage(kGameImage);
}
