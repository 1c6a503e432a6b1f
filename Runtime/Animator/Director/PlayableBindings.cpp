#include "Runtime/Animator/Director/PlayableBindings.h"

#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Animator/Director/Playable.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ScriptingExceptions.h"

namespace PlayableBindings
{
namespace
{
// The playable of the handle a call is made on; raises for a handle that names none.
Playable& CheckedPlayable(const PlayableHandle* self)
{
    if (self->version == 0)
        ThrowManagedInvalidOperation("This playable is invalid. To create a valid playable, please use the Create method for your playable type");
    if (self->node == nullptr)
        ThrowManagedNullReference("This playable is null. Call IsValid() on playables to verify that they are valid before calling methods on them.");
    if (self->node->version != self->version || self->node->playable == nullptr)
        ThrowManagedInvalidOperation("This playable is invalid. It may have been deleted.");
    return *self->node->playable;
}

// The playable of a handle passed as an argument; null for the null handle.
Playable* CheckedArgumentOrNull(const PlayableHandle* argument)
{
    if (argument->version == 0)
        ThrowManagedArgumentError("The playable passed as an argument is invalid. To create a valid playable, please use the appropriate Create method");
    if (argument->node == nullptr)
        return nullptr;
    if (argument->node->version != argument->version || argument->node->playable == nullptr)
        ThrowManagedInvalidOperation("The playable passed as an argument is invalid. It may have been deleted.");
    return argument->node->playable;
}

bool CanChangeInputs(const Playable& playable)
{
    if (!playable.HasRestriction(kPlayableCannotChangeInputs))
        return true;
    ErrorString("Cannot change inputs on playables where canChangeInputs is false.");
    return false;
}

// The handle of what a port names, the null handle for an empty or missing port.
PlayableHandle HandleAtPort(const std::vector<PlayablePort>& ports, int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(ports.size()) || ports[index].playable == nullptr)
        return kNullPlayableHandle;
    return Playable::GetHandle(ports[index].playable);
}
}

bool IsValid(const PlayableHandle* self) { return self->IsValid(); }

int32_t GetPlayState(const PlayableHandle* self) { return static_cast<int32_t>(CheckedPlayable(self).GetPlayState()); }

void SetPlayState(const PlayableHandle* self, int32_t state) { CheckedPlayable(self).SetPlayState(static_cast<PlayState>(state)); }

double GetTime(const PlayableHandle* self) { return CheckedPlayable(self).GetTime(); }

void SetTime(const PlayableHandle* self, double time) { CheckedPlayable(self).SetTime(time); }

double GetDuration(const PlayableHandle* self) { return CheckedPlayable(self).GetDuration(); }

void SetDuration(const PlayableHandle* self, double duration) { CheckedPlayable(self).SetDuration(duration); }

int32_t GetInputCount(const PlayableHandle* self) { return CheckedPlayable(self).GetInputCount(); }

int32_t GetOutputCount(const PlayableHandle* self) { return CheckedPlayable(self).GetOutputCount(); }

void GetInput(const PlayableHandle* self, int32_t index, PlayableHandle* result)
{
    *result = HandleAtPort(CheckedPlayable(self).GetPorts().inputs, index);
}

void GetOutput(const PlayableHandle* self, int32_t index, PlayableHandle* result)
{
    *result = HandleAtPort(CheckedPlayable(self).GetPorts().outputs, index);
}

void SetInputWeightFromIndex(const PlayableHandle* self, int32_t index, float weight)
{
    Playable& playable = CheckedPlayable(self);
    if (playable.HasRestriction(kPlayableCannotSetWeights))
    {
        ErrorString("Cannot change weights on playables where canSetWeights is false.");
        return;
    }
    Playable::SetInputWeight(&playable, index, weight);
}

float GetInputWeight(const PlayableHandle* self, int32_t index)
{
    const Playable& playable = CheckedPlayable(self);
    if (index < 0 || index >= playable.GetInputCount())
        return 0.0f;
    return Playable::GetInputWeight(&playable, index);
}

void CreateGenericMixer(PlayableHandle* result)
{
    *result = Playable::GetHandle(QUORL_NEW(Playable, kMemDirector, kGenericMixerPlayableKind));
}

ManagedObjectPtr CastTo(ManagedObjectPtr systemType, PlayableHandleNode* node, int32_t version)
{
    RequireManagedArgument(node);
    if (node->version != version)
        return nullptr;
    Playable* playable = RequireManagedArgument(node->playable);
    ManagedObjectPtr cast = Playable::CastTo(playable, GetClassOfSystemTypeArgument(systemType));
    if (cast == nullptr)
        ThrowManagedInvalidCast("Invalid cast between unrelated Playable types");
    return cast;
}

void Destroy(const PlayableHandle* self)
{
    Playable& playable = CheckedPlayable(self);
    if (playable.HasRestriction(kPlayableCannotDestroy))
    {
        ErrorString("Cannot destroy playables where canDestroy is false.");
        return;
    }
    // Destruction moves the node's version on, which stales this handle and every copy of it.
    DirectorManager::Get().DestroyPlayable(&playable);
}

bool Connect(const PlayableHandle* source, const PlayableHandle* target, int32_t sourceOutputPort, int32_t targetInputPort)
{
    Playable& targetPlayable = CheckedPlayable(target);
    Playable* sourcePlayable = CheckedArgumentOrNull(source);
    if (!CanChangeInputs(targetPlayable))
        return false;
    return Playable::Connect(sourcePlayable, &targetPlayable, sourceOutputPort, targetInputPort);
}

void Disconnect(const PlayableHandle* target, int32_t inputPort)
{
    Playable& playable = CheckedPlayable(target);
    if (CanChangeInputs(playable))
        Playable::Disconnect(&playable, inputPort);
}

InternalCallModule GetInternalCalls()
{
#define PLAYABLE_CALL(member) "QuorlEngine.Experimental.Director.Playable::" member
#define PLAYABLES_CALL(member) "QuorlEngine.Experimental.Director.Playables::" member
    static const InternalCallRegistration kCalls[] = {
        { PLAYABLE_CALL("INTERNAL_CALL_IsValidInternal"), Vaxo::BodyOf(&IsValid) },
        { PLAYABLE_CALL("INTERNAL_CALL_GetPlayStateInternal"), Vaxo::BodyOf(&GetPlayState) },
        { PLAYABLE_CALL("INTERNAL_CALL_SetPlayStateInternal"), Vaxo::BodyOf(&SetPlayState) },
        { PLAYABLE_CALL("INTERNAL_CALL_GetTimeInternal"), Vaxo::BodyOf(&GetTime) },
        { PLAYABLE_CALL("INTERNAL_CALL_SetTimeInternal"), Vaxo::BodyOf(&SetTime) },
        { PLAYABLE_CALL("INTERNAL_CALL_GetDurationInternal"), Vaxo::BodyOf(&GetDuration) },
        { PLAYABLE_CALL("INTERNAL_CALL_SetDurationInternal"), Vaxo::BodyOf(&SetDuration) },
        { PLAYABLE_CALL("INTERNAL_CALL_GetInputCountInternal"), Vaxo::BodyOf(&GetInputCount) },
        { PLAYABLE_CALL("INTERNAL_CALL_GetOutputCountInternal"), Vaxo::BodyOf(&GetOutputCount) },
        { PLAYABLE_CALL("INTERNAL_CALL_GetInputInternal"), Vaxo::BodyOf(&GetInput) },
        { PLAYABLE_CALL("INTERNAL_CALL_GetOutputInternal"), Vaxo::BodyOf(&GetOutput) },
        { PLAYABLE_CALL("INTERNAL_CALL_SetInputWeightFromIndexInternal"), Vaxo::BodyOf(&SetInputWeightFromIndex) },
        { PLAYABLE_CALL("INTERNAL_CALL_GetInputWeightInternal"), Vaxo::BodyOf(&GetInputWeight) },
        { "QuorlEngine.Experimental.Director.GenericMixerPlayable::InternalCreate", Vaxo::BodyOf(&CreateGenericMixer) },
        { PLAYABLES_CALL("CastToInternal"), Vaxo::BodyOf(&CastTo) },
        { PLAYABLES_CALL("INTERNAL_CALL_InternalDestroy"), Vaxo::BodyOf(&Destroy) },
        { PLAYABLES_CALL("INTERNAL_CALL_ConnectInternal"), Vaxo::BodyOf(&Connect) },
        { PLAYABLES_CALL("INTERNAL_CALL_DisconnectInternal"), Vaxo::BodyOf(&Disconnect) },
    };
#undef PLAYABLE_CALL
#undef PLAYABLES_CALL
    return { "Director", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
