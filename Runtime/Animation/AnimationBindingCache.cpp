/*
 * Resolves the hashed bindings of animation curves to places in live components and reads or
 * writes values there. CreateGenericBinding hashes the names and picks a custom binding where one
 * matches; BindCurve then finds the component and fills a BoundProperty, which the get and set
 * functions use without further lookup. Plain fields are found through attribute tables built from
 * a type tree, one per native or script class, whose rows are sorted by hash and hold offsets
 * instead of addresses, so that one table serves all instances of its class. Script tables are
 * dropped when the script class tables are rebuilt. Custom bindings must be registered before the
 * curves that need them are turned into bindings.
 */
#include "Runtime/Animation/AnimationBindingCache.h"

#include <algorithm>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Runtime/Kinemo/GenericBindingNames.h"
#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptObjectLifetime.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"

namespace
{
// Null before Create and after Destroy.
AnimationBindingCache* s_Instance = nullptr;

constexpr int kAnimatorClassID = 95;
constexpr int kMonoBehaviourClassID = 114;
// Marks a type tree byte offset as lying in the script instance and not in the native object:
// 0x80000010 is offset 16 of the instance. The offset -1 has this bit set as well and therefore
// needs its own test.
constexpr uint32_t kScriptOffsetBit = 0x80000000u;

void ClearScriptTablesOfInstance()
{
    if (s_Instance != nullptr)
        s_Instance->ClearScriptTables();
}

const InitCleanupRegistration s_Registration([](void*) { AnimationBindingCache::Create(); },
                                             [](void*) { AnimationBindingCache::Destroy(); });

// A null class on either side never matches.
bool ScriptClassIsOrDerives(ManagedClassPtr klass, ManagedClassPtr base)
{
    return klass != nullptr && base != nullptr && (klass == base || Vaxo::IsSubclassOf(klass, base, false));
}

// The first behaviour whose script instance is of the script's class or derives from it.
MonoBehaviour* FindScriptBehaviour(GameObject& gameObject, InstanceID scriptID)
{
    Object* scriptObject = PPtrBase::Dereference(scriptID);
    if (scriptObject == nullptr || !scriptObject->IsDerivedFromClass(MonoScript::kClassID))
        return nullptr;
    auto* script = static_cast<MonoScript*>(scriptObject);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        // The class ID is checked first because the cast below is unchecked.
        if (!IsDerivedFrom(gameObject.GetComponentClassIDAtIndex(i), kMonoBehaviourClassID))
            continue;
        auto& behaviour = static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(i));
        // Behaviours without a managed instance are passed over, since a script field binding
        // needs the instance's address. If several match, component order decides.
        if (behaviour.GetInstance() != nullptr && ScriptClassIsOrDerives(behaviour.GetScriptClass(), script->GetClass()))
            return &behaviour;
    }
    return nullptr;
}

// The object serves only as a sample of its class; the table keeps no pointer to it. A null
// scriptClass makes CollectAttributeRows gather native fields, a non-null one script fields. The
// caller owns the table and frees it with DeleteTable.
AttributeTable* BuildAttributeTable(Object& object, int32_t classID, ManagedClassPtr scriptClass)
{
    TypeTree tree;
    BuildTypeTree(object, tree, kTransferNoOptions);
    auto* table = QUORL_NEW(AttributeTable, kMemAnimation);
    table->scriptClass = scriptClass;
    table->classID = classID;
    CollectAttributeRows(tree, scriptClass, table->rows);
    return table;
}

void ClearBound(BoundProperty& out)
{
    out.target = 0;
    out.targetObject = nullptr;
    out.bindType = kUnbound;
}

// Finds the binding's attribute in the table and points out at the field: base 0x1000 with row
// offset 0x20 gives target 0x1020. Returns the value type code, which for an object reference is
// the ClassID of the field's class, or kUnboundValueType when the attribute is missing or its type
// does not fit the curve.
int32_t LookUpAttribute(const AttributeTable& table, const GenericBinding& binding, Object& owner, const char* base,
                        BoundProperty& out)
{
    const auto row = std::lower_bound(table.rows.begin(), table.rows.end(), binding.attribute,
                                      [](const AttributeRow& r, uint32_t hash) { return r.attributeHash < hash; });
    // The search yields the first row not below the hash, which may belong to another attribute:
    // with hashes 10, 20 and 30, looking for 15 stops at 20.
    if (row == table.rows.end() || row->attributeHash != binding.attribute)
    {
        out.bindType = kUnbound;
        return kUnboundValueType;
    }
    out.targetObject = &owner;
    out.target = reinterpret_cast<uint64_t>(base + row->offset);
    out.bindType = row->bindType;
    // A reference curve fits only a reference row. The target was already filled in above, so a
    // mismatch has to clear it again.
    if (binding.isPPtrCurve != 0)
    {
        if (row->bindType == kBindObjectReference)
            return row->referencedClassID;
        ClearBound(out);
        return kUnboundValueType;
    }
    if (row->bindType == kBindBool)
        return kBoolValueType;
    if (row->bindType == kBindFloat)
        return kFloatValueType;
    // Reached when a float curve names an object reference field.
    ClearBound(out);
    return kUnboundValueType;
}

void DeleteTable(AttributeTable* table)
{
    QUORL_DELETE(table, kMemAnimation);
}
}

// The not-animatable flag overrides the type. Type names are compared exactly: a UInt8 counts only
// when it is flagged as a bool, and an int is unbound. A structure's own node is unbound too, but
// its float members are nodes of their own and can still bind.
int32_t AnimatableBindTypeOfNode(const TypeTree& tree, size_t index)
{
    const TypeTreeEntry& node = tree.GetNode(index);
    if ((node.m_MetaFlag & kTransferNotAnimatable) != 0)
        return kUnbound;
    const std::string_view type = tree.GetTypeText(index);
    if (type == "float")
        return kBindFloat;
    if (type == "bool" || (type == "UInt8" && (node.m_MetaFlag & kTransferTreatIntegerAsBool) != 0))
        return kBindBool;
    return kUnbound;
}

namespace
{
// A top-level script field holding a reference to an engine object: bound by object-reference
// curves with the ClassID of the field's class. Script components and classes without an engine
// ClassID are not animatable this way.
bool MakeScriptReferenceRow(ManagedClassPtr scriptClass, const char* name, uint32_t hash, AttributeRow& row)
{
    ManagedFieldPtr field = GetManagedFieldByName(scriptClass, name);
    if (field == nullptr || GetManagedFieldOffset(field) < 0)
        return false;
    ManagedTypePtr type = GetManagedFieldType(field);
    if (type == nullptr || GetManagedTypeKind(type) != kVTypeClass)
        return false;
    const ClassID classID = GetClassIDForManagedType(GetManagedClassFromType(type));
    if (classID == -1 || classID == 0 || classID == kMonoBehaviourClassID)
        return false;
    // This offset comes from the managed field itself, so unlike a type tree offset it carries no
    // marker bit to strip.
    row = {hash, GetManagedFieldOffset(field), kBindObjectReference, classID};
    return true;
}
}

// Adds a row for each animatable field on the side that scriptClass selects. The hash stored in a
// row has to equal kinemo::NameHash of the field's dotted path, because that is what
// CreateGenericBinding puts into a binding.
void CollectAttributeRows(const TypeTree& tree, ManagedClassPtr scriptClass, dynamic_array<AttributeRow>& rows)
{
    const bool scriptFields = scriptClass != nullptr;
    // Running path hashes of the open ancestors, by depth; the root contributes no name.
    dynamic_array<uint32_t> states(kMemTempAlloc);
    states.push_back(CrcInit());
    for (size_t i = 1; i < tree.GetNodeCount(); ++i)
    {
        const size_t depth = tree.GetNode(i).m_Depth;
        // Cuts the stack back to the ancestors of this node, so that states[depth - 1] is its
        // parent. For a root with children A and B, where A has a child x, the stack holds root, A
        // and x after x; reaching B at depth 1 cuts it to the root alone.
        states.resize_uninitialized(depth);
        const uint32_t state = kinemo::ContinuePathHash(states[depth - 1], '.', tree.GetNameText(i));
        // Pushed before the checks below can skip the node, since its descendants continue from
        // this hash even if it gets no row.
        states.push_back(state);

        const int32_t offset = tree.GetByteOffset(i);
        // An offset of -1 is skipped for native and script tables alike; the marker bit decides
        // the rest.
        const bool inScript = offset == -1 || (uint32_t(offset) & kScriptOffsetBit) != 0;
        if (inScript != scriptFields || offset == -1)
            continue;
        const int32_t bindType = AnimatableBindTypeOfNode(tree, i);
        AttributeRow reference;
        // Inverting the running state finishes the CRC. The marker bit is removed from the offset,
        // and -1 stands in for the class, which only reference rows have. Reference fields are
        // tried only at depth 1 of a script.
        if (bindType != kUnbound)
            rows.push_back({~state, int32_t(uint32_t(offset) & ~kScriptOffsetBit), bindType, -1});
        else if (scriptFields && depth == 1 && MakeScriptReferenceRow(scriptClass, tree.GetNameText(i), ~state, reference))
            rows.push_back(reference);
    }
    // LookUpAttribute does a binary search and relies on this order.
    std::sort(rows.begin(), rows.end(), [](const AttributeRow& a, const AttributeRow& b) { return a.attributeHash < b.attributeHash; });
}

AnimationBindingCache* AnimationBindingCache::Get()
{
    return s_Instance;
}

void AnimationBindingCache::Create()
{
    s_Instance = QUORL_NEW(AnimationBindingCache, kMemAnimation);
    GlobalCallbacks::Get().scriptClassTablesRebuilding.Register(&ClearScriptTablesOfInstance);
}

void AnimationBindingCache::Destroy()
{
    // Unregistered before the delete so that a rebuild cannot reach the cache while it goes away.
    // It must be the same function that Create registered.
    GlobalCallbacks::Get().scriptClassTablesRebuilding.Unregister(&ClearScriptTablesOfInstance);
    QUORL_DELETE(s_Instance, kMemAnimation);
    s_Instance = nullptr;
}

AnimationBindingCache::AnimationBindingCache()
    : m_Registrations(kMemDynamicArray), m_ScriptTables(kMemDynamicArray), m_ActiveHash(kinemo::NameHash("m_IsActive"))
{
}

AnimationBindingCache::~AnimationBindingCache()
{
    ClearScriptTables();
    for (AttributeTable* table : m_ClassTables)
        DeleteTable(table);
    for (auto& entry : m_HighClassTables)
        DeleteTable(entry.second);
}

// Several classes may share one kind, but a kind has one implementation, so registering it again
// replaces it for all of them. An out-of-range kind is ignored. The cache does not delete the
// implementations, so they must stay alive while it can call them. BindCurve reads a customType of
// zero as no custom binding.
void AnimationBindingCache::RegisterCustomBinding(int classID, int customKind, IAnimationBinding* binding)
{
    if (customKind < 0 || customKind >= kCustomBindingKindCount)
        return;
    m_Registrations.push_back({classID, customKind});
    m_CustomKinds[customKind] = binding;
}

IAnimationBinding* AnimationBindingCache::GetCustomBinding(int customKind) const
{
    return customKind >= 0 && customKind < kCustomBindingKindCount ? m_CustomKinds[customKind] : nullptr;
}

GenericBinding AnimationBindingCache::CreateGenericBinding(const std::string& path, int classID, InstanceID script,
                                                           const std::string& attribute, bool isPPtrCurve) const
{
    GenericBinding binding;
    binding.path = kinemo::NameHash(path);
    binding.attribute = kinemo::NameHash(attribute);
    binding.script = PPtr<Object>(script);
    // Stored in 16 bits, so class IDs above 65535 do not fit.
    binding.classID = uint16_t(classID);
    binding.isPPtrCurve = isPPtrCurve ? 1 : 0;
    // For an Animator float curve whose attribute is a known binding name, the hash is replaced by
    // the name's index and the registrations are not asked. Other Animator attributes go on to the
    // loop below.
    if (classID == kAnimatorClassID && !isPPtrCurve)
    {
        const uint32_t index = kinemo::FindBindingNameIndex(binding.attribute);
        if (index != kinemo::kNoBindingNameIndex)
        {
            binding.attribute = index;
            binding.customType = kAnimatorMuscleBindingKind;
            return binding;
        }
    }
    // Registrations are tried in the order they were made and the first match wins; one for a base
    // class also covers derived classes. Without a match the attribute stays a name hash for the
    // table lookup.
    for (const Registration& registration : m_Registrations)
    {
        IAnimationBinding* implementation = m_CustomKinds[registration.customKind];
        if (implementation != nullptr && IsDerivedFrom(classID, registration.classID) &&
            implementation->MatchAttribute(attribute, isPPtrCurve, binding))
        {
            binding.customType = uint8_t(registration.customKind);
            break;
        }
    }
    return binding;
}

// Custom bindings are tested first because they can belong to any class, script components and
// Animators included. The result is the value type code, or kUnboundValueType on failure.
int32_t AnimationBindingCache::BindCurve(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    if (binding.customType != 0)
        return BindCustom(binding, transform, out);
    if (binding.classID == kMonoBehaviourClassID)
        return BindScriptField(binding, transform, out);
    // Reports a float but leaves out untouched, so there is no target to read or write through.
    if (binding.classID == kAnimatorClassID)
        return kFloatValueType;
    if (binding.classID != kClassIDGameObject)
        return BindNativeField(binding, transform, out);
    // The active flag is the only attribute bound on a game object itself, and a path hash of zero
    // is refused.
    if (binding.attribute != m_ActiveHash || binding.path == 0)
        return kUnboundValueType;
    // No address is stored: reads and writes go through the game object's own IsActive and
    // SetActive.
    out = {0, kBindGameObjectActive, nullptr, &transform.GetGameObject()};
    return kBoolValueType;
}

int32_t AnimationBindingCache::BindReferenceCurve(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    // Native tables hold only float and bool rows, so a reference curve can bind only through a
    // custom binding or a script field.
    if (binding.customType == 0 && binding.classID != kMonoBehaviourClassID)
        return kUnboundValueType;
    return BindCurve(binding, transform, out);
}

int32_t AnimationBindingCache::BindCustom(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    GameObject& gameObject = transform.GetGameObject();
    Object* component = binding.classID == kMonoBehaviourClassID
                            ? FindScriptBehaviour(gameObject, binding.script.GetInstanceID())
                            : gameObject.FindComponentDerivedFrom(binding.classID);
    IAnimationBinding* implementation = GetCustomBinding(binding.customType);
    if (component == nullptr || implementation == nullptr)
        return kUnboundValueType;
    // Filled in a local copy, so out keeps its old content if the implementation declines. The
    // custom kind doubles as the bind type, and kinds must therefore differ from the built-in bind
    // types that the get and set functions test first.
    BoundProperty prepared{0, binding.customType, implementation, component};
    const int32_t code = implementation->BindTarget(*component, binding, prepared);
    if (code == kUnboundValueType)
        return kUnboundValueType;
    out = prepared;
    return code;
}

int32_t AnimationBindingCache::BindScriptField(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    MonoBehaviour* behaviour = FindScriptBehaviour(transform.GetGameObject(), binding.script.GetInstanceID());
    if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
    {
        out.bindType = kUnbound;
        return kUnboundValueType;
    }
    // The table belongs to the behaviour's actual class, which may derive from the script named in
    // the binding and have fields of its own. The resulting target is an address inside the
    // managed instance and is valid only as long as that instance stays where it is.
    const AttributeTable& table = ScriptTableFor(*behaviour, behaviour->GetScriptClass());
    return LookUpAttribute(table, binding, *behaviour, reinterpret_cast<const char*>(behaviour->GetInstance()), out);
}

int32_t AnimationBindingCache::BindNativeField(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    Object* component = transform.GetGameObject().FindComponentDerivedFrom(binding.classID);
    if (component == nullptr)
        return kUnboundValueType;
    // The component found may be of a class derived from the binding's, and the table follows its
    // actual class. Native offsets count from the component's own address.
    return LookUpAttribute(ClassTableFor(*component), binding, *component, reinterpret_cast<const char*>(component), out);
}

const AttributeTable& AnimationBindingCache::ClassTableFor(Object& component)
{
    const int32_t classID = component.GetClassID();
    // IDs outside the direct range, negative ones included, go to the map, where the lookup itself
    // inserts an empty slot. Building the table does not touch the map, so the slot can be filled
    // afterwards.
    AttributeTable** slot = classID >= 0 && classID < kDirectClassTableCount ? &m_ClassTables[classID] : &m_HighClassTables[classID];
    if (*slot == nullptr)
        *slot = BuildAttributeTable(component, classID, nullptr);
    return **slot;
}

// A linear search by class pointer. Tables are allocated singly, so a returned reference survives
// growth of the list but not ClearScriptTables.
const AttributeTable& AnimationBindingCache::ScriptTableFor(Object& behaviour, ManagedClassPtr scriptClass)
{
    for (AttributeTable* table : m_ScriptTables)
    {
        if (table->scriptClass == scriptClass)
            return *table;
    }
    m_ScriptTables.push_back(BuildAttributeTable(behaviour, kMonoBehaviourClassID, scriptClass));
    return *m_ScriptTables.back();
}

// Tables are keyed by class pointer and hold managed field offsets, so they must not outlive a
// rebuild of the script classes. They are built again on demand. A BoundProperty does not refer to
// its table.
void AnimationBindingCache::ClearScriptTables()
{
    for (AttributeTable* table : m_ScriptTables)
        DeleteTable(table);
    m_ScriptTables.clear();
}

float AnimationBindingCache::GetBoundFloat(const BoundProperty& bound)
{
    switch (bound.bindType)
    {
    case kBindFloat:
        return *reinterpret_cast<const float*>(bound.target);
    case kBindBool:
        return *reinterpret_cast<const uint8_t*>(bound.target) != 0 ? 1.0f : 0.0f;
    case kBindGameObjectActive:
        return static_cast<GameObject*>(bound.targetObject)->IsActive() ? 1.0f : 0.0f;
    default:
        // Custom kinds end up here; a property with no binding at all reads as 0.
        return bound.customBinding != nullptr ? bound.customBinding->ReadFloat(bound) : 0.0f;
    }
}

// Returns true only when a field written directly in memory changed its value. The active flag and
// custom bindings return false even though the write took place.
bool AnimationBindingCache::SetBoundFloat(const BoundProperty& bound, float value)
{
    const bool isTrue = AnimatedFloatIsTrue(value);
    switch (bound.bindType)
    {
    case kBindGameObjectActive:
        static_cast<GameObject*>(bound.targetObject)->SetActive(isTrue);
        return false;
    case kBindBool:
    {
        auto* field = reinterpret_cast<uint8_t*>(bound.target);
        const uint8_t stored = isTrue ? 1 : 0;
        // Compares the stored byte, not its truth value: a field holding 2 that is set to true
        // becomes 1 and counts as changed.
        const bool changed = *field != stored;
        *field = stored;
        return changed;
    }
    case kBindFloat:
    {
        auto* field = reinterpret_cast<float*>(bound.target);
        // A NaN never compares equal, so writing one reports a change each time.
        const bool changed = *field != value;
        *field = value;
        return changed;
    }
    default:
        if (bound.customBinding != nullptr)
            bound.customBinding->WriteFloat(bound, value);
        return false;
    }
}

InstanceID AnimationBindingCache::GetBoundReference(const BoundProperty& bound)
{
    // The field holds a managed wrapper, which is translated to the instance ID of its object.
    if (bound.bindType == kBindObjectReference)
        return GetInstanceIDFromWrapper(*reinterpret_cast<ManagedObjectPtr*>(bound.target));
    return bound.customBinding != nullptr ? bound.customBinding->ReadReference(bound) : 0;
}

bool AnimationBindingCache::SetBoundReference(const BoundProperty& bound, InstanceID reference)
{
    if (bound.bindType == kBindObjectReference)
    {
        auto* field = reinterpret_cast<ManagedObjectPtr*>(bound.target);
        // The field must hold a wrapper, so one is created if the object has none yet. The change
        // test below compares wrapper pointers, not instance IDs.
        const ManagedObjectPtr wrapper = GetOrCreateManagedWrapper(PPtrBase::Dereference(reference));
        const bool changed = *field != wrapper;
        *field = wrapper;
        return changed;
    }
    // As with floats, a custom write reports no change.
    if (bound.customBinding != nullptr)
        bound.customBinding->WriteReference(bound, reference);
    return false;
}
