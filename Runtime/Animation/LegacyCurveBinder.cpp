/*
 * Resolves the curves of legacy clips to writable targets and writes float values through them.
 * Curve identities are first gathered in an AnimationCurveIDSet, whose indices then address the
 * array that BindLegacyCurves fills. Each identity is bound by class: materials, transforms and
 * game objects here, other classes through the AnimationBindingCache. WriteLegacyCurveValue later
 * takes such an entry and either hands it to the cache or unpacks the material bind type. Bound
 * entries hold raw pointers, so they are usable only while their targets live.
 */
#include "Runtime/Animation/LegacyCurveBinder.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"

namespace
{
constexpr int kMaterialClassID = 21;
// A packed material bind type holds the kind in bits 0 to 3, the property ID in bits 4 to 27 and
// the component from bit 28. PackMaterialBindType and WriteMaterialValue must agree on this
// layout.
constexpr uint32_t kMaterialKindMask = 0xFu;
constexpr uint32_t kMaterialPropertyBits = 0xFFFFFFu;
constexpr int kMaterialPropertyShift = 4;
constexpr int kMaterialComponentShift = 28;

// Type trees of the GameObject and Transform classes, built once from the first object bound and
// freed by the runtime's cleanup pass.
std::map<int32_t, std::unique_ptr<TypeTree>>* s_TypeTrees = nullptr;
const InitCleanupRegistration s_TypeTreeCache(nullptr, [](void*) {
    delete s_TypeTrees;
    // With the pointer back at null, a later TypeTreeOf call starts a new map instead of using the
    // freed one.
    s_TypeTrees = nullptr;
});

const TypeTree& TypeTreeOf(Object& object)
{
    if (s_TypeTrees == nullptr)
        s_TypeTrees = new std::map<int32_t, std::unique_ptr<TypeTree>>();
    // The lookup inserts an empty entry for a class seen for the first time, which the test below
    // then fills. Trees are shared per class ID, so the offsets found serve every object of that
    // class.
    std::unique_ptr<TypeTree>& tree = (*s_TypeTrees)[object.GetClassID()];
    if (tree == nullptr)
    {
        tree = std::make_unique<TypeTree>();
        BuildTypeTree(object, *tree, kTransferNoOptions);
    }
    return *tree;
}

// The node a dotted path of child names leads to from the root; 0 (the root) when there is none.
size_t FindNodeByDottedPath(const TypeTree& tree, std::string_view path)
{
    size_t node = 0;
    while (!path.empty())
    {
        const size_t dot = path.find('.');
        const std::string_view part = path.substr(0, dot);
        const uint8_t childDepth = tree.GetNode(node).m_Depth + 1;
        size_t found = 0;
        // Nodes are stored parents first, so the children of a node follow it until the depth
        // falls back to its own level. Deeper nodes inside that range are skipped by the exact
        // depth test.
        for (size_t i = node + 1; i < tree.GetNodeCount() && tree.GetNode(i).m_Depth >= childDepth; ++i)
        {
            if (tree.GetNode(i).m_Depth == childDepth && part == tree.GetNameText(i))
            {
                found = i;
                break;
            }
        }
        // Index 0 is the root and can be nobody's child, so it doubles as the mark for a missing
        // name.
        if (found == 0)
            return 0;
        node = found;
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return node;
}

// Float and bool fields only: a float curve never writes through a reference field.
bool BindTypeTreeField(Object& object, const char* attribute, BoundProperty& out)
{
    const TypeTree& tree = TypeTreeOf(object);
    const size_t node = FindNodeByDottedPath(tree, attribute);
    // A failed search gives node 0, which is turned into a negative offset and rejected with the
    // fields that have no offset.
    const int32_t offset = node != 0 ? tree.GetByteOffset(node) : -1;
    if (offset < 0)
        return false;
    out.bindType = AnimatableBindTypeOfNode(tree, size_t(node));
    if (out.bindType == kUnbound)
        return false;
    // This is the absolute address of the field inside this object, not an offset, so the binding
    // is valid for this instance alone.
    out.target = reinterpret_cast<uint64_t>(reinterpret_cast<char*>(&object) + offset);
    out.targetObject = &object;
    return true;
}

int32_t TransformBindType(std::string_view attribute)
{
    if (attribute == "m_LocalPosition")
        return kBindLocalPosition;
    if (attribute == "m_LocalRotation")
        return kBindLocalRotation;
    if (attribute == "m_LocalScale")
        return kBindLocalScale;
    if (attribute == "m_LocalEuler")
        return kBindLocalEuler;
    return kUnbound;
}

uint32_t AnimatedBitsOfBindType(int32_t bindType)
{
    switch (bindType)
    {
    case kBindLocalPosition:
        return kAnimatesPosition;
    case kBindLocalRotation:
    // Quaternion and Euler curves both drive the local rotation and so share one change bit.
    case kBindLocalEuler:
        return kAnimatesRotation;
    case kBindLocalScale:
        return kAnimatesScale;
    default:
        return 0;
    }
}

// Kind and component of a material property suffix; false for a suffix no property has.
bool ParseMaterialSuffix(std::string_view suffix, char lastOfAttribute, int32_t& kind, uint32_t& component)
{
    kind = kBindMaterialVectorComponent;
    switch (suffix.empty() ? '\0' : suffix[0])
    {
    case 'r':
        component = 0;
        // A suffix that starts with r must be that single letter; the other letters are judged by
        // the first character alone.
        return suffix.size() == 1;
    case 'g':
    case 'y':
        component = 1;
        return true;
    case 'b':
    case 'z':
        component = 2;
        return true;
    case 'a':
    case 'w':
        component = 3;
        return true;
    case 'x':
        component = 0;
        return true;
    case 's':
        kind = kBindMaterialScaleOffsetComponent;
        // The axis comes from the attribute's last character, as the suffix itself starts with the
        // word: "scale.x" gives 0 and "scale.y" 1, while "offset.x" gives 2 and "offset.y" 3.
        component = lastOfAttribute == 'x' ? 0 : 1;
        return true;
    case 'o':
        kind = kBindMaterialScaleOffsetComponent;
        component = lastOfAttribute == 'x' ? 2 : 3;
        return true;
    default:
        return false;
    }
}

// The "[n]" material index prefix; a negative or malformed index does not bind.
bool ParseMaterialIndex(std::string_view& text, uint64_t& materialIndex)
{
    materialIndex = 0;
    if (text.empty() || text[0] != '[')
        return true;
    const size_t dot = text.find('.');
    const size_t close = text.find(']');
    // An indexed attribute needs a dot after the bracket. A close position below 2 means there are
    // no digits, as in "[]".
    if (dot == std::string_view::npos || close == std::string_view::npos || close > dot || close < 2)
        return false;
    uint64_t index = 0;
    for (char digit : text.substr(1, close - 1))
    {
        if (digit < '0' || digit > '9')
            return false;
        index = index * 10 + uint64_t(digit - '0');
        // Tested after each digit, so the 64-bit value cannot overflow and the result fits the int
        // that WriteMaterialValue casts it to.
        if (index > 0x7FFFFFFF)
            return false;
    }
    materialIndex = index;
    // Moves the text past the prefix: "[2]._Color.r" gives index 2 and leaves "_Color.r".
    text = text.substr(dot + 1);
    return true;
}

int32_t PackMaterialBindType(int32_t kind, int32_t propertyID, uint32_t component)
{
    // Property 5 with component 2 gives 0x20000050, with the kind in the lowest four bits.
    return int32_t(uint32_t(kind) | ((uint32_t(propertyID) & kMaterialPropertyBits) << kMaterialPropertyShift) |
                   (component << kMaterialComponentShift));
}

// Binds one identity on the transform its path names; false leaves out all zero.
bool BindIdentity(const AnimationCurveID& id, Transform& transform, BoundProperty& out)
{
    GameObject& gameObject = transform.GetGameObject();
    switch (id.classID)
    {
    case kMaterialClassID:
    {
        Object* renderer = gameObject.FindComponentDerivedFrom(Renderer::kClassID);
        // For materials, out.target receives the material index rather than an address.
        if (renderer == nullptr || !ParseMaterialAttribute(id.attribute, out.target, out.bindType))
            return false;
        out.targetObject = renderer;
        return true;
    }
    case kClassIDTransform:
        out.bindType = TransformBindType(id.attribute);
        // Attributes without a transform bind type of their own may still name a plain float or
        // bool field.
        if (out.bindType == kUnbound)
            return BindTypeTreeField(transform, id.attribute, out);
        out.targetObject = &transform;
        return true;
    case kClassIDGameObject:
        // The active flag gets its own bind type and does not go through a field offset like the
        // other attributes.
        if (std::strcmp(id.attribute, "m_IsActive") == 0)
        {
            out.bindType = kBindGameObjectActive;
            out.targetObject = &gameObject;
            return true;
        }
        return BindTypeTreeField(gameObject, id.attribute, out);
    default:
    {
        AnimationBindingCache* cache = AnimationBindingCache::Get();
        if (cache == nullptr)
            return false;
        // Identities without a script pass 0 as the script's InstanceID.
        const InstanceID script = id.script != nullptr ? id.script->GetInstanceID() : 0;
        const GenericBinding binding = cache->CreateGenericBinding(id.path, id.classID, script, id.attribute, false);
        return cache->BindCurve(binding, transform, out) != kUnboundValueType;
    }
    }
}

// Depth first, parents before children: a marked transform is listed and hides its descendants.
// marked is sorted.
void CollectTopmostAnimated(Transform& transform, const dynamic_array<Transform*>& marked, dynamic_array<Transform*>& out)
{
    if (std::binary_search(marked.begin(), marked.end(), &transform))
    {
        out.push_back(&transform);
        // Stopping here keeps the descendants out, even those that are marked themselves.
        return;
    }
    for (int i = 0; i < transform.GetChildCount(); ++i)
        CollectTopmostAnimated(transform.GetChild(i), marked, out);
}

bool WriteMaterialValue(const BoundCurve& curve, float value)
{
    auto* renderer = static_cast<Renderer*>(curve.property.targetObject);
    const uint64_t index = curve.property.target;
    // Checked at every write, since the renderer's materials may have changed after binding. An
    // index past the end or an empty slot means that nothing is written.
    if (renderer == nullptr || index >= uint64_t(renderer->GetMaterialCount()) || renderer->GetMaterialID(int(index)) == 0)
        return false;
    Material* material = renderer->GetMaterialInstance(int(index), 0);
    if (material == nullptr)
        return false;
    // The unsigned copy makes the right shifts fill with zeros.
    const uint32_t packed = uint32_t(curve.property.bindType);
    const int32_t propertyID = int32_t((packed >> kMaterialPropertyShift) & kMaterialPropertyBits);
    const int component = int(packed >> kMaterialComponentShift);
    switch (packed & kMaterialKindMask)
    {
    case kBindMaterialFloat:
        material->SetFloat(propertyID, value);
        return true;
    case kBindMaterialVectorComponent:
        material->SetColorComponent(propertyID, component, value);
        return true;
    case kBindMaterialScaleOffsetComponent:
        material->SetTextureScaleAndOffsetComponent(propertyID, component, value);
        return true;
    default:
        return false;
    }
}
}

uint32_t ElfHash(const char* text)
{
    uint32_t h = 0;
    for (const signed char* c = reinterpret_cast<const signed char*>(text); *c != 0; ++c)
    {
        // Characters are added as signed values, so bytes from 0x80 up lower the sum. Changing
        // this would change the hashes of non-ASCII names. For "ab" the steps are 97, then 97 * 16
        // + 98 = 1650.
        h = (h << 4) + uint32_t(int32_t(*c));
        const uint32_t g = h & 0xF0000000u;
        if (g != 0)
            h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

uint32_t HashCurveIdentity(const char* path, const char* attribute)
{
    // An empty path hashes to 0, so with the attribute "ab" the result is 0 ^ 4 ^ 1650 = 1654.
    // Class and script do not enter the hash; curves that differ only there collide and are told
    // apart by operator==.
    const uint32_t h = ElfHash(path) ^ 4u ^ ElfHash(attribute);
    return h < 2 ? 2 : h;
}

// A non-zero cachedHash is taken as it is. It must equal HashCurveIdentity of the same texts,
// because operator== compares hashes and would otherwise treat equal identities as different.
AnimationCurveID::AnimationCurveID(const char* pathText, int32_t classIDValue, const char* attributeText, const MonoScript* scriptValue,
                                   uint32_t cachedHash)
    : path(pathText), classID(classIDValue), attribute(attributeText), script(scriptValue),
      hash(cachedHash != 0 ? cachedHash : HashCurveIdentity(pathText, attributeText))
{
}

bool AnimationCurveID::operator==(const AnimationCurveID& other) const
{
    // The cheap comparisons come first, so the texts are compared only when hash, class and script
    // already match.
    return hash == other.hash && classID == other.classID && script == other.script && std::strcmp(path, other.path) == 0 &&
           std::strcmp(attribute, other.attribute) == 0;
}

AnimationCurveIDSet::AnimationCurveIDSet() : m_Indices(1024)
{
    AnimationCurveID empty;
    // The map needs its empty key before the first insertion. The default identity serves, as its
    // hash of 0 is one that HashCurveIdentity does not return; the deleted key differs from it by
    // hash 1.
    m_Indices.set_empty_key(empty);
    AnimationCurveID deleted;
    deleted.hash = 1;
    m_Indices.set_deleted_key(deleted);
}

int AnimationCurveIDSet::Add(const AnimationCurveID& id)
{
    // The size before insertion is the next free index, and an identity already present keeps its
    // old one. Adding A, B and A again returns 0, 1 and 0. Nothing is erased, so the indices have
    // no gaps.
    const auto inserted = m_Indices.insert({id, int(m_Indices.size())});
    return inserted.first->second;
}

int AnimationCurveIDSet::Find(const AnimationCurveID& id) const
{
    const auto found = m_Indices.find(id);
    return found != m_Indices.end() ? found->second : -1;
}

bool ParseMaterialAttribute(const char* attribute, uint64_t& materialIndex, int32_t& bindType)
{
    std::string_view text(attribute);
    if (text.empty() || !ParseMaterialIndex(text, materialIndex))
        return false;
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos)
    {
        // Without a dot the whole remaining text is the property name, bound as a float.
        bindType = PackMaterialBindType(kBindMaterialFloat, FastPropertyName::GetOrCreateID(std::string(text).c_str()), 0);
        return true;
    }
    int32_t kind = kUnbound;
    uint32_t component = 0;
    // The first dot separates property and suffix: "_Color.g" becomes property "_Color" with
    // component 1.
    if (!ParseMaterialSuffix(text.substr(dot + 1), text.back(), kind, component))
        return false;
    const std::string property(text.substr(0, dot));
    bindType = PackMaterialBindType(kind, FastPropertyName::GetOrCreateID(property.c_str()), component);
    return true;
}

void BindLegacyCurves(const AnimationCurveIDSet& set, Transform& root, dynamic_array<BoundCurve>& boundCurves,
                      dynamic_array<Transform*>& affectedTransforms, uint32_t& changeMask)
{
    boundCurves.clear();
    // Sized up front because the map is walked in hash order, while each entry must land at its
    // identity's index.
    boundCurves.resize_initialized(set.Size(), BoundCurve());
    affectedTransforms.clear();
    changeMask = 0;
    dynamic_array<Transform*> animated(kMemTempAlloc);
    for (const auto& [id, index] : set.GetMap())
    {
        // An empty path names the root itself.
        Transform* transform = id.path[0] == 0 ? &root : root.FindRelativeTransformWithPath(id.path, false);
        BoundCurve& entry = boundCurves[index];
        if (transform == nullptr || !BindIdentity(id, *transform, entry.property))
        {
            // A failed attempt may already have set some fields, such as the bind type or the
            // material index, so the entry is reset as a whole.
            entry = BoundCurve();
            continue;
        }
        if (id.classID == kClassIDTransform)
        {
            // Transforms bound through a plain field are listed too, although they add no bit to
            // the change mask. Several curves on one transform list it repeatedly, which the
            // search below tolerates.
            animated.push_back(transform);
            changeMask |= AnimatedBitsOfBindType(entry.property.bindType);
        }
        entry.targetInstanceID = entry.property.targetObject->GetInstanceID();
    }
    // CollectTopmostAnimated uses a binary search, which needs this order by address.
    std::sort(animated.begin(), animated.end());
    CollectTopmostAnimated(root, animated, affectedTransforms);
}

bool WriteLegacyCurveValue(const BoundCurve& curve, float value)
{
    // A custom binding goes through the cache whatever its bind type. Otherwise, types from
    // kBindMaterialFloat up are taken as packed material types, and those writes can fail.
    if (uint32_t(curve.property.bindType) < kBindMaterialFloat || curve.property.customBinding != nullptr)
    {
        AnimationBindingCache::SetBoundFloat(curve.property, value);
        return true;
    }
    return WriteMaterialValue(curve, value);
}
