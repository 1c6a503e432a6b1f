/*
 * Lets animation curves drive the blend shape weights of skinned mesh renderers. An attribute name
 * is reduced to a hash, the hash is matched against the mesh's channels to give an index, and
 * reads and writes then go straight to that index. Two further methods convert between that form
 * and serialised property paths. One shared instance, created and destroyed here, serves the
 * animation module.
 */
#include "Runtime/Meshes/BlendshapePropertyBinding.h"

#include <cctype>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Hash/Crc32.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/IAnimation.h"
#include "Runtime/Objects/ModuleInterfaces.h"

namespace
{
constexpr const char kAttributePrefix[] = "blendShape.";
constexpr const char kPropertyPathPrefix[] = "m_BlendShapeWeights.Array.data[";

BlendshapePropertyBinding* s_Binding = nullptr;

// The cast is unchecked: it relies on BindTarget, which stores the object only after testing its
// class.
SkinnedMeshRenderer& RendererOf(const BoundProperty& bound)
{
    return *static_cast<SkinnedMeshRenderer*>(bound.targetObject);
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
}

void BlendshapePropertyBinding::Register()
{
    IAnimation* animation = GetKinemoAnimationModule();
    // Does nothing without an animation module, and a second call keeps the existing instance.
    if (animation == nullptr || s_Binding != nullptr)
        return;
    s_Binding = QUORL_NEW(BlendshapePropertyBinding, kMemAnimation);
    animation->RegisterPropertyBinding(SkinnedMeshRenderer::kClassID, kBlendshapeBinding, s_Binding);
}

// The animation module was given this pointer, so it must make no more calls through it
// afterwards. Clearing it lets Register create a new one.
void BlendshapePropertyBinding::Unregister()
{
    QUORL_DELETE(s_Binding, kMemAnimation);
    s_Binding = nullptr;
}

float BlendshapePropertyBinding::ReadFloat(const BoundProperty& bound) const
{
    return RendererOf(bound).GetBlendShapeWeight(int(bound.target));
}

void BlendshapePropertyBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    RendererOf(bound).SetBlendShapeWeight(int(bound.target), value);
}

// Weights are floats, so the reference half of the interface has nothing to store and reads as
// none.
void BlendshapePropertyBinding::WriteReference(const BoundProperty&, InstanceID) const {}

InstanceID BlendshapePropertyBinding::ReadReference(const BoundProperty&) const
{
    return kInstanceIDNone;
}

bool BlendshapePropertyBinding::MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const
{
    if (isPPtrCurve || !StartsWith(attributeName.c_str(), kAttributePrefix))
        return false;
    const size_t prefix = std::strlen(kAttributePrefix);
    // Only the part after the prefix is hashed: for "blendShape.Smile" that is "Smile", the form
    // in which channel hashes are compared in BindTarget.
    binding.attribute = CrcFinalize(CrcUpdate(CrcInit(), attributeName.data() + prefix, attributeName.size() - prefix));
    return true;
}

// The bound property is written only on success. It keeps a channel index, valid for the mesh the
// renderer has now, so another mesh calls for a new binding. If two channels share a hash, the
// first wins.
int32_t BlendshapePropertyBinding::BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const
{
    if (!component.IsDerivedFromClass(SkinnedMeshRenderer::kClassID))
        return kUnboundValueType;
    Mesh* mesh = static_cast<SkinnedMeshRenderer&>(component).GetMesh();
    if (mesh == nullptr)
        return kUnboundValueType;
    const dynamic_array<MeshBlendShapeChannel>& channels = mesh->GetBlendShapes().channels;
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].nameHash == binding.attribute)
        {
            bound.target = i;
            bound.targetObject = &component;
            return kFloatValueType;
        }
    return kUnboundValueType;
}

// For "m_BlendShapeWeights.Array.data[3]" the result is "blendShape." and the name of channel 3. A
// path of another form, a component of another class, a missing mesh or an index out of range
// gives an empty string.
std::string BlendshapePropertyBinding::AttributeFromPropertyPath(Object& component, const char* propertyPath) const
{
    if (!StartsWith(propertyPath, kPropertyPathPrefix) || !component.IsDerivedFromClass(SkinnedMeshRenderer::kClassID))
        return std::string();
    const char* digits = propertyPath + std::strlen(kPropertyPathPrefix);
    const bool negative = *digits == '-';
    int64_t index = 0;
    // Reading stops once the index exceeds INT32_MAX, so a long row of digits cannot overflow the
    // 64-bit value and fails the range test below.
    for (const char* at = negative ? digits + 1 : digits; std::isdigit(static_cast<unsigned char>(*at)) && index <= INT32_MAX; ++at)
        index = index * 10 + (*at - '0');
    Mesh* mesh = static_cast<SkinnedMeshRenderer&>(component).GetMesh();
    if (negative || mesh == nullptr || index >= int64_t(mesh->GetBlendShapes().channels.size()))
        return std::string();
    return std::string(kAttributePrefix) + mesh->GetBlendShapes().channels[size_t(index)].name.c_str();
}

// Needs only the index, not the mesh: target 3 gives "m_BlendShapeWeights.Array.data[3]", which
// AttributeFromPropertyPath can read back.
std::string BlendshapePropertyBinding::PropertyPathFromBound(const BoundProperty& bound) const
{
    return std::string(kPropertyPathPrefix) + std::to_string(bound.target) + "]";
}
