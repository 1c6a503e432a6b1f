/*
 * Writes the serialized objects for an Animator with two poses: two clips, a controller and the
 * component that refers to it. The clips are made first because the controller stores references
 * to them, and the controller comes before the Animator for the same reason. Inside the
 * controller, records point at each other by array position or by name hash, so the order of
 * states and clips and the spelling of names must agree across the helpers.
 */
#include "Tools/ContentGenerator/AnimatorControllers.h"

#include <cmath>
#include <numbers>

#include <zlib.h>

namespace
{
constexpr int32_t kAnimatorClassID = 95;
constexpr int64_t kRotationAttribute = 2;
constexpr int64_t kTransformClassID = 4;
constexpr int64_t kTriggerParameterType = 9;
constexpr int64_t kConditionIf = 1;
constexpr const char* kLayerName = "Base Layer";

// The CRC is widened to 64 bits so that it stays positive. For example, "123456789" hashes to
// 3421780262, which would turn negative in a signed 32-bit field. The hash depends on case and on
// every byte, so both ends of a lookup must use the same spelling.
int64_t NameID(const std::string& name)
{
    return static_cast<int64_t>(crc32(0, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size())));
}

using Value = FileDescription::Value;

// Puts a record one level down, under a "data" field, the shape the controller and clip formats
// use for nested records. Dropping a wrap leaves the fields at the wrong depth.
Value Wrapped(FileDescription& file, Value data)
{
    Value wrapper = file.Object();
    file.Set(wrapper, "data", std::move(data));
    return wrapper;
}

Value ListOf(FileDescription& file, Value item)
{
    Value list = file.Array();
    list.PushBack(item, file.Allocator());
    return list;
}

// A clip that holds the root's rotation at the turn about Y.
int64_t PoseClip(ModelBuilder& models, const std::string& name, float degrees)
{
    FileDescription& file = models.File();
    const int64_t clip = models.Objects().NextPathID();
    file.Set(file.AddObject(clip, "AnimationClip"), "m_Name", name);
    // Dividing by 360 instead of 180 gives half the angle in radians, as a quaternion needs. The
    // components follow in x, y, z, w order: 90 degrees gives about (0, 0.707, 0, 0.707), and 0
    // degrees gives the identity (0, 0, 0, 1).
    const double half = degrees * std::numbers::pi / 360.0;
    Value constant = file.Array();
    for (double component : {0.0, std::sin(half), 0.0, std::cos(half)})
        constant.PushBack(component, file.Allocator());
    // The streamed and dense parts are present but declare no curves, so the four constants are
    // all the values the clip has.
    Value streamed = file.Object(), dense = file.Object(), constantClip = file.Object();
    file.Set(streamed, "curveCount", static_cast<int64_t>(0));
    file.Set(dense, "m_CurveCount", static_cast<int64_t>(0));
    file.Set(constantClip, "data", std::move(constant));
    Value data = file.Object();
    file.Set(data, "m_StreamedClip", std::move(streamed));
    file.Set(data, "m_DenseClip", std::move(dense));
    file.Set(data, "m_ConstantClip", std::move(constantClip));
    Value muscle = file.Object();
    // The length is arbitrary for a pose that doesn't change: looping over one second yields the
    // same rotation at any time.
    file.Set(muscle, "m_StopTime", 1.0);
    file.Set(muscle, "m_LoopTime", true);
    file.Set(muscle, "m_Clip", Wrapped(file, std::move(data)));
    // One binding covers all four constants, since a rotation takes its x, y, z and w together.
    // Path 0 addresses the root itself.
    Value binding = file.Object();
    file.Set(binding, "path", static_cast<int64_t>(0));
    file.Set(binding, "attribute", kRotationAttribute);
    file.Set(binding, "classID", kTransformClassID);
    file.Set(binding, "customType", static_cast<int64_t>(0));
    file.Set(binding, "isPPtrCurve", static_cast<int64_t>(0));
    Value bindings = file.Object();
    file.Set(bindings, "genericBindings", ListOf(file, std::move(binding)));
    Value& fields = file.Fields(clip);
    file.Set(fields, "m_Legacy", false);
    file.Set(fields, "m_MuscleClip", std::move(muscle));
    file.Set(fields, "m_ClipBindingConstant", std::move(bindings));
    return clip;
}

// Builds a state that plays one clip through a blend tree with a single node. clipIndex is a
// position in the controller's m_AnimationClips, not a path ID.
Value State(FileDescription& file, const std::string& name, int64_t clipIndex, Value transitions)
{
    Value node = file.Object();
    file.Set(node, "m_ClipID", clipIndex);
    file.Set(node, "m_Duration", 1.0);
    Value tree = file.Object();
    file.Set(tree, "m_NodeArray", ListOf(file, Wrapped(file, std::move(node))));
    // Maps the machine's single motion set to tree 0, the one tree in the array below.
    Value indices = file.Array();
    indices.PushBack(0, file.Allocator());
    Value state = file.Object();
    file.Set(state, "m_TransitionConstantArray", std::move(transitions));
    file.Set(state, "m_BlendTreeConstantIndexArray", std::move(indices));
    file.Set(state, "m_BlendTreeConstantArray", ListOf(file, Wrapped(file, std::move(tree))));
    // The short name and the layer-qualified path are hashed separately: a state "Idle" has the
    // hashes of "Idle" and "Base Layer.Idle". NameTable must list both spellings.
    file.Set(state, "m_NameID", NameID(name));
    file.Set(state, "m_PathID", NameID(std::string(kLayerName) + "." + name));
    file.Set(state, "m_FullPathID", NameID(std::string(kLayerName) + "." + name));
    file.Set(state, "m_Speed", 1.0);
    file.Set(state, "m_Loop", true);
    file.Set(state, "m_WriteDefaultValues", true);
    return Wrapped(file, std::move(state));
}

// The rest state's one transition: to the triggered state when the trigger is set.
Value TriggerTransition(FileDescription& file, const std::string& trigger)
{
    Value condition = file.Object();
    file.Set(condition, "m_ConditionMode", kConditionIf);
    // This must equal the m_ID of the parameter made in Controller. Both hash pose.trigger, so
    // they stay in step.
    file.Set(condition, "m_EventID", NameID(trigger));
    Value transition = file.Object();
    file.Set(transition, "m_ConditionConstantArray", ListOf(file, Wrapped(file, std::move(condition))));
    // The destination is a position in the state array, where Controller puts the triggered state
    // second.
    file.Set(transition, "m_DestinationState", static_cast<int64_t>(1));
    file.Set(transition, "m_ID", static_cast<int64_t>(1));
    file.Set(transition, "m_TransitionDuration", 0.1);
    // Without an exit time the turn can begin as soon as the trigger is set, rather than at a set
    // point of the resting clip.
    file.Set(transition, "m_HasExitTime", false);
    return ListOf(file, Wrapped(file, std::move(transition)));
}

// Maps hashes back to text for the layer, both states, their full paths and the trigger. A name
// hashed elsewhere in the controller needs an entry here too. Equal names aren't merged: a trigger
// spelled like a state gives two identical entries.
Value NameTable(FileDescription& file, const TriggeredPose& pose)
{
    Value table = file.Array();
    for (const std::string& name : {std::string(kLayerName), pose.restState, pose.triggerState, std::string(kLayerName) + "." + pose.restState,
                                    std::string(kLayerName) + "." + pose.triggerState, pose.trigger})
    {
        Value entry = file.Object();
        file.Set(entry, "first", NameID(name));
        file.Set(entry, "second", name);
        table.PushBack(entry, file.Allocator());
    }
    return table;
}

int64_t Controller(ModelBuilder& models, const TriggeredPose& pose, int64_t restClip, int64_t triggerClip)
{
    FileDescription& file = models.File();
    Value mask = file.Object();
    // All 32 bits are set in each word, so the layer masks out no body part. The unsigned literal
    // keeps the stored number at 4294967295 instead of -1.
    for (const char* word : {"word0", "word1", "word2"})
        file.Set(mask, word, static_cast<int64_t>(4294967295u));
    Value skeleton = file.Object();
    file.Set(skeleton, "m_Data", file.Array());
    Value layer = file.Object();
    file.Set(layer, "m_StateMachineIndex", static_cast<int64_t>(0));
    file.Set(layer, "m_StateMachineMotionSetIndex", static_cast<int64_t>(0));
    file.Set(layer, "m_BodyMask", std::move(mask));
    file.Set(layer, "m_SkeletonMask", Wrapped(file, std::move(skeleton)));
    file.Set(layer, "m_Binding", NameID(kLayerName));
    file.Set(layer, "m_DefaultWeight", 1.0);
    file.Set(layer, "m_IKPass", false);
    Value states = file.Array();
    // The order matters: the rest state is 0, which m_DefaultState selects, and the triggered
    // state is 1, where the transition leads. The second state gets an empty transition list, so
    // the controller has no way back to rest.
    states.PushBack(State(file, pose.restState, 0, TriggerTransition(file, pose.trigger)), file.Allocator());
    states.PushBack(State(file, pose.triggerState, 1, file.Array()), file.Allocator());
    Value machine = file.Object();
    file.Set(machine, "m_StateConstantArray", std::move(states));
    file.Set(machine, "m_DefaultState", static_cast<int64_t>(0));
    file.Set(machine, "m_MotionSetCount", static_cast<int64_t>(1));
    Value parameter = file.Object();
    file.Set(parameter, "m_ID", NameID(pose.trigger));
    file.Set(parameter, "m_TypeID", static_cast<int64_t>(0));
    file.Set(parameter, "m_Type", kTriggerParameterType);
    // The index selects a slot in m_BoolValues, where the trigger's value is kept. That one slot
    // starts as false, so the Animator stays at rest until the trigger is set. Another parameter
    // of this kind would need its own slot and index.
    file.Set(parameter, "m_Index", static_cast<int64_t>(0));
    Value values = file.Object();
    file.Set(values, "m_ValueArray", ListOf(file, std::move(parameter)));
    Value defaults = file.Object();
    Value bools = file.Array();
    bools.PushBack(false, file.Allocator());
    file.Set(defaults, "m_BoolValues", std::move(bools));
    Value controller = file.Object();
    file.Set(controller, "m_LayerArray", ListOf(file, Wrapped(file, std::move(layer))));
    file.Set(controller, "m_StateMachineArray", ListOf(file, Wrapped(file, std::move(machine))));
    file.Set(controller, "m_Values", Wrapped(file, std::move(values)));
    file.Set(controller, "m_DefaultValues", Wrapped(file, std::move(defaults)));
    Value clips = file.Array();
    // Rest first, turned second, matching the clip indexes 0 and 1 given to the two states.
    // Swapping them would exchange the poses.
    clips.PushBack(file.Ref(restClip), file.Allocator()).PushBack(file.Ref(triggerClip), file.Allocator());
    const int64_t id = models.Objects().NextPathID();
    file.Set(file.AddObject(id, "AnimatorController"), "m_Name", pose.trigger + " Controller");
    Value& fields = file.Fields(id);
    file.Set(fields, "m_Controller", std::move(controller));
    file.Set(fields, "m_TOS", NameTable(file, pose));
    file.Set(fields, "m_AnimationClips", std::move(clips));
    return id;
}
}

void AddTriggeredAnimator(ModelBuilder& models, int64_t gameObject, const TriggeredPose& pose)
{
    // The rest pose is an explicit zero turn, so resting means the identity rotation.
    const int64_t rest = PoseClip(models, pose.restState, 0.0f);
    const int64_t turned = PoseClip(models, pose.triggerState, pose.turnDegrees);
    const int64_t controller = Controller(models, pose, rest, turned);
    FileDescription& file = models.File();
    // The Animator is added last and holds just a reference to the controller, whose ID is known
    // by now.
    file.Set(models.Objects().AddBehaviour(gameObject, "Animator", kAnimatorClassID), "m_Controller", file.Ref(controller));
}
