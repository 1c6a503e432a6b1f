#pragma once
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"

// The game's fixed texts that name messages: one constant per role, shared by every sender and
// listener of that message. Each text reads as the name of its constant, so the message bus's
// trace shows a message's role as it is. `GameText<Role>()` is the managed string of a role,
// made once and kept for the whole run. Each area adds its texts in a section of its own.
namespace Game
{
template<const char* Role>
VString* GameText()
{
    static VString* const text = Vaxo::KeptForever(Vaxo::NewStringUtf8(Role));
    return text;
}

// The preference keys of the game settings, the stored menu flag and the diagnostics' texts
// The menu has been shown once (set on entering the main menu, read at start-up).
inline constexpr char MenuSeenKey[] = "MenuSeen";
// The first-game setting of older saves, read when the menu flag was never stored.
inline constexpr char FirstGamePlayedKey[] = "FirstGamePlayed";
inline constexpr char DebugPrefix1Text[] = "[game] ";
inline constexpr char DebugPrefix2Text[] = "[flow] ";
inline constexpr char DebugPrefix3Text[] = "[mode] ";
inline constexpr char DebugPrefix4Text[] = "[menu] ";
inline constexpr char DebugPrefix5Text[] = "[net] ";
inline constexpr char DebugHistoryText[] = "Debug history:\n";
inline constexpr char LineEndText[] = "\n";
inline constexpr char FrameStatFormatText[] = "F2";
inline constexpr char FrameStatMissingText[] = "FrameStatDisplay needs a GUIText component on its game object";
// The screenshot's name: "Screenshot_" aspect "_" (3 x width) "x" (3 x height) ".png".
inline constexpr char ScreenshotStartText[] = "Screenshot_";
inline constexpr char ScreenshotAspectFormatText[] = "F2";
inline constexpr char ScreenshotMiddleText[] = "_";
inline constexpr char ScreenshotSeparatorText[] = "x";
inline constexpr char ScreenshotEndText[] = ".png";
inline constexpr char SingletonHostNameText[] = "SingletonHost";
inline constexpr char ResourceTablePathText[] = "Tables/ResourceTable";
inline constexpr char GameTimerNameText[] = "GameTimer";
inline constexpr char GameTimerPausedDisabledText[] = "GameTimer paused while disabled: it counts only once started again";
// Minutes, seconds and hundredths; seconds and hundredths; a time of zero.
inline constexpr char GameTimerLongFormatText[] = "{0:00}:{1:00}.{2:00}";
inline constexpr char GameTimerShortFormatText[] = "{0:00}.{1:00}";
inline constexpr char GameTimerZeroText[] = "--:--.--";

// The game services' preference keys, analytics identifiers and relayed commands
inline constexpr char SessionCountKey[] = "SessionCount";
inline constexpr char MatchTotalKey[] = "MaxMatchTotal";
inline constexpr char FirstReminderKey[] = "FirstReminderTime";
inline constexpr char SecondReminderKey[] = "SecondReminderTime";
inline constexpr char SuspendTimeKey[] = "LastSuspendTime";
inline constexpr char GamesPlayedKey[] = "GamesPlayed";
inline constexpr char MilestonePrefixText[] = "Milestone:";
inline constexpr char WinnerPrefixText[] = "Winner:";
// The winner's name by player slot 0-3.
inline constexpr char WinnerSlotTexts[4][8] = {"Red", "Blue", "Green", "Yellow"};
inline constexpr char MatchTotalPrefixText[] = "MatchTotal:";
inline constexpr char MenuShareEventText[] = "Menu:Share";
inline constexpr char MenuRateEventText[] = "Menu:Rate";
inline constexpr char AchievementsShownEventText[] = "Shown:Achievements";
inline constexpr char LeaderboardShownEventText[] = "Shown:Leaderboard";
inline constexpr char OptionPrefixText[] = "Option:";
inline constexpr char OptionOnText[] = "On";
inline constexpr char OptionOffText[] = "Off";
inline constexpr char ScreenPrefixText[] = "Screen:";
inline constexpr char DesignEventLogPrefixText[] = "Design event: ";
// The message bus's channel texts
// Channel 1: the application's pause and resume.
inline constexpr char AppPausedText[] = "AppPausedText";
inline constexpr char AppResumedText[] = "AppResumedText";
// Channel 3: the thirteen menu actions (case numbers 0-12 in this order).
inline constexpr char GameQuitText[] = "GameQuitText";
inline constexpr char MenuShowText[] = "MenuShowText";
inline constexpr char ButtonsUpText[] = "ButtonsUpText";
inline constexpr char ButtonsDownText[] = "ButtonsDownText";
inline constexpr char TitleUpText[] = "TitleUpText";
inline constexpr char TitleDownText[] = "TitleDownText";
inline constexpr char TitleDropText[] = "TitleDropText";
inline constexpr char LinkText[] = "LinkText";
inline constexpr char ScreenFourText[] = "ScreenFourText";
inline constexpr char AchievementsText[] = "AchievementsText";
inline constexpr char IdleText[] = "IdleText";
inline constexpr char ComposedLinkText[] = "ComposedLinkText";
inline constexpr char ButtonsResetText[] = "ButtonsResetText";
// Channel 3: leaving a mode, the carrier, the world object and the main-menu screen.
inline constexpr char GameBackText[] = "GameBackText";
inline constexpr char CarrierPushedText[] = "CarrierPushedText";
inline constexpr char CarrierFellText[] = "CarrierFellText";
inline constexpr char MainMenuEnterText[] = "MainMenuEnterText";
inline constexpr char MainMenuExitText[] = "MainMenuExitText";
// Channel 4: the nine director commands, panel taps, pop-ups, the tap area and the theme list.
inline constexpr char PlayText[] = "PlayText";
inline constexpr char PauseText[] = "PauseText";
inline constexpr char ResumeText[] = "ResumeText";
inline constexpr char RestartText[] = "RestartText";
inline constexpr char EndLowText[] = "EndLowText";
inline constexpr char EndHighText[] = "EndHighText";
inline constexpr char ModeBackText[] = "ModeBackText";
inline constexpr char ModeQuitText[] = "ModeQuitText";
inline constexpr char PauseRelayText[] = "PauseRelayText";
inline constexpr char PanelTapText[] = "PanelTapText";
inline constexpr char PopupCloseText[] = "PopupCloseText";
inline constexpr char TapAreaText[] = "TapAreaText";
inline constexpr char ThemeButtonText[] = "ThemeButtonText";
inline constexpr char ThemeBackText[] = "ThemeBackText";
// Channels 4 and 5 (and 3 for the markers): buttons and markers.
inline constexpr char ButtonClickText[] = "ButtonClickText";
inline constexpr char ArrowMarkerText[] = "ArrowMarkerText";
inline constexpr char ExitMarkerText[] = "ExitMarkerText";
// Channel 5: mode-state events and the option toggles.
inline constexpr char ShowPauseButtonsText[] = "ShowPauseButtonsText";
inline constexpr char PanelSignalText[] = "PanelSignalText";
inline constexpr char PanelRefreshText[] = "PanelRefreshText";
inline constexpr char CountdownTickText[] = "CountdownTickText";
inline constexpr char PauseRequestText[] = "PauseRequestText";
inline constexpr char MusicCueText[] = "MusicCueText";
inline constexpr char TapZoneText[] = "TapZoneText";
inline constexpr char VisitorText[] = "VisitorText";
inline constexpr char RevealDoneText[] = "RevealDoneText";
inline constexpr char ToggleOptionOneOnText[] = "ToggleOptionOneOnText";
inline constexpr char ToggleOptionOneOffText[] = "ToggleOptionOneOffText";
inline constexpr char ToggleOptionTwoOnText[] = "ToggleOptionTwoOnText";
inline constexpr char ToggleOptionTwoOffText[] = "ToggleOptionTwoOffText";
inline constexpr char ToggleOptionThreeOnText[] = "ToggleOptionThreeOnText";
inline constexpr char ToggleOptionThreeOffText[] = "ToggleOptionThreeOffText";
// Channel 8: character commands and the effect placer.
inline constexpr char PanelClosedText[] = "PanelClosedText";
inline constexpr char EffectPlacerFinishText[] = "EffectPlacerFinishText";
// Channel 9: effect expiry (int = the effect's sprite id).
inline constexpr char EffectExpiredText[] = "EffectExpiredText";
// Channel 11: panel events (int = player slot) and the pop-up's done text.
inline constexpr char SectorBlinkAText[] = "SectorBlinkAText";
inline constexpr char SectorBlinkBText[] = "SectorBlinkBText";
inline constexpr char SectorNormalText[] = "SectorNormalText";
inline constexpr char SectorPulseText[] = "SectorPulseText";
inline constexpr char SectorFlashText[] = "SectorFlashText";
inline constexpr char SectorSettleText[] = "SectorSettleText";
inline constexpr char ButtonBlinkAText[] = "ButtonBlinkAText";
inline constexpr char ButtonBlinkBText[] = "ButtonBlinkBText";
inline constexpr char PanelWaitText[] = "PanelWaitText";
inline constexpr char PanelIdleText[] = "PanelIdleText";
inline constexpr char PopupDoneText[] = "PopupDoneText";
// Channel 12: cues for the actors that walk the arena.
inline constexpr char ResultsCueText1[] = "ResultsCueText1";
inline constexpr char ResultsCueText2[] = "ResultsCueText2";
inline constexpr char PropCueText[] = "PropCueText";
inline constexpr char RoamerArmText[] = "RoamerArmText";
// Known to the roaming actor, which does nothing on it; nothing sends it.
inline constexpr char RoamerUnusedCueText[] = "RoamerUnusedCueText";
// Channel 13: the world object's commands.
inline constexpr char ResultsOpenText[] = "ResultsOpenText";
inline constexpr char WorldCommandOneText[] = "WorldCommandOneText";
inline constexpr char WorldCommandTwoText[] = "WorldCommandTwoText";
inline constexpr char WorldCommandThreeText[] = "WorldCommandThreeText";
inline constexpr char WorldCommandFourText[] = "WorldCommandFourText";
// Channel 14: achievement events (taunt texts share the channel; listeners ignore what they do not know).
inline constexpr char GameStartedText[] = "GameStartedText";
inline constexpr char FirstPlaceText[] = "FirstPlaceText";
inline constexpr char SecondPlaceScoreText[] = "SecondPlaceScoreText";
inline constexpr char RingOutText[] = "RingOutText";
inline constexpr char AchievementResetText[] = "AchievementResetText";

// The sprite layer's names: its scratch object, a default model name, the debug-line format and the model colour property
inline constexpr char SpriteScratchNameText[] = "SpriteLayerScratch";
inline constexpr char SpriteModelNameFormatText[] = "Sprite{0}Model";
inline constexpr char SpriteDebugLineFormatText[] = "{0}: {1}";
inline constexpr char SpriteModelColorPropertyText[] = "_Color";

// The game audio's channel names: channel 0 to 7 in this order; channels 2 to 6 are the layer
// prefix followed by the digits 1 to 5.
inline constexpr char LayerChannelPrefix[] = "layer";
inline constexpr char MusicChannelName[] = "music";
inline constexpr char LoopChannelName[] = "loop";
inline constexpr char Layer1ChannelName[] = "layer1";
inline constexpr char Layer2ChannelName[] = "layer2";
inline constexpr char Layer3ChannelName[] = "layer3";
inline constexpr char Layer4ChannelName[] = "layer4";
inline constexpr char Layer5ChannelName[] = "layer5";
inline constexpr char PropChannelName[] = "prop";
// The game state's name, the stage's scene steps and their start-up log lines
inline constexpr char GameStateNameText[] = "GameState";
// Message 1's two scene steps, 0.2 s apart: build the scene, then show the game state.
inline constexpr char BuildSceneStepText[] = "BuildSceneStepText";
inline constexpr char ShowGameStateStepText[] = "ShowGameStateStepText";
inline constexpr char StageStartedLogText[] = "Stage: started, the scene is built in 0.2 s";
inline constexpr char SceneBuiltLogText[] = "Stage: scene built, the game state is shown in 0.2 s";
inline constexpr char GameStateEnteredLogText[] = "GameState: entered, the flow machine enters its loading state";

// The sound groups' reports: a clip name that names no group, a group without clips, no store.
inline constexpr char SoundGroupClipNameFormatText[] = "Sound group clip '{0}' names no group (the prefix, a group number of 1 or more, the separator): it is left out";
inline constexpr char SoundGroupEmptyFormatText[] = "Sound group {0} has no clips: nothing plays";
inline constexpr char SoundGroupsMissingText[] = "The scene has no RandomSoundGroups: sound groups play nothing";

// The bitmap font's names: the model of a text baked into a sprite
inline constexpr char BakedTextModelNameText[] = "BakedText";

// The game widgets' texts: the action button's pop end (channel 11) and the caption button's captions
inline constexpr char PopFinishedText[] = "PopFinishedText";
// The straight caption until a time display shows its seconds: none, so the button's own pause
// mark shows; a word as wide as "PAUSE" reaches into the round's name round the rim.
inline constexpr char CaptionButtonText[] = "";
// The caption button's circle by round: the last round (and every round of mode 13), the first, the second.
inline constexpr char FinalRoundCaptionText[] = "FINAL ROUND";
inline constexpr char FirstRoundCaptionText[] = "ROUND ONE";
inline constexpr char SecondRoundCaptionText[] = "ROUND TWO";
// The circular button's labels: texts 1 to 14 of its label table and the count label's suffix.
inline constexpr char ButtonLabel1Text[] = "CONTINUE";
inline constexpr char ButtonLabel2Text[] = "LAST ONE STANDING";
inline constexpr char ButtonLivesFormatText[] = "{0} LIVES EACH";
inline constexpr char ButtonLabel3Text[] = "TAP TO START";
inline constexpr char ButtonLabel4Text[] = "CATCH THE BALL";
inline constexpr char ButtonLabel5Text[] = "CHASE THE VISITOR";
inline constexpr char ButtonLabel6Text[] = "PUSH THE PUCK";
inline constexpr char ButtonLabel7Text[] = "KNOCK THEM OUT";
inline constexpr char ButtonLabel8Text[] = "NEXT GAME";
inline constexpr char ButtonLabel9Text[] = "GAME TWO";
inline constexpr char ButtonLabel10Text[] = "NEXT GAME";
inline constexpr char ButtonLabel11Text[] = "FINAL GAME";
inline constexpr char ButtonLabel12Text[] = "WELL PLAYED";
inline constexpr char ButtonLabel13Text[] = "PLAY AGAIN";
inline constexpr char ButtonLabel14Text[] = "RESULTS";

// The game components' texts: the banner log's frame
inline constexpr char BannerLogFrameText[] = " ==== ";

// The game's start-up, the lobby and the intro state: log lines, commands and preference keys
inline constexpr char RegistryLoadedLogFormatText[] = "Game: the resource registry loaded {0} assets";
inline constexpr char GameCommandLogFormatText[] = "Game: command {0}";
inline constexpr char FlowStateLogFormatText[] = "Game: flow state {0}";
inline constexpr char LobbyJoinLogFormatText[] = "Game: player {0} joined the lobby";
inline constexpr char WorldObjectPutDownLogText[] = "Game: the world object is put down";
inline constexpr char WorldObjectCaughtLogFormatText[] = "Game: player {0} caught the world object {1:F2} s after it was put down";
inline constexpr char LobbyExitLogFormatText[] = "Game: the lobby ends with {0} of its {1} props hidden; the arena is {2:F2} (scale {3:F4}) for {4} players";
inline constexpr char LobbyLeaveLogFormatText[] = "Game: player {0} left the lobby";
// Channel 3: the game state's command that starts the chosen mode (SetUpMode is GameBackText,
// OpenMenu is GameQuitText).
inline constexpr char StartModeText[] = "StartModeText";
// Channels 4 and 5: the lobby's commands of its own (the switches, the start button, the info
// card's close and the panels' taps send their own texts).
inline constexpr char LobbyInfoText[] = "LobbyInfoText";
inline constexpr char LobbyBackText[] = "LobbyBackText";
inline constexpr char LobbyAutoFillText[] = "LobbyAutoFillText";
inline constexpr char LobbyOpenPanelsText[] = "LobbyOpenPanelsText";
inline constexpr char LobbyStyleOneText[] = "LobbyStyleOneText";
inline constexpr char LobbyStyleTwoText[] = "LobbyStyleTwoText";
// Channel 4: the intro state's two steps.
inline constexpr char IntroStepOneText[] = "IntroStepOneText";
inline constexpr char IntroStepTwoText[] = "IntroStepTwoText";
// The modifier flags (A: modifiers 1 and 3, B: modifier 2), the older saves' two flags and their
// merged flag, the first mode started and the lobby's first visit.
inline constexpr char ModifierAKey[] = "ModifierA";
inline constexpr char ModifierBKey[] = "ModifierB";
inline constexpr char LegacyFlag1Key[] = "LegacyFlag1";
inline constexpr char LegacyFlag2Key[] = "LegacyFlag2";
inline constexpr char MergedFlagKey[] = "MergedFlag";
inline constexpr char ModeStartedKey[] = "ModeStarted";
inline constexpr char LobbyFirstVisitKey[] = "LobbyFirstVisit";
// The match on the arena: the camera rig's debug line
inline constexpr char CameraRigDebugFormatText[] = "camera focus {0} return {1}";
// Channel 9: a player bubble's flight is over (int = its overlay quad).
inline constexpr char RemoveBubbleText[] = "RemoveBubbleText";
// The player characters' texts: the model's name prefix, the three commands of messages 7 and 8
// and the knock-out taunt (channel 14)
inline constexpr char CharacterModelNameText[] = "Character";
inline constexpr char CharacterResetLayoutText[] = "CharacterResetLayoutText";
inline constexpr char CharacterCelebrateText[] = "CharacterCelebrateText";
inline constexpr char CharacterResumeText[] = "CharacterResumeText";
inline constexpr char CharacterTauntText[] = "CharacterTauntText";
// The menu's scene root: its title, the menu-action error prefix, the links, keys and trace line
inline constexpr char MenuTitleText[] = "QUORL";
inline constexpr char MenuActionErrorPrefixText[] = "SceneRoot: no menu action for the text ";
// Posted 0.4 s after the menu is left for the start (entry 0), after GameBackText.
inline constexpr char MenuLeftText[] = "MenuLeftText";
inline constexpr char MenuLinkUrlText[] = "https://quorl.example.org/";
inline constexpr char MenuLinkOpenedKey[] = "MenuLinkOpened";
// The composed link: its three parts in order.
inline constexpr char ComposedLinkFirstText[] = "https://";
inline constexpr char ComposedLinkMiddleText[] = "quorl.example.org";
inline constexpr char ComposedLinkLastText[] = "/more";
inline constexpr char MenuTextureSetLogText[] = "SceneRoot: menu textures ";
// The message the menu mascot's new copy is sent.
inline constexpr char MascotSpawnedMethodText[] = "OnMascotSpawned";

// The small script utilities: the unseeded random source's warning
inline constexpr char UnseededRandomText[] = "GameRandom: no seed was set, the clock seeds the generator";
// The match flow's texts: the panel's score text around the whole points, and the times' two forms
inline constexpr char ScoreTextPrefix[] = "";
inline constexpr char ScoreTextSuffix[] = "";
inline constexpr char TimeFormatPadded[] = "{0}:0{1}";
inline constexpr char TimeFormatPlain[] = "{0}:{1}";
// Channels 3 and 9: the game state's commands besides SetUpMode (GameBackText) and OpenMenu
// (GameQuitText); int = the player slot, the bubble's overlay quad or the world sprite. Two texts
// move the focus to a player; the carrier's fall (CarrierFellText) clears it. The menu-opened text
// goes out on channel 3 when the menu opens.
inline constexpr char MarkFocusText[] = "MarkFocusText";
inline constexpr char ReleaseFocusText[] = "ReleaseFocusText";
inline constexpr char WorldObjectCueText[] = "WorldObjectCueText";
inline constexpr char RestoreFocusLayerText[] = "RestoreFocusLayerText";
inline constexpr char ShowPropsText[] = "ShowPropsText";
// The preference that remembers a mode was started once.

// The arena's texts: the world object's patterns, commands, announcements and its material's
// texture, and the effect placer's end of a moment
inline constexpr char RoamPatternText[] = "Roam";
inline constexpr char NearAnchorPatternText[] = "NearAnchor";
inline constexpr char RingPathPatternText[] = "RingPath";
inline constexpr char PushedInPatternText[] = "PushedIn";
inline constexpr char StarPathPatternText[] = "StarPath";
inline constexpr char ExactPointPatternText[] = "ExactPoint";
inline constexpr char WorldObjectDimText[] = "WorldObjectDim";
inline constexpr char WorldObjectDarkenText[] = "WorldObjectDarken";
inline constexpr char WorldObjectPunchText[] = "WorldObjectPunch";
inline constexpr char WorldObjectBeginWaitingText[] = "WorldObjectBeginWaiting";
inline constexpr char WorldObjectAnnounceText[] = "WorldObjectAnnounce";
inline constexpr char WorldObjectCaughtText[] = "WorldObjectCaught";
inline constexpr char WorldObjectDescribeFormatText[] = "WorldObject pickable={0} catchable={1} visual={2} holder={3}";
inline constexpr char WorldObjectNoFreePointText[] = "WorldObject: no free point after 1000 draws; taking the one farthest from the players";
inline constexpr char MainTexturePropertyText[] = "_MainTex";
inline constexpr char EffectMomentOverText[] = "EffectMomentOver";
// The main menu: the back key's text, which quits the application, and the pager's trace line
inline constexpr char BackKeyQuitText[] = "BackKeyQuit";
inline constexpr char MenuPagerPageLogText[] = "MenuPager: page ";
// The match results' trace lines, after the family's namespace, and the information box's three lines
inline constexpr char PauseScreenLogText[] = " PauseState: the pause screen is shown";
inline constexpr char StandingsScreenLogText[] = " StandingsState: the standings are shown";
inline constexpr char RankingScreenLogText[] = " RankingState: the final ranking is shown";
inline constexpr char InfoPopupLine1Text[] = "BUMP";
inline constexpr char InfoPopupLine2Text[] = "DASH";
inline constexpr char InfoPopupLine3Text[] = "WIN";

// The menu's full-screen pages: the info page's twelve lines, the notice card's two pages, the
// page buttons' names, the first-visit key and the dialog screen's lines
// Short lines: the page's two columns are narrow for the scene font.
inline constexpr char InfoTitleText[] = "QUORL";
inline constexpr char InfoLine1aText[] = "HOW TO PLAY";
inline constexpr char InfoLine1bText[] = "Hold to dash";
inline constexpr char InfoLine2aText[] = "LET GO";
inline constexpr char InfoLine2bText[] = "to turn";
inline constexpr char InfoLine3aText[] = "THE GOAL";
inline constexpr char InfoLine3bText[] = "Keep the ball";
inline constexpr char InfoLine4aText[] = "PLAYERS";
inline constexpr char InfoLine4bText[] = "Up to 4";
inline constexpr char InfoLine5aText[] = "MODES";
inline constexpr char InfoLine5bText[] = "Swipe to pick";
inline constexpr char InfoFooterText[] = "Thank you for playing";
// Message 4 of the info page's back button, and of the notice card's page button.
inline constexpr char InfoBackButtonText[] = "InfoBackButtonText";
inline constexpr char NoticePageButtonText[] = "NoticePageButtonText";
// The two notice pages, shown after the first game: its controls and how it scores. Two short
// lines each, all the card's page holds in the panel font.
inline constexpr char NoticePage1Text[] = "Hold to dash,\nlet go to turn.";
inline constexpr char NoticePage2Text[] = "Carry the ball\nto score points!";
// The trace's lines of the notice card: a page shown ("NoticePanel: page 1 of 2"), the card closed.
inline constexpr char NoticePageLogText[] = "NoticePanel: page ";
inline constexpr char NoticePageOfLogText[] = " of ";
inline constexpr char NoticeClosedLogText[] = "NoticePanel: closed";
// Set once the notice card was first shown.
inline constexpr char NoticeSeenKey[] = "NoticeSeen";
// The info settings: their separators, default texts, home time zone and stamp format
inline constexpr char InfoNamesSeparatorText[] = ",";
inline constexpr char InfoLabelSeparatorText[] = " ";
inline constexpr char InfoLabelDefaultText[] = "Quorl";
inline constexpr char InfoStampDefaultText[] = "-";
inline constexpr char InfoTimeZoneText[] = "Europe/Paris";
inline constexpr char InfoStampFormatText[] = "yyyy-MM-dd HH:mm";
inline constexpr char InfoStampUtcPrefixText[] = "UTC ";
// The dialog screen: its button's name and its line for each mode it is opened with.
inline constexpr char DialogCloseButtonText[] = "DialogCloseButtonText";
inline constexpr char DialogItemLineText[] = "More modes\nare on the way.\nStay tuned!";
inline constexpr char DialogReminderLineText[] = "Welcome back!\nA new day,\na new match.";
inline constexpr char DialogDefaultLineText[] = "Quorl";
// The player panels' texts: the caption before the first page, the final caption, the prefix
// of a slot's sound channel, and the log line of an option panel refused for a short flag list
inline constexpr char PanelCaptionText[] = "PLAYER";
inline constexpr char PanelFinalText[] = "OUT";
inline constexpr char PlayerChannelText[] = "Player";
inline constexpr char OptionPanelShortFlagsText[] = "Game: the option panel needs four option flags, the game state has {0}; no option panel is built";

// The arena themes' texts: the theme list's title, the theme's screen text (followed by the
// theme's number), the particle effect's and the bumper props' object names
inline constexpr char ThemeListTitleText[] = "ARENA";
inline constexpr char ThemeScreenText[] = "THEME ";
inline constexpr char ThemeEffectNameText[] = "ThemeParticles";
inline constexpr char ThemePropsNameText[] = "ThemeProps";
// Traced with the bus: the bumper props stood up at a mode's start.
inline constexpr char ThemePropsStandLogText[] = "ThemeProps: four bumper props stand";
// The achievement centre's object name and its log lines
inline constexpr char AchievementCenterNameText[] = "AchievementCenter";
inline constexpr char AchievementCenterLoadedFormatText[] = "AchievementCenter: {0} achievements loaded, {1} kept";
inline constexpr char AchievementCenterNoAchievementFormatText[] = "AchievementCenter: '{0}' carries no achievement; left out";
// The power-up mode's companion: its trace line when its time is up
inline constexpr char CompanionExpiredFormatText[] = "Pickup: the companion left player {0}";
// The arena target's texts: its model's name, its knock-out and ready messages (channel 3), the
// actions of its intro clip (channel 2) and the visitor cues it takes (channel 12)
inline constexpr char ArenaTargetModelName[] = "ArenaTarget";
inline constexpr char TargetOutUnscoredText[] = "TargetOutUnscoredText";
inline constexpr char TargetReadyText[] = "TargetReadyText";
inline constexpr char IntroPauseActionText[] = "IntroPauseActionText";
inline constexpr char IntroResumeActionText[] = "IntroResumeActionText";
inline constexpr char TargetPauseCueText[] = "TargetPauseCueText";
inline constexpr char TargetResumeCueText[] = "TargetResumeCueText";
inline constexpr char TargetResetCueText[] = "TargetResetCueText";
}
