#pragma once
#include <cstdint>

#include "ScriptingAPI/Experimental/Director/Playable.h"

// Handles on animation playables, with managed checks of the input index before each change.
namespace QuorlEngine::Experimental::Director
{
struct AnimationPlayable
{
    void* m_Handle;
    int32_t m_Version;

    // The new input's index; raises InvalidOperationException when the engine refused it.
    int32_t AddInput(Playable input);
    bool SetInput(Playable source, int32_t index);
    // Connects the sources to inputs 0.. with weight 1 (appending past the count), then gives the
    // inputs left over weight 0; true when any connection held.
    bool SetInputs(VArrayOf<Playable>* sources);
    bool RemoveInput(int32_t index);
    bool RemoveAllInputs();
    bool SetInputWeight(int32_t inputIndex, float weight);
    // Raises IndexOutOfRangeException for an index that names no input.
    bool CheckInputBounds(int32_t inputIndex);

    int32_t get_inputCount() { return AsPlayable().get_inputCount(); }
    Playable GetInput(int32_t inputPort) { return AsPlayable().GetInput(inputPort); }
    bool IsValid() { return AsPlayable().IsValid(); }
    bool Equals(VObject* other) const;
    int32_t GetHashCode() const { return AsPlayable().GetHashCode(); }

    Playable AsPlayable() const { return { m_Handle, m_Version }; }
    static Playable op_Implicit(AnimationPlayable playable) { return playable.AsPlayable(); }
};

// The engine's own animation playables as scripts see them: the two handle fields, converted
// unchanged to AnimationPlayable and Playable. The engine casts a native clip playable, mixer,
// layer mixer or controller playable to its own type, and every one of them to AnimationPlayable.
enum class EngineAnimationPlayableKind
{
    Clip,
    Mixer,
    LayerMixer,
    Controller,
};

template<EngineAnimationPlayableKind>
struct EngineAnimationPlayable
{
    void* m_Handle;
    int32_t m_Version;

    AnimationPlayable AsAnimation() const { return { m_Handle, m_Version }; }
    bool IsValid() { return AsAnimation().IsValid(); }
    void Destroy() { AsAnimation().AsPlayable().Destroy(); }
    bool Equals(VObject* other) const;
    int32_t GetHashCode() const { return AsAnimation().GetHashCode(); }
    static AnimationPlayable ToAnimationPlayable(EngineAnimationPlayable playable) { return playable.AsAnimation(); }
    static Playable ToPlayable(EngineAnimationPlayable playable) { return playable.AsAnimation().AsPlayable(); }
};

using AnimationClipPlayable = EngineAnimationPlayable<EngineAnimationPlayableKind::Clip>;
using AnimationMixerPlayable = EngineAnimationPlayable<EngineAnimationPlayableKind::Mixer>;
using AnimationLayerMixerPlayable = EngineAnimationPlayable<EngineAnimationPlayableKind::LayerMixer>;
using AnimatorControllerPlayable = EngineAnimationPlayable<EngineAnimationPlayableKind::Controller>;

// The base of scripts' own animation playables. The engine creates the object for a playable it
// already made and hands it the handle before the constructor runs; constructed any other way, the
// handle is not valid and the constructor refuses.
struct CustomAnimationPlayable : VObject
{
    AnimationPlayable handle;   // no initialiser: the engine sets it before the constructor runs

    void Init();
    void SetHandle(int32_t version, void* node);
    AnimationPlayable get_handle() { return handle; }
    void set_handle(AnimationPlayable value) { handle = value; }
    static AnimationPlayable op_Implicit(CustomAnimationPlayable* playable);
    void Destroy();

    // Overridden by scripts; the director sends them by name.
    void OnSetTime(float) {}
    void OnSetPlayState(PlayState) {}
    void OnDestroy() {}

    int32_t get_inputCount() { return handle.get_inputCount(); }
    Playable GetInput(int32_t inputPort) { return handle.GetInput(inputPort); }
    int32_t get_outputCount() { return handle.AsPlayable().get_outputCount(); }
    Playable GetOutput(int32_t outputPort) { return handle.AsPlayable().GetOutput(outputPort); }
    float GetInputWeight(int32_t index) { return handle.AsPlayable().GetInputWeight(index); }
    void SetInputWeight(int32_t inputIndex, float weight) { handle.SetInputWeight(inputIndex, weight); }
    PlayState get_playState() { return handle.AsPlayable().get_playState(); }
    void set_playState(PlayState value) { handle.AsPlayable().set_playState(value); }
    double get_time() { return handle.AsPlayable().get_time(); }
    void set_time(double value) { handle.AsPlayable().set_time(value); }
    double get_duration() { return handle.AsPlayable().get_duration(); }
    void set_duration(double value) { handle.AsPlayable().set_duration(value); }
    int32_t AddInput(Playable input) { return handle.AddInput(input); }
    bool SetInput(Playable source, int32_t index) { return handle.SetInput(source, index); }
    bool SetInputs(VArrayOf<Playable>* sources) { return handle.SetInputs(sources); }
    bool RemoveInput(int32_t index) { return handle.RemoveInput(index); }
    bool RemoveAllInputs() { return handle.RemoveAllInputs(); }
};

void RegisterAnimationPlayableClasses(const char* image);
}
