#pragma once
#include <cstdint>

#include "Game/Flow/Arena/WorldObjectTrail.h"
#include "Game/Flow/Bus/TextCases.h"
#include "Game/Sprites/SpriteObject.h"
#include "Game/Sprites/Vector3TweenPool.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/GameObject.h"

// The one movable prop of the playing field: the game places it, a player catches it and carries
// it, it follows its carrier, it roams along patterns, and in game mode 5 it jumps between four
// corners on the game clock. It lives on a sprite of the scene's layer with a model whose material
// shows a scrolling, zoomed texture, and a second object, the body, stands at the sprite with its
// own heading and scale. It listens on channel 13 for its commands and announces on channel 3.
namespace Game
{
enum class WorldObjectVisual : int32_t
{
    Hidden = 0,
    Faint = 1,
    Shown = 2,
};

enum class CornerRunState : int32_t
{
    Idle = 0,
    Waiting = 1,
    Running = 2,
    Finished = 3,
};

struct WorldObject : SpriteObject
{
    using Vector2 = QuorlEngine::Vector2;
    using Vector3 = QuorlEngine::Vector3;
    using GameObject = QuorlEngine::GameObject;

    static constexpr int32_t kSpriteKind = 6;
    static constexpr int32_t kPlayerSpriteKind = 1;
    static constexpr int32_t kCommandChannel = 13;
    static constexpr int32_t kAnnounceChannel = 3;
    // The characters' channel, on which the one named by the int celebrates.
    static constexpr int32_t kCelebrateChannel = 8;
    // Holder 4 is the game mode's extra carrier; -1 nobody.
    static constexpr int32_t kNobody = -1;
    static constexpr int32_t kExtraCarrier = 4;
    static constexpr float kGroundHeight = 0.2f;
    static constexpr int32_t kCornerCount = 4;
    // A field too small to hold a free point stops the redraws here.
    static constexpr int32_t kMaxDraws = 1000;

    WorldObjectVisual visual;
    int32_t holder;
    WorldObjectTrail* trail;
    GameObject* model;
    Vector2 textureCentre;
    GameObject* body;
    Vector3 nextTarget;
    Vector3 anchor;
    Vector3TweenPool* fade;
    bool pickable;
    bool catchable;
    int32_t pathStep;
    float highlight;
    int32_t fadeTween;
    VArrayOf<Vector3>* ringPath;
    VArrayOf<Vector3>* starPath;
    VArrayOf<Vector3>* centrePath;
    float scale;
    Vector3 lastPlaced;
    bool keepHeading;
    CornerRunState cornerState;
    bool timerArmed;
    float timerDue;
    float nextArm;
    int32_t jumpsLeft;
    int32_t jumpsReset;
    bool forward;
    int32_t lastCorner;
    bool cornerRunActive;

    static inline float holdTime = 0.2f;
    static inline VArrayOf<Vector3>* baseCorners = nullptr;
    static inline VArrayOf<Vector3>* scaledCorners = nullptr;
    static inline VArrayOf<Vector3>* cornerTable = nullptr;
    static inline int32_t currentCorner = -1;
    // The texts the object tells apart: its roaming patterns and its channel-13 commands.
    static inline TextCaseTable* patternCases = nullptr;
    static inline TextCaseTable* commandCases = nullptr;

    static void StaticInit();
    static WorldObject* New(VObject* owner, SpriteLayer* layer);
    void Init(VObject* creator, SpriteLayer* onLayer);

    // The overridable steps of the object's look.
    void BuildBody();
    void RevealBody();
    void HideBody();
    void ShowAndAnnounceBody();
    VAXO_DISPATCH(Build, BuildBody)
    VAXO_DISPATCH(Reveal, RevealBody)
    VAXO_DISPATCH(Hide, HideBody)
    VAXO_DISPATCH(ShowAndAnnounce, ShowAndAnnounceBody)

    void PlaceAt(float x, float y, float z, float heading);
    // A random point clear of every player and of the last placement, when the owner is the game
    // state's screen.
    void Relocate();
    void ShowFaint();
    void FadeOut();
    void FlashIn();
    void FadeTo(float target);
    void FadeToOver(float target, float duration);
    // The cue the game state gives as the arena goes away: the object fades out from the
    // brightness it shows.
    void Cue();

    // Carrying: Drop lets go of the holder; a drop to a free spot is Drop then Relocate.
    void Drop();
    void ClearHolder();
    // Let go by everyone: no holder, no focus, and a flash as it comes free.
    void Release();
    void SetHolder(int32_t player);
    // A player won the prize: the object stops being catchable, punches (its command 2) and the
    // player celebrates. Without a world object only the two messages go out.
    static void CreditTake(int32_t player);

    Vector3 GetPosition();
    // The height is always the ground height.
    void SetGroundPosition(float x, float y, float z);
    void SnapToGround();
    void ApplyTextureZoom();

    // Roaming: the next point of a pattern (a text that names none does nothing).
    void NextTarget(VString* pattern, float x, float y, float z);
    static VString* RandomPattern();
    void BuildPaths();
    void BuildPathsAround(float cx, float cz);

    // The corners and the mode-5 corner run.
    static void RescaleCorners();
    static Vector3 NextCorner(bool forward);
    void ResetCornerState();
    void StartCornerGame();
    void StopCornerGame();
    bool IsUnfinished();
    Vector3 CornerTarget();
    bool IsFarFromCornerTarget(Vector3 point);
    static bool IsFarFrom(Vector3 point, Vector3 target);
    void UpdateCornerGame();
    void UpdateWaiting();
    void BeginCornerRun();
    void PickCorner();
    void UpdateCornerRun();
    void ArmTimer(float delay);
    void ArmTimerShort();
    void RevealAndDisarm();
    void FinishCornerRun();

    // The sprite layer's callbacks and the bus's.
    void OnSpriteUpdateBody();
    void OnContactBody(SpriteContact* contact, int32_t role);
    void OnMessage(int32_t slot);
    VString* Describe();

private:
    static Vector3& PointAt(VArrayOf<Vector3>* points, int32_t i) { return Vaxo::ArrayAt<Vector3>(points, i); }
    void FollowHolder(Vector3 p);
    void FollowHolderOrCarrier(Vector3 p);
    void MoveTowards(Vector3 p, Vector3 holderPosition);
    void StayWithinReach();
    void ApplyFadeTween();
    void StopFade();
    void SetColour(float alpha);
    void SetRenderersOn(bool on);
    void SetTextureOffset(Vector3 position);
    void TurnBodyAway(Vector3 position);
    Vector3 DrawFreePoint();
    Vector3 DrawRoamPoint(float range);
    void AnnounceCatch(int32_t otherSprite);
    void CatchOutsideCornerGame(int32_t otherSprite);
    void RunCommand(int32_t command);
    void DimForCommand();
    void DarkenOverlays();
    void PunchAndResumeMusic();
};

void RegisterWorldObject(const char* image);
}
