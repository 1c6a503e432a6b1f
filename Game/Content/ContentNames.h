#pragma once
#include <string>

// The one vocabulary of the game's content: every name the content generator writes into the
// bundle and the game's scripts look up (scenes, scene objects, layers, resource paths, script
// classes). A resource path is its kind folder and the role name of the field that holds it
// ("textures/menuMainA", "materials/screenHigh").
namespace Content
{
// The scenes, in build order: a boot scene that only clears the screen and loads the next one,
// then the arena, where the game lives.
namespace Scenes
{
constexpr const char* kBoot = "boot";
constexpr const char* kArena = "arena";
constexpr const char* kBootPath = "Assets/Scenes/boot.scene";
constexpr const char* kArenaPath = "Assets/Scenes/arena.scene";
}

// Names of scene objects the scripts find, keep across loads or destroy.
namespace Objects
{
constexpr const char* kBootCamera = "Boot Camera";
constexpr const char* kSceneLoader = "Scene Loader";
constexpr const char* kGameStartup = "Game Startup";
constexpr const char* kServices = "Game Services";
constexpr const char* kMainCamera = "Main Camera";
constexpr const char* kSoundGroups = "Sound Groups";
// Shown until the menu or the first game is up; destroyed at a first launch and when the menu
// comes up.
constexpr const char* kStartupOverlay = "Startup Overlay";
constexpr const char* kSceneLight = "Scene Light";
constexpr const char* kArenaCentre = "Arena Centre";
// The orthographic camera the stage makes in code: the screen camera, the user-interface camera
// and the stage camera are this one object.
constexpr const char* kStageCamera = "Stage Camera";
}

// The object layers the game draws and collides on, with their names in the tag manager.
namespace Layers
{
constexpr int kScreen = 8;
constexpr int kWorld = 9;
constexpr int kPickup = 10;
constexpr const char* kScreenName = "Screen";
constexpr const char* kWorldName = "World";
constexpr const char* kPickupName = "Pickup";
}

// The main camera's fixed set-up.
namespace MainCamera
{
constexpr float kFieldOfView = 84.0f;
}

// Script classes the scenes carry, by class name, in the game's namespace and images.
namespace Scripts
{
constexpr const char* kNamespace = "Game";
constexpr const char* kGameAssembly = "Game.dll";
// The classes the other scripts build on (the device languages, the JSON codec) are the
// first-pass image's.
constexpr const char* kFirstPassAssembly = "Game-firstpass.dll";
constexpr const char* kSceneLoader = "SceneLoader";
constexpr const char* kGameStartup = "GameStartup";
constexpr const char* kPersistentObject = "PersistentObject";
constexpr const char* kLookAtTarget = "LookAtTarget";
constexpr const char* kSaveData = "SaveData";
constexpr const char* kBackButtonHandler = "BackButtonHandler";
constexpr const char* kAppFocusWatcher = "AppFocusWatcher";
constexpr const char* kDeviceLanguages = "DeviceLanguages";
constexpr const char* kPersistentDataCleaner = "PersistentDataCleaner";
constexpr const char* kNamedEventHub = "NamedEventHub";
constexpr const char* kRandomSoundGroups = "RandomSoundGroups";
}

// Materials of the stage's batches: the high pair for screens 481 pixels high or more, the low
// pair (half the atlas resolution) below; the overlay and world batches share one material.
namespace Materials
{
constexpr const char* kScreenHigh = "materials/screenHigh";
constexpr const char* kBackdropHigh = "materials/backdropHigh";
constexpr const char* kScreenLow = "materials/screenLow";
constexpr const char* kBackdropLow = "materials/backdropLow";
constexpr const char* kOverlayWorld = "materials/overlayWorld";
// The line batch's material: a plain white texture of 128 x 128.
constexpr const char* kLine = "materials/line";
// The menu's batches: one material per menu texture, named as the texture.
constexpr const char* kMenuMainA = "materials/menuMainA";
constexpr const char* kMenuMainB = "materials/menuMainB";
constexpr const char* kMenuMainC = "materials/menuMainC";
constexpr const char* kMenuSetXBatchA = "materials/menuSetXBatchA";
constexpr const char* kMenuSetXBatchB = "materials/menuSetXBatchB";
constexpr const char* kMenuSetXBatchC = "materials/menuSetXBatchC";
constexpr const char* kMenuSetYBatchA = "materials/menuSetYBatchA";
constexpr const char* kMenuSetYBatchB = "materials/menuSetYBatchB";
constexpr const char* kMenuSetYBatchC = "materials/menuSetYBatchC";
// The one shader every game material draws with: vertex colour times texture, alpha blended.
constexpr const char* kQuadShader = "Game/Quad";
// The shader of the models' parts: texture times main colour.
constexpr const char* kModelShader = "Game/Model";
}

// Atlas textures, each a resource path.
namespace Textures
{
constexpr const char* kScreenHigh = "textures/screenHigh";
constexpr const char* kScreenLow = "textures/screenLow";
constexpr const char* kBackdropHigh = "textures/backdropHigh";
constexpr const char* kBackdropLow = "textures/backdropLow";
constexpr const char* kOverlayWorld = "textures/overlayWorld";
constexpr const char* kLine = "textures/line";
// The menu's main textures by device memory: A at 200 MB or more, B at 160-199, C below.
constexpr const char* kMenuMainA = "textures/menuMainA";
constexpr const char* kMenuMainB = "textures/menuMainB";
constexpr const char* kMenuMainC = "textures/menuMainC";
// The menu's 1024-pixel sets: X at 200 MB or more, Y below; three batches each.
constexpr const char* kMenuSetXBatchA = "textures/menuSetXBatchA";
constexpr const char* kMenuSetXBatchB = "textures/menuSetXBatchB";
constexpr const char* kMenuSetXBatchC = "textures/menuSetXBatchC";
constexpr const char* kMenuSetYBatchA = "textures/menuSetYBatchA";
constexpr const char* kMenuSetYBatchB = "textures/menuSetYBatchB";
constexpr const char* kMenuSetYBatchC = "textures/menuSetYBatchC";
}

// Sounds, each the resource path of the field (or list) that holds it. Music and music layers are
// Ogg Vorbis, effects PCM WAV.
namespace Audio
{
// Music: chord loops of the full band.
constexpr const char* kMenuMusic = "audio/menuMusic";
constexpr const char* kMusicDefault = "audio/musicDefault";
constexpr const char* kMatchMusic = "audio/matchMusic";
constexpr const char* kMusicMode5 = "audio/musicMode5";
constexpr const char* kMusicMode11 = "audio/musicMode11";
constexpr const char* kMusicMode12 = "audio/musicMode12";
constexpr const char* kMusicMode13 = "audio/musicMode13";
constexpr const char* kMusicExtra = "audio/musicExtra";
// The animated props' sounds, loops of their own.
constexpr const char* kPropClipA = "audio/propClipA";
constexpr const char* kPropClipB = "audio/propClipB";
constexpr const char* kPropClipC = "audio/propClipC";
constexpr const char* kPropClipD = "audio/propClipD";
// Music layers: one tempo and one length in samples, started together.
constexpr const char* kLobbyLayerClip = "audio/lobbyLayerClip";
constexpr const char* kLayerCommonClip = "audio/layerCommonClip";
// Per-player clip lists of four (element = player slot): ListElementPath gives each element.
constexpr const char* kPlayerClipsX1 = "audio/playerClipsX1";
constexpr const char* kPlayerClipsY1 = "audio/playerClipsY1";
constexpr const char* kPlayerClipsX5 = "audio/playerClipsX5";
constexpr const char* kPlayerClipsY5 = "audio/playerClipsY5";
constexpr const char* kPlayerClipsX6 = "audio/playerClipsX6";
constexpr const char* kPlayerClipsY6 = "audio/playerClipsY6";
constexpr const char* kPlayerClipsX1Alt = "audio/playerClipsX1Alt";
constexpr const char* kPlayerClipsY1Alt = "audio/playerClipsY1Alt";
constexpr const char* kPlayerClipsX2 = "audio/playerClipsX2";
constexpr const char* kPlayerClipsY2 = "audio/playerClipsY2";
constexpr const char* kPlayerClipsX3 = "audio/playerClipsX3";
constexpr const char* kPlayerClipsY3 = "audio/playerClipsY3";
constexpr const char* kPlayerClipsX4 = "audio/playerClipsX4";
constexpr const char* kPlayerClipsY4 = "audio/playerClipsY4";
constexpr int kPlayerListLength = 4;
constexpr const char* kCheerClips = "audio/cheerClips";
constexpr int kCheerCount = 3;
constexpr const char* kCharacterRandomClips = "audio/characterRandomClips";
constexpr int kCharacterRandomCount = 5;
// Effects.
constexpr const char* kModeTweenClip = "audio/modeTweenClip";
constexpr const char* kStingerA = "audio/stingerA";
constexpr const char* kStingerB = "audio/stingerB";
constexpr const char* kModeClipA = "audio/modeClipA";
constexpr const char* kModeClipB = "audio/modeClipB";
constexpr const char* kModeClipC = "audio/modeClipC";
constexpr const char* kModeClipD = "audio/modeClipD";
constexpr const char* kModeClipE = "audio/modeClipE";
constexpr const char* kModeClipF = "audio/modeClipF";
constexpr const char* kModeClipG = "audio/modeClipG";
constexpr const char* kModeClipH = "audio/modeClipH";
constexpr const char* kModeClipI = "audio/modeClipI";
constexpr const char* kModeClipJ = "audio/modeClipJ";
constexpr const char* kModeClipK = "audio/modeClipK";
constexpr const char* kModeClipL = "audio/modeClipL";
constexpr const char* kModeClipM = "audio/modeClipM";
constexpr const char* kFlipClipA = "audio/flipClipA";
constexpr const char* kFlipClipB = "audio/flipClipB";
constexpr const char* kLeaveClip = "audio/leaveClip";
constexpr const char* kCharacterClip = "audio/characterClip";
constexpr const char* kCueTrioA = "audio/cueTrioA";
constexpr const char* kCueTrioB = "audio/cueTrioB";
constexpr const char* kCueTrioC = "audio/cueTrioC";
constexpr const char* kVoiceClips = "audio/voiceClip";
constexpr int kVoiceCount = 4;
constexpr const char* kStartClip = "audio/startClip";
constexpr const char* kPlayerClip = "audio/playerClip";
constexpr const char* kJoinClip = "audio/joinClip";
constexpr const char* kThemeClipDefault = "audio/themeClipDefault";
constexpr const char* kThemeClipAlt1 = "audio/themeClipAlt1";
constexpr const char* kThemeClipAlt2 = "audio/themeClipAlt2";
constexpr const char* kBoostClip = "audio/boostClip";
constexpr const char* kShrinkClip = "audio/shrinkClip";
// The fuse prop's tick.
constexpr const char* kTickClip = "audio/tickClip";

// The sound-group folder: clip names are the prefix, the group number, the separator and the
// take ("g4_1"); groups 1 to 10, four takes each.
constexpr const char* kGroupFolder = "audio/groups";
constexpr const char* kGroupPrefix = "g";
constexpr const char* kGroupSeparator = "_";
constexpr int kGroupCount = 10;
constexpr int kTakesPerGroup = 4;

// "audio/playerClipsX1" element 2 -> "audio/playerClipsX1_2"; "audio/voiceClip" 3 -> "audio/voiceClip3".
inline std::string ListElementPath(const char* list, int index)
{
    return std::string(list) + "_" + std::to_string(index);
}
inline std::string VoicePath(int index)
{
    return std::string(kVoiceClips) + std::to_string(index);
}
inline std::string GroupClipName(int group, int take)
{
    return std::string(kGroupPrefix) + std::to_string(group) + kGroupSeparator + std::to_string(take);
}
inline std::string GroupClipPath(int group, int take)
{
    return std::string(kGroupFolder) + "/" + GroupClipName(group, take);
}
}

// The bitmap fonts: glyph file A (the interface font) and B (the panel and mode font). A font's
// glyph file and material are its name with a suffix; the material's texture is its atlas.
namespace Fonts
{
constexpr const char* kInterface = "fonts/interface";
constexpr const char* kPanel = "fonts/panel";
constexpr const char* kGlyphFileSuffix = "Glyphs";
constexpr const char* kMaterialSuffix = "Material";
constexpr const char* kAtlasSuffix = "Atlas";
// The glyph file's line and glyph keywords (the BMFont text format's).
constexpr const char* kCommonLine = "common";
constexpr const char* kCharLine = "char";
constexpr const char* kCodeKey = "id";
constexpr const char* kXKey = "x";
constexpr const char* kYKey = "y";
constexpr const char* kWidthKey = "width";
constexpr const char* kHeightKey = "height";
constexpr const char* kXOffsetKey = "xoffset";
constexpr const char* kYOffsetKey = "yoffset";
constexpr const char* kXAdvanceKey = "xadvance";
}

// Prefabs the resource registry loads, by field role.
namespace Prefabs
{
constexpr const char* kCharacterModel = "prefabs/characterModel";
constexpr const char* kCharacterModelLow = "prefabs/characterModelLow";
constexpr const char* kCentrePiece = "prefabs/centrePiece";
constexpr const char* kCharacterEffectB = "prefabs/characterEffectB";
constexpr const char* kCharacterEffectC = "prefabs/characterEffectC";
constexpr const char* kCharacterEffect = "prefabs/characterEffect";
constexpr const char* kFlowEffect = "prefabs/flowEffect";
constexpr const char* kProp = "prefabs/prop";
constexpr const char* kAttachment = "prefabs/attachment";
constexpr const char* kSpawn = "prefabs/spawn";
constexpr const char* kPropModel = "prefabs/propModel";
constexpr const char* kWorldObjectModel = "prefabs/worldObjectModel";
constexpr const char* kWorldObjectExtra = "prefabs/worldObjectExtra";
constexpr const char* kArenaProp = "prefabs/arenaProp";
constexpr const char* kExtraProp = "prefabs/extraProp";
constexpr const char* kSceneProp = "prefabs/sceneProp";
constexpr const char* kFlowObject = "prefabs/flowObject";
constexpr const char* kEffect = "prefabs/effect";
constexpr const char* kCharacterExtra = "prefabs/characterExtra";
// The prefab that keeps the game's info settings (label, number, switches).
constexpr const char* kInfoSettings = "prefabs/infoSettings";
constexpr const char* kInfoSettingsScript = "InfoSettings";
// The counting-down prop: its fuse clip and ticker; the short-lived animated prop's model: its
// looping clip and sound component.
constexpr const char* kFuseClip = "fuse";
constexpr const char* kFuseTickerScript = "FuseTicker";
constexpr const char* kAnimatedPropClip = "propLoop";
constexpr const char* kAnimatedPropSoundScript = "AnimatedPropSound";
}

// The character model: the seven parts the character finds by name, the effect anchor, and the
// clips of its Animation (the character's own, the control states', the caught cycle).
namespace Character
{
constexpr const char* kBodyPart = "Body";
constexpr const char* kPartE = "PartE";
constexpr const char* kPartA = "PartA";
constexpr const char* kPowerPart = "PowerPart";
constexpr const char* kPartB = "PartB";
constexpr const char* kPartC = "PartC";
constexpr const char* kPartD = "PartD";
constexpr const char* kEffectAnchor = "EffectAnchor";
// The model's scale in the game and the height of the character's capsule there.
constexpr float kModelScale = 0.14f;
constexpr float kCapsuleHeight = 22.0f;

constexpr const char* kClip0 = "clip0";
constexpr const char* kClipA = "clipA";
constexpr const char* kClipB = "clipB";
constexpr const char* kClipC = "clipC";
constexpr const char* kClipD = "clipD";
constexpr const char* kClipD2 = "clipD2";
constexpr const char* kClipD3 = "clipD3";
constexpr const char* kClipD4 = "clipD4";
constexpr const char* kClipE = "clipE";
constexpr const char* kHitClipPrefix = "hit";   // "hit1" to "hit4"
constexpr const char* kDashClip = "dash";
constexpr const char* kTurnCarrierClip = "turnCarrier";
constexpr const char* kTurnClip = "turn";
constexpr const char* kFallClip = "fall";
constexpr const char* kKnockClip = "knock";
constexpr const char* kIdleClip = "idle";   // the idle base, and "idle1" to "idle4"
// The caught character's cycle: the fall clip, then these three.
constexpr const char* kCycleClipPrefix = "cycle";   // "cycle2" to "cycle4"
}

// The arena target of mode 11: its body, two further parts and its clips.
namespace Target
{
constexpr const char* kPrefab = "prefabs/arenaTarget";
constexpr const char* kBodyPart = "TargetBody";
constexpr const char* kRingPart = "TargetRing";
constexpr const char* kCrestPart = "TargetCrest";
constexpr const char* kIntroClip = "intro";
constexpr const char* kSpinClip = "spin";
constexpr const char* kIdleClip = "idle";
constexpr const char* kHitClipPrefix = "hit";   // "hit1" to "hit4"
// The parts' colours, under the white tint its brightness sets: the body red, ring and crest gold.
constexpr const char* kBodyTexture = "textures/targetBody";
constexpr const char* kTrimTexture = "textures/targetTrim";
}

// Textures the registry and the character load.
namespace ModelTextures
{
// The seven arena floor pairs: "textures/modeA0" ... "textures/modeB6".
constexpr const char* kModeA = "textures/modeA";
constexpr const char* kModeB = "textures/modeB";
constexpr int kModePairs = 7;
constexpr const char* kModeLowL = "textures/modeLowL";
constexpr const char* kModeLowR = "textures/modeLowR";
// "textures/extraA" to "textures/extraD", "textures/themeA" to "textures/themeH".
constexpr const char* kExtra = "textures/extra";
constexpr const char* kTheme = "textures/theme";
// The character's type textures, "textures/type0" to "textures/type3".
constexpr const char* kType = "textures/type";
// The world object's body: gold, as the second texture of every mode pair.
constexpr const char* kWorldObjectBody = "textures/worldObjectBody";
}

// What the flow and the modes load beside the registry's assets.
namespace Flow
{
// The theme textures: theme 0 slots 0-7 ("textures/theme0_3"), theme 1's one texture, themes 2
// and 3 slots 0-3.
constexpr const char* kThemeTexturePrefix = "textures/theme";
constexpr const char* kThemeParticles = "prefabs/themeParticles";
// The soft flake the theme particles draw.
constexpr const char* kThemeParticleTexture = "textures/themeParticle";
// Pickups of kinds 0-3 ("prefabs/pickup0"); the replacement paths are kinds 0, 1 and 3.
constexpr const char* kPickupPrefix = "prefabs/pickup";
constexpr int kPickupKinds = 4;
constexpr const char* kPickupCompanion = "prefabs/pickupCompanion";
constexpr const char* kPickupClip = "audio/pickupClip";
constexpr const char* kPagerClip = "audio/pagerClip";
constexpr const char* kMascotClip = "wave";
constexpr const char* kWorldObjectBody = "prefabs/worldObjectBody";
constexpr const char* kBurst = "prefabs/burst";
constexpr const char* kSpawnPuff = "prefabs/spawnPuff";
constexpr const char* kAppearEffect = "prefabs/appearEffect";
constexpr const char* kRoamingModel = "prefabs/roamingModel";
// The roaming actor of kind 1: its clips and the child that carries its renderer.
constexpr const char* kRoamingActor = "prefabs/roamingActor";
constexpr const char* kRoamingAppearClip = "appear";
constexpr const char* kRoamingLeaveClip = "leave";
constexpr const char* kRoamingThirdClip = "hop";
constexpr const char* kRoamingKnockClip = "knock";
constexpr const char* kRoamingBodyChild = "ActorBody";
// The theme-4 bumper prop: a model whose Animator turns it when its trigger is set.
constexpr const char* kBumperProp = "prefabs/bumperProp";
constexpr const char* kBumperTrigger = "Bump";
// One prefab per achievement, each with its achievement class.
constexpr const char* kAchievementFolder = "achievements";
}

// Script classes of the flow's prefabs.
namespace FlowScripts
{
constexpr const char* kPickup = "Pickup";
constexpr const char* kCarryMarker = "CarryMarker";
constexpr const char* kMenuMascot = "MenuMascot";
constexpr const char* kEdgeProp = "EdgeProp";
constexpr const char* kModelHandle = "ModelHandle";
constexpr const char* kTwoPlayerAchievement = "TwoPlayerAchievement";
constexpr const char* kMarkedWinAchievement = "MarkedWinAchievement";
constexpr const char* kNarrowWinAchievement = "NarrowWinAchievement";
constexpr const char* kSoloModeWinAchievement = "SoloModeWinAchievement";
constexpr const char* kSoloThemeWinAchievement = "SoloThemeWinAchievement";
constexpr const char* kHighScoreWinAchievement = "HighScoreWinAchievement";
constexpr const char* kRingOutAchievement = "RingOutAchievement";
}

// The lobby's information card: how far its outer labels lie from its centre (layout units) and
// the scale its backing frame is drawn at. The generator paints a picture above each label.
namespace InfoCard
{
constexpr float kLabelSpacing = 240.0f;
constexpr float kCardScale = 1.15f;
}
}
