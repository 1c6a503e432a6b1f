/*
 * Connects animation curves to renderers through three binding objects that Register creates and
 * hands to the animation module. Matching packs a curve's attribute name into a 32-bit word,
 * BindTarget turns that word and the component into a BoundProperty, and later reads and writes
 * work from the BoundProperty without the name. Slot curves replace material references, while
 * material curves write to the renderer's property sheet and read from its materials when the
 * sheet has no value. The binding objects hold no per-renderer state; what is shared is the three
 * static pointers, set by Register and reset by Unregister.
 */
#include "Runtime/Meshes/RendererAnimationBindings.h"

#include <cstdlib>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Objects/GenericPropertyBinding.h"
#include "Runtime/Objects/IAnimation.h"
#include "Runtime/Objects/IEnlighten.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace
{
constexpr const char kMaterialSlotPrefix[] = "m_Materials.Array.data[";
constexpr const char kMaterialPropertyPrefix[] = "material.";
constexpr const char kReceiveShadowsProperty[] = "m_ReceiveShadows";
// The highest dynamic lightmap index that is a real realtime-GI lightmap.
constexpr uint16_t kLastDynamicLightmapIndex = 0xfffd;

// Non-null also marks all three bindings as registered; Register tests this pointer alone.
RendererAnimationBinding* s_MaterialSlots = nullptr;
RendererMaterialAnimationBinding* s_MaterialProperties = nullptr;
GenericPropertyBinding* s_NativeProperties = nullptr;

Renderer& BoundRendererOf(const BoundProperty& bound)
{
    // The cast is unchecked. It relies on BindTarget having stored the component and on the
    // bindings being registered under the Renderer class.
    return *static_cast<Renderer*>(bound.targetObject);
}

bool StartsWith(const std::string& text, const char* prefix)
{
    // A text shorter than the prefix simply compares unequal, so no length check is needed first.
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Component index of a letter, and whether it names a colour channel; -1 for other letters.
int ComponentOfLetter(char letter, bool& colorLetter)
{
    // The two tables run in parallel, so a position means the same component in both: 'g' gives 1
    // with colorLetter true, 'z' gives 2 with colorLetter false. When no letter matches,
    // colorLetter keeps the caller's value.
    static constexpr char kVectorLetters[] = "xyzw";
    static constexpr char kColorLetters[] = "rgba";
    for (int i = 0; i < 4; ++i)
    {
        if (letter == kVectorLetters[i] || letter == kColorLetters[i])
        {
            colorLetter = letter == kColorLetters[i];
            return i;
        }
    }
    return -1;
}

int32_t EmissionColorName()
{
    static const int32_t name = FastPropertyName::GetOrCreateID("_EmissionColor");
    return name;
}

// Hands a renderer's animated emission colour to realtime GI, when it shows one.
void TellGIAboutEmission(Renderer& renderer, const ShaderPropertySheet& sheet)
{
    IEnlighten* gi = GetEnlightenRuntimeManager();
    if (gi == nullptr || renderer.GetDynamicLightmapIndex() > kLastDynamicLightmapIndex)
        return;
    // The whole vector is sent, not just the channel that was written, and nothing is sent while
    // the sheet has no emission entry.
    const int32_t index = sheet.FindPropertyInRange(EmissionColorName(), ShaderPropertySheet::kRangeVector);
    if (index >= 0)
        gi->UpdateRendererEmission(renderer, sheet.GetVectorByIndex(index));
}
}

// Material slots.

float RendererAnimationBinding::ReadFloat(const BoundProperty&) const
{
    return 0.0f;
}

void RendererAnimationBinding::WriteFloat(const BoundProperty&, float) const {}

void RendererAnimationBinding::WriteReference(const BoundProperty& bound, InstanceID reference) const
{
    Renderer& renderer = BoundRendererOf(bound);
    // The slot count is checked on each write because it can change after binding; an index past
    // the end is ignored.
    if (bound.target < uint64_t(renderer.GetMaterialCount()))
        renderer.SetMaterial(int(bound.target), reference);
}

InstanceID RendererAnimationBinding::ReadReference(const BoundProperty& bound) const
{
    Renderer& renderer = BoundRendererOf(bound);
    return bound.target < uint64_t(renderer.GetMaterialCount()) ? renderer.GetMaterialID(int(bound.target)) : kInstanceIDNone;
}

bool RendererAnimationBinding::MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const
{
    if (attributeName.find(']') == std::string::npos || !StartsWith(attributeName, kMaterialSlotPrefix))
        return false;
    // The number ends at the first non-digit, so "m_Materials.Array.data[2]" gives 2.
    const long index = std::atol(attributeName.c_str() + std::strlen(kMaterialSlotPrefix));
    if (index == -1 || !isPPtrCurve)
        return false;
    // Other negative indices wrap to large unsigned values: -2 becomes 0xfffffffe, which the range
    // checks in ReadReference and WriteReference turn away.
    binding.attribute = uint32_t(index);
    return true;
}

int32_t RendererAnimationBinding::BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const
{
    bound.target = binding.attribute;
    bound.targetObject = &component;
    return Material::kClassID;
}

std::string RendererAnimationBinding::AttributeFromPropertyPath(Object&, const char*) const
{
    return std::string();
}

std::string RendererAnimationBinding::PropertyPathFromBound(const BoundProperty&) const
{
    return std::string();
}

// Material properties.

float RendererMaterialAnimationBinding::ReadFloat(const BoundProperty& bound) const
{
    const uint32_t attribute = uint32_t(bound.target);
    // The top two bits select the kind: 0 for an xyzw component, 1 for an rgba component, 2 for a
    // plain float. MatchAttribute never sets both bits, so 3 reads as zero.
    const uint32_t kind = attribute >> 30;
    const int32_t name = int32_t(attribute & kPropertyMask);
    const int component = int((attribute >> kComponentShift) & 3);
    if (kind == 3)
        return 0.0f;
    Renderer& renderer = BoundRendererOf(bound);
    // The sheet comes first because it holds the values already animated on this renderer. Vectors
    // and colours share the sheet's vector range.
    if (const ShaderPropertySheet* sheet = renderer.GetRendererData().propertySheet)
    {
        const int32_t index = sheet->FindPropertyInRange(name, kind == 2 ? ShaderPropertySheet::kRangeFloat : ShaderPropertySheet::kRangeVector);
        if (index >= 0)
            return kind == 2 ? sheet->GetFloatByIndex(index) : sheet->GetVectorByIndex(index)[component];
    }
    // Without a sheet value, the first slot whose material has the property answers; empty slots
    // and materials lacking it are passed over.
    for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
    {
        Material* material = PPtr<Material>(renderer.GetMaterialID(slot)).Get();
        if (material == nullptr || !material->HasProperty(name))
            continue;
        if (kind == 2)
            return material->GetFloat(name);
        const ColorRGBAf color = material->GetColor(name);
        const float channels[4] = {color.r, color.g, color.b, color.a};
        return channels[component];
    }
    return 0.0f;
}

void RendererMaterialAnimationBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    const uint32_t attribute = uint32_t(bound.target);
    const uint32_t kind = attribute >> 30;
    // Only 28 bits of the property id survive binding, which is why the emission check below masks
    // its own id before comparing.
    const int32_t name = int32_t(attribute & kPropertyMask);
    const int component = int((attribute >> kComponentShift) & 3);
    Renderer& renderer = BoundRendererOf(bound);
    // The sheet is fetched anew for each write, since a render node may hold the current one and
    // the write must then go to a copy.
    ShaderPropertySheet& sheet = renderer.GetPropertySheetForWrite();
    if (kind == 0 || kind == 1)
        sheet.SetVectorComponent(name, component, Vector4f(0, 0, 0, 0), 0, value);
    else if (kind == 2)
        sheet.SetFloat(name, value);
    // The hash has to follow the write, or it would describe the previous contents.
    sheet.ComputeHash();
    // A colour curve updates GI once, after its blue channel.
    if (kind != 2 && component == 2 && name == (EmissionColorName() & int32_t(kPropertyMask)))
        TellGIAboutEmission(renderer, sheet);
}

void RendererMaterialAnimationBinding::WriteReference(const BoundProperty&, InstanceID) const {}

InstanceID RendererMaterialAnimationBinding::ReadReference(const BoundProperty&) const
{
    return kInstanceIDNone;
}

bool RendererMaterialAnimationBinding::MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const
{
    if (isPPtrCurve || !StartsWith(attributeName, kMaterialPropertyPrefix))
        return false;
    const std::string name = attributeName.substr(std::strlen(kMaterialPropertyPrefix));
    const size_t dot = name.find('.');
    if (dot == std::string::npos)
    {
        // Called for its side effect: the name gets an id now, so that BindTarget can find it
        // later from the hash alone.
        FastPropertyName::GetOrCreateID(name.c_str());
        binding.attribute = kPlainFloatBit | FastPropertyName::HashOfName(name.c_str());
        return true;
    }
    // Exactly one character may follow the first dot. "_Color.r" has its dot at 6 and a size of 8,
    // so it passes; "_Color.rg" has a size of 9 and is refused.
    if (name.size() != dot + 2)
        return false;
    bool colorLetter = false;
    const int component = ComponentOfLetter(name[dot + 1], colorLetter);
    if (component < 0)
        return false;
    const std::string property = name.substr(0, dot);
    FastPropertyName::GetOrCreateID(property.c_str());
    // For "_Color.g" the component is 1 and the colour bit is set, so 0x50000000 is combined with
    // the hash; ReadFloat gets back kind 1 and component 1. This relies on the hash staying within
    // bits 0-27.
    binding.attribute = FastPropertyName::HashOfName(property.c_str()) | (uint32_t(component) << kComponentShift) |
                        (colorLetter ? kColorLetterBit : 0);
    return true;
}

int32_t RendererMaterialAnimationBinding::BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const
{
    int32_t id = -1;
    FastPropertyName::FindByNameHash(id, binding.attribute & kPropertyMask);
    // The component and kind bits are kept while the hash gives way to the property id, so reads
    // and writes need no hash lookup. An id still at -1 would be stored as 0x0fffffff.
    bound.target = (binding.attribute & ~kPropertyMask) | (uint32_t(id) & kPropertyMask);
    bound.targetObject = &component;
    return kFloatValueType;
}

std::string RendererMaterialAnimationBinding::AttributeFromPropertyPath(Object&, const char*) const
{
    return std::string();
}

std::string RendererMaterialAnimationBinding::PropertyPathFromBound(const BoundProperty&) const
{
    return std::string();
}

// Native properties.

namespace
{
float ReceiveShadowsOf(Object& renderer)
{
    return (static_cast<Renderer&>(renderer).GetFlags().Get() & RendererFlags::kReceiveShadows) != 0 ? 1.0f : 0.0f;
}

void SetReceiveShadows(Object& renderer, float value)
{
    // Any non-zero value switches shadows on, so a curve passing through 0.5 already counts as
    // true.
    static_cast<Renderer&>(renderer).SetReceiveShadows(value != 0.0f);
}
}

namespace RendererAnimationBindings
{
void Register()
{
    IAnimation* animation = GetKinemoAnimationModule();
    // Without an animation module nothing is allocated, and a repeated call leaves the existing
    // bindings in place.
    if (animation == nullptr || s_MaterialSlots != nullptr)
        return;
    s_MaterialSlots = QUORL_NEW(RendererAnimationBinding, kMemAnimation);
    s_MaterialProperties = QUORL_NEW(RendererMaterialAnimationBinding, kMemAnimation);
    s_NativeProperties = QUORL_NEW(GenericPropertyBinding, kMemAnimation);
    // The table is filled before the module receives it.
    RegisterNativeProperties(*s_NativeProperties);
    animation->RegisterPropertyBinding(Renderer::kClassID, kRendererMaterialReferenceBinding, s_MaterialSlots);
    animation->RegisterPropertyBinding(Renderer::kClassID, kRendererMaterialPropertyBinding, s_MaterialProperties);
    animation->RegisterPropertyBinding(Renderer::kClassID, kGenericPropertyBinding, s_NativeProperties);
}

void RegisterNativeProperties(GenericPropertyBinding& table)
{
    table.Register(kReceiveShadowsProperty, kBoolValueType, ReceiveShadowsOf, SetReceiveShadows);
}

void Unregister()
{
    QUORL_DELETE(s_MaterialSlots, kMemAnimation);
    QUORL_DELETE(s_MaterialProperties, kMemAnimation);
    QUORL_DELETE(s_NativeProperties, kMemAnimation);
    // Resetting the pointers lets a later Register build new bindings instead of returning early.
    s_MaterialSlots = nullptr;
    s_MaterialProperties = nullptr;
    s_NativeProperties = nullptr;
}
}
