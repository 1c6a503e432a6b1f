#pragma once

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
// The one shader every game material draws with: vertex colour times texture, alpha blended.
constexpr const char* kQuadShader = "Game/Quad";
}

// Atlas textures, each a resource path.
namespace Textures
{
constexpr const char* kScreenHigh = "textures/screenHigh";
constexpr const char* kScreenLow = "textures/screenLow";
constexpr const char* kBackdropHigh = "textures/backdropHigh";
constexpr const char* kBackdropLow = "textures/backdropLow";
constexpr const char* kOverlayWorld = "textures/overlayWorld";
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
}
