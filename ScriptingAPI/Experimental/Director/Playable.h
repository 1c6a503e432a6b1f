#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// Scripts' handles on the director's playables. A handle is a native node pointer and the version
// it was made at; every query goes to the engine, which refuses handles whose playable is gone.
namespace QuorlEngine::Experimental::Director
{
enum class PlayState : int32_t
{
    Paused = 0,
    Playing = 1,
};

// A graph's clock as a script playable's PrepareFrame and ProcessFrame receive it.
struct FrameData
{
    int32_t m_UpdateId;
    double m_Time;
    double m_LastTime;
    float m_TimeScale;

    int32_t get_updateId() { return m_UpdateId; }
    float get_time() { return static_cast<float>(m_Time); }
    float get_lastTime() { return static_cast<float>(m_LastTime); }
    float get_deltaTime() { return static_cast<float>(m_Time - m_LastTime); }
    float get_timeScale() { return m_TimeScale; }
};

struct Playable
{
    void* m_Handle;
    int32_t m_Version;

    bool IsValid();
    PlayState get_playState();
    void set_playState(PlayState value);
    double get_time();
    void set_time(double value);
    double get_duration();
    void set_duration(double value);
    int32_t get_inputCount();
    int32_t get_outputCount();
    Playable GetInput(int32_t inputPort);
    Playable GetOutput(int32_t outputPort);
    VArrayOf<Playable>* GetInputs();
    float GetInputWeight(int32_t index);
    void SetInputWeight(int32_t inputIndex, float weight);
    void Destroy();

    // Same node and same version: two handles of one playable at one time.
    bool Equals(VObject* other) const;
    int32_t GetHashCode() const { return m_Version ^ static_cast<int32_t>(reinterpret_cast<uintptr_t>(m_Handle)); }
};

bool operator==(Playable a, Playable b);
bool operator!=(Playable a, Playable b);

// Connecting, disconnecting and destroying playables, and casting a handle to a script playable type.
struct Playables : VObject
{
    static bool Connect(Playable source, Playable target, int32_t sourceOutputPort, int32_t targetInputPort);
    static void Disconnect(Playable target, int32_t inputPort);
    static void InternalDestroy(Playable* playable);
    static VObject* CastToInternal(VObject* type, void* handle, int32_t version);
};

// A mixer that only sums its inputs; the engine makes it without a script object.
struct GenericMixerPlayable
{
    void* m_Handle;
    int32_t m_Version;

    static GenericMixerPlayable Create();
    void Destroy();
    static Playable op_Implicit(GenericMixerPlayable mixer) { return { mixer.m_Handle, mixer.m_Version }; }
};

// The class form a script derives from to make its own playable: the engine creates the object for
// a playable it already made and hands it the handle before the constructor runs.
struct ScriptPlayable : VObject
{
    Playable handle;   // no initialiser: the engine sets it before the constructor runs

    void SetHandle(int32_t version, void* node);
    void Destroy() { Playables::InternalDestroy(&handle); }
};

void RegisterPlayableClasses(const char* image);
}
