#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Runtime/Animator/Director/FrameData.h"
#include "Runtime/Animator/Director/PlayableCallbackTable.h"
#include "Runtime/Animator/Director/PlayableHandle.h"
#include "Runtime/Animator/Director/PlayablePorts.h"
#include "Runtime/Objects/ScriptingTypes.h"

class DirectorPlayer;
class ScriptingInvocation;

// The play state scripts see; only Playing (1) plays.
enum PlayState : uint32_t
{
    kPlayStatePaused = 0,
    kPlayStatePlaying = 1,
};

// What the restriction bits forbid.
enum PlayableRestriction : uint32_t
{
    kPlayableCannotChangeInputs = 1 << 0,
    kPlayableCannotSetWeights = 1 << 1,
    kPlayableCannotDestroy = 1 << 2,
};

// The kind of a generic mixer; animation code passes non-zero kinds through.
constexpr uint32_t kGenericMixerPlayableKind = 3;

// A node of a playable tree: weighted input ports fed by other playables, output ports naming the
// playables it feeds, a play state, a time and a duration, and optionally the script object that
// stands for it. Scripts reach it only through versioned handles (GetHandle). Trees end through
// DirectorManager::DestroyPlayable, never through delete.
class Playable
{
public:
    explicit Playable(uint32_t kind);
    // A playable that a script object stands for; the object is pinned while the playable lives
    // and receives the notifications its class defines.
    Playable(uint32_t kind, ManagedObjectPtr managedObject);
    // The same with a new object of the class, made without running a constructor.
    Playable(uint32_t kind, ManagedClassPtr managedClass);
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;
    virtual ~Playable();

    // Whether the tree walk may visit it off the main thread: its class has no notifications.
    virtual bool IsJobSafe() const { return m_CallbackIndex == kPlayableHasNoCallbacks; }
    // The director's walk of a graph reached this playable: sends "PrepareFrame".
    virtual void PrepareFrame(const FrameData& frame);
    // The player's processing walk reached it: sends "ProcessFrame" with the graph's user data.
    virtual void ProcessFrame(int32_t outputIndex, const FrameData& frame, DirectorPlayer* player);
    virtual void SetDuration(double duration) { m_Duration = duration; }
    virtual double GetDuration() const { return m_Duration; }
    // Sends "OnSetTime", then passes the time on to every input.
    virtual void SetTime(double time);
    virtual double GetTime() const { return 0.0; }
    // Stores the state, sends "OnSetPlayState" and passes the state on to every input.
    virtual void SetPlayState(PlayState state);
    virtual PlayState GetPlayState() const { return m_PlayState; }
    // The managed class this playable answers to: its script object's, else the engine's Playable.
    virtual ManagedClassPtr GetManagedClass() const;
    virtual bool IsOfClass(ManagedClassPtr klass) const { return klass == GetManagedClass(); }
    // Sends "OnDestroy" and lets go of the script object; run just before deletion.
    virtual void ReleaseManaged();
    virtual bool SetInputConnection(Playable* source, int32_t port);
    virtual bool SetOutputConnection(Playable* target, int32_t port);

    // Feeds source's output sourcePort into target's input targetPort (-1 appends an input, -1 on
    // the output side is port 0). Refuses with an error a connection that would close a cycle.
    static bool Connect(Playable* source, Playable* target, int32_t sourcePort, int32_t targetPort);
    static void Disconnect(Playable* playable, int32_t inputPort);
    static void SetInputWeight(Playable* playable, int32_t inputPort, float weight);
    // -1 for a port out of range.
    static float GetInputWeight(const Playable* playable, int32_t inputPort);
    static PlayableHandle GetHandle(Playable* playable);
    // A new script object of the class filled with the playable's handle; null when the playable
    // does not answer to the class.
    static ManagedObjectPtr CastTo(Playable* playable, ManagedClassPtr klass);

    const PlayablePorts& GetPorts() const { return *m_Ports; }
    int32_t GetInputCount() const { return m_Ports->GetInputCount(); }
    int32_t GetOutputCount() const { return m_Ports->GetOutputCount(); }
    Playable* GetInput(int32_t port) const { return m_Ports->inputs[port].playable; }
    Playable* GetOutput(int32_t port) const { return m_Ports->outputs[port].playable; }
    uint32_t GetKind() const { return m_Kind; }
    ManagedObjectPtr GetManagedObject() const { return m_ManagedObject; }
    PlayableHandleNode* GetHandleNode() const { return m_HandleNode; }
    bool HasRestriction(PlayableRestriction restriction) const { return (m_RestrictionBits & restriction) != 0; }
    void SetRestrictions(uint32_t bits) { m_RestrictionBits = bits; }
    bool IsDestroyed() const { return (m_StateBits & kStateDestroyed) != 0; }
    // An AnimationPlayable: tree walks test this on every port of every evaluation.
    bool IsAnimationPlayable() const { return (m_StateBits & kStateAnimation) != 0; }
    // Set once by DestroyPlayable; false when it was already set.
    bool MarkDestroyed();

protected:
    // The play state alone, for playables that do not pass it on to their inputs.
    void StorePlayState(PlayState state) { m_PlayState = state; }
    void MarkAsAnimationPlayable() { m_StateBits |= kStateAnimation; }

private:
    static constexpr uint16_t kStateDestroyed = 1;
    static constexpr uint16_t kStateAnimation = 2;

    // The notification's method when the class defines it, else null.
    ScriptMethodRef GetCallback(PlayableCallback callback) const;
    // A managed exception is logged and stops nothing.
    static void SendCallback(ScriptingInvocation& invocation);
    // Whether candidate is this playable or one it feeds, directly or further down its outputs.
    bool FeedsInto(const Playable* candidate) const;

    ManagedObjectPtr m_ManagedObject = nullptr;
    int16_t m_CallbackIndex = 0;   // 0 not looked up yet, -1 none, else the callback table's entry
    PlayablePorts* m_Ports;
    PlayState m_PlayState = kPlayStatePlaying;
    uint32_t m_Kind;
    PlayableHandleNode* m_HandleNode = nullptr;
    GCHandleId m_GCHandle = 0;
    double m_Duration = 0.0;
    uint32_t m_RestrictionBits = 0;
    uint16_t m_StateBits = 0;
};
