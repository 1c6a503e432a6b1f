/*
 * Implements a tree node that links to others through ports and forwards frame, time and state
 * events to an optional script object. A link is stored on both sides, in the source's output and
 * the target's input, and Connect and Disconnect update the two together. Time and play state
 * travel from a node down through its inputs, while the cycle check climbs through the outputs.
 * Script calls go through a callback index looked up from the object's class, and ReleaseManaged
 * ends them before the node is deleted.
 */
#include "Runtime/Animator/Director/Playable.h"

#include <cstring>
#include <vector>

#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"

Playable::Playable(uint32_t kind)
    : m_Ports(DirectorManager::Get().GetPortPool().Acquire(0))
    , m_Kind(kind)
{
    // Each playable starts with one unconnected output, the one that port -1 selects in
    // SetOutputConnection.
    m_Ports->outputs.push_back({ 0.0f, nullptr });
}

Playable::Playable(uint32_t kind, ManagedObjectPtr managedObject)
    : Playable(kind)
{
    m_ManagedObject = managedObject;
    // The pinned handle keeps the script object alive and in place while the raw pointer beside it
    // is in use; ReleaseManaged frees it.
    m_GCHandle = NewPinnedGCHandle(managedObject);
    m_CallbackIndex = DirectorManager::Get().GetCallbackTable().Lookup(GetManagedObjectClass(managedObject));
}

Playable::Playable(uint32_t kind, ManagedClassPtr managedClass)
    : Playable(kind, NewManagedObject(managedClass))
{
}

Playable::~Playable()
{
    // Only the ports go back here. The script object must have been let go through ReleaseManaged
    // before, as the director does when it drains its deletion queue.
    DirectorManager::Get().GetPortPool().Release(m_Ports);
}

ScriptMethodRef Playable::GetCallback(PlayableCallback callback) const
{
    // The empty result tests false, so callers simply skip the script call.
    if (m_CallbackIndex < 1 || m_ManagedObject == nullptr)
        return {};
    return DirectorManager::Get().GetCallbackTable().GetEntry(m_CallbackIndex).methods[callback];
}

void Playable::SendCallback(ScriptingInvocation& invocation)
{
    invocation.reportUnhandled = false;
    invocation.Invoke();
}

void Playable::PrepareFrame(const FrameData& frame)
{
    if (m_CallbackIndex < 1)   // the common case, on every walk of every tree
        return;
    if (ScriptMethodRef method = GetCallback(kPlayableCallbackPrepareFrame))
    {
        ManagedFrameData managed = ManagedFrameData::From(frame);
        ScriptingInvocation invocation(m_ManagedObject, method);
        invocation.arguments.AddStruct(&managed);
        SendCallback(invocation);
    }
}

void Playable::ProcessFrame(int32_t /*outputIndex*/, const FrameData& frame, DirectorPlayer* /*player*/)
{
    // Index 0 means the class has not been resolved yet, so the lookup is done here for an object
    // that arrived without one.
    if (m_CallbackIndex == 0 && m_ManagedObject != nullptr)
        m_CallbackIndex = DirectorManager::Get().GetCallbackTable().Lookup(GetManagedObjectClass(m_ManagedObject));
    if (ScriptMethodRef method = GetCallback(kPlayableCallbackProcessFrame))
    {
        ManagedFrameData managed = ManagedFrameData::From(frame);
        ScriptingInvocation invocation(m_ManagedObject, method);
        invocation.arguments.AddStruct(&managed);
        invocation.arguments.AddObject(frame.userData);
        SendCallback(invocation);
    }
}

void Playable::SetTime(double time)
{
    // The script hears the time before the inputs do, and as a float, while the recursion passes
    // the full double down. A playable without a callback still passes the time on.
    if (ScriptMethodRef method = GetCallback(kPlayableCallbackOnSetTime))
    {
        ScriptingInvocation invocation(m_ManagedObject, method);
        invocation.arguments.AddFloat(static_cast<float>(time));
        SendCallback(invocation);
    }
    for (const PlayablePort& input : m_Ports->inputs)
        if (input.playable != nullptr)
            input.playable->SetTime(time);
}

void Playable::SetPlayState(PlayState state)
{
    // Stored before the callback, so the new state is already in place while the script runs.
    m_PlayState = state;
    if (ScriptMethodRef method = GetCallback(kPlayableCallbackOnSetPlayState))
    {
        ScriptingInvocation invocation(m_ManagedObject, method);
        invocation.arguments.AddEnum(static_cast<int32_t>(state));
        SendCallback(invocation);
    }
    for (const PlayablePort& input : m_Ports->inputs)
        if (input.playable != nullptr)
            input.playable->SetPlayState(state);
}

ManagedClassPtr Playable::GetManagedClass() const
{
    // A playable without a script object reports the base playable class.
    if (m_ManagedObject != nullptr)
        return GetManagedObjectClass(m_ManagedObject);
    return ScriptingClassTable::Get().playable;
}

void Playable::ReleaseManaged()
{
    // OnDestroy has to go out while the object is still held. Afterwards the handle is 0 and the
    // object null, so a second call does nothing.
    if (ScriptMethodRef method = GetCallback(kPlayableCallbackOnDestroy))
    {
        ScriptingInvocation invocation(m_ManagedObject, method);
        SendCallback(invocation);
    }
    if (m_GCHandle != 0)
        FreeGCHandle(m_GCHandle);
    m_GCHandle = 0;
    m_ManagedObject = nullptr;
}

bool Playable::SetInputConnection(Playable* source, int32_t port)
{
    if (port == -1)
    {
        // Grows one slot early: with a capacity of 4, the fourth input (3 + 1 >= 4) already
        // triggers it. The ports may be a different block afterwards, so no reference into them
        // may be kept across this call.
        if (m_Ports->GetInputCount() + 1 >= m_Ports->GetCapacity())
            m_Ports = DirectorManager::Get().GetPortPool().Grow(m_Ports);
        // An appended input starts at full weight, whereas connecting to an existing port keeps
        // the weight that port had.
        m_Ports->inputs.push_back({ 1.0f, source });
        return true;
    }
    if (port < 0 || port >= m_Ports->GetInputCount())
        return false;
    m_Ports->inputs[port].playable = source;
    return true;
}

bool Playable::SetOutputConnection(Playable* target, int32_t port)
{
    const int32_t index = port == -1 ? 0 : port;
    if (index < 0 || index >= m_Ports->GetOutputCount())
    {
        ErrorString("attempting to explicitely set an output connection to a non-existing port");
        return false;
    }
    PlayablePort& output = m_Ports->outputs[index];
    // An occupied output refuses any new target, even the same one; a null target always passes
    // and clears it.
    if (target != nullptr && output.playable != nullptr)
    {
        ErrorString(FormatString("Cannot connect output %d, it is already connected, the tree topology will be invalid. Disconnect it first", index));
        return false;
    }
    output.playable = target;
    return true;
}

// Climbs from output to output and counts the playable itself as fed. If A feeds B and B feeds C,
// A feeds into C, so Connect refuses C as a source for A. The recursion ends only because the
// outputs hold no cycle.
bool Playable::FeedsInto(const Playable* candidate) const
{
    if (candidate == this)
        return true;
    for (const PlayablePort& output : m_Ports->outputs)
        if (output.playable != nullptr && output.playable->FeedsInto(candidate))
            return true;
    return false;
}

bool Playable::Connect(Playable* source, Playable* target, int32_t sourcePort, int32_t targetPort)
{
    // No target counts as success and changes nothing. A null source is allowed too: it empties
    // the given input, or appends an empty one for port -1.
    if (target == nullptr)
        return true;
    // A source that the target already feeds would close a loop that tree walks never leave.
    if (source != nullptr && target->FeedsInto(source))
    {
        ErrorString("Cannot connect a playable into itself or into a playable it feeds: the tree topology would contain a cycle");
        return false;
    }
    // The output side goes first because it can refuse an occupied port before the target has been
    // touched.
    if (source != nullptr && !source->SetOutputConnection(target, sourcePort))
        return false;
    if (target->SetInputConnection(source, targetPort))
        return true;
    // The input port was invalid, so the output is cleared again. It was empty before this call,
    // or the step above would have failed, so null restores it exactly.
    if (source != nullptr)
        source->SetOutputConnection(nullptr, sourcePort);
    return false;
}

void Playable::Disconnect(Playable* playable, int32_t inputPort)
{
    if (playable == nullptr)
        return;
    if (inputPort < 0 || inputPort >= playable->GetInputCount())
    {
        ErrorString(FormatString("Attempt to disconnect invalid input (%d)", inputPort));
        return;
    }
    PlayablePort& input = playable->m_Ports->inputs[inputPort];
    if (input.playable == nullptr)
        return;
    if (input.playable->GetOutputCount() > 0)
        input.playable->m_Ports->outputs[0].playable = nullptr;
    // The slot stays with its weight, so the ports after it keep their numbers.
    input.playable = nullptr;
}

void Playable::SetInputWeight(Playable* playable, int32_t inputPort, float weight)
{
    // Negative weights and unknown ports are ignored silently; weights above 1 are stored as
    // given.
    if (weight < 0.0f || inputPort < 0 || inputPort >= playable->GetInputCount())
        return;
    playable->m_Ports->inputs[inputPort].weight = weight;
}

float Playable::GetInputWeight(const Playable* playable, int32_t inputPort)
{
    // -1 can't be confused with a weight set through SetInputWeight, which refuses negative
    // values.
    if (inputPort < 0 || inputPort >= playable->GetInputCount())
        return -1.0f;
    return playable->m_Ports->inputs[inputPort].weight;
}

PlayableHandle Playable::GetHandle(Playable* playable)
{
    // The node is taken on the first request and shared by every later handle. Each handle copies
    // the current version: one made at version 3 no longer matches once destruction moves the node
    // to 4.
    if (playable->m_HandleNode == nullptr)
        playable->m_HandleNode = DirectorManager::Get().GetHandleNodePool().Take();
    playable->m_HandleNode->playable = playable;
    return { playable->m_HandleNode, playable->m_HandleNode->version };
}

bool Playable::MarkDestroyed()
{
    // True only for the first call, so a caller can tell a fresh destruction from a repeated one.
    if (IsDestroyed())
        return false;
    m_StateBits |= kStateDestroyed;
    return true;
}

namespace
{
ManagedMethodPtr FindSetHandleMethod(ManagedClassPtr klass)
{
    std::vector<ScriptMethodRef> methods;
    // The search climbs from the class to its bases, so the most derived SetHandle wins. Only the
    // name and the count of two parameters are compared, not their types.
    for (ManagedClassPtr current = klass; current != nullptr; current = GetManagedClassParent(current))
    {
        methods.clear();
        GetManagedClassMethods(current, methods);
        for (const ScriptMethodRef& method : methods)
            if (std::strcmp(GetManagedMethodName(method.method), "SetHandle") == 0 && GetManagedMethodParamCount(method.method) == 2)
                return method.method;
    }
    return nullptr;
}

// A value type receives the handle in its first two fields; a class through its SetHandle(version,
// node), after which its parameterless constructor runs.
void SetManagedPlayableHandle(ManagedObjectPtr object, PlayableHandle handle)
{
    ManagedClassPtr klass = GetManagedObjectClass(object);
    if (IsManagedClassValueType(klass))
    {
        *static_cast<PlayableHandle*>(UnboxManagedValue(object)) = handle;
        return;
    }
    ManagedObjectPtr exception = nullptr;
    if (ManagedMethodPtr setHandle = FindSetHandleMethod(klass))
    {
        // Both values are passed by address, in the order version, node; they point into this
        // function's own copy of the handle, which outlives the call.
        void* arguments[] = { &handle.version, &handle.node };
        InvokeManagedMethod(setHandle, object, arguments, &exception);
    }
    RunManagedDefaultConstructorCatch(object, &exception);
}
}

// Each successful call makes a new script object, but all of them share the playable's one handle
// node. Null means the class doesn't fit or no object could be made.
ManagedObjectPtr Playable::CastTo(Playable* playable, ManagedClassPtr klass)
{
    if (!playable->IsOfClass(klass))
        return nullptr;
    ManagedObjectPtr object = NewManagedObject(klass);
    if (object != nullptr)
        SetManagedPlayableHandle(object, GetHandle(playable));
    return object;
}
