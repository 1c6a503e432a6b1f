/*
 * Links a batch of materials with one linker and gives those that succeed a shared engine handle.
 * PackSubstances prepares the materials one at a time, pushing assemblies and reformatting
 * outputs; LinkAndAttach then selects outputs, obtains the linked bytes, creates the handle and
 * attaches it. Identifiers change on the way: the package's own become linked ones when the linker
 * renumbers them, and reformatting replaces those of outputs. The callback finds its material
 * through gPackingMaterial, and packages remember what the current linker was given, so both are
 * reset before another batch.
 */
#include "Runtime/Graphics/Substance/SubstancePacking.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Substance/SubstanceLinkedData.h"
#include "Runtime/Graphics/Substance/SubstancePackageData.h"

using namespace ProceduralKit;

namespace
{
constexpr int32_t kFormatARGB32 = 5;
constexpr int32_t kUsageNormalMap = 4;
constexpr int32_t kUsageNormalMapDxt5 = 3;

// Packing runs one call at a time on the worker; the linker's renumbering callback acts on the
// material being pushed.
ProceduralMaterialData* gPackingMaterial = nullptr;

void ReportPackingError(const char* message, const ProceduralMaterialData& material)
{
    ErrorStringObject(message, material.owner);
}

void BreakPackedMaterial(ProceduralMaterialData& material)
{
    material.m_Flags |= kProceduralBroken;
}

// Linker context and handle of one packing call, released on every path.
struct SubstanceLinkerSession
{
    LinkerContext* context = nullptr;
    LinkerHandle* handle = nullptr;

    // Stops at the first failing step and leaves what was made to the destructor. The callback is
    // registered before the handle exists, so renumbering by the first push is already reported.
    bool Open()
    {
        return substanceLinkerContextInit(&context, kLinkerApiVersion, kLinkerTargetCode) == kStatusOk &&
               substanceLinkerContextSetCallback(context, kLinkerCallbackUidRenumbered, OnLinkerUIDRenumbered) == kStatusOk &&
               substanceLinkerHandleInit(&handle, context) == kStatusOk;
    }
    ~SubstanceLinkerSession()
    {
        // The handle was created from the context, so it goes first; either may still be null
        // after a failed Open.
        if (handle != nullptr)
            substanceLinkerHandleRelease(handle);
        if (context != nullptr)
            substanceLinkerContextRelease(context);
    }
};

// Data without input identifiers learns them from a throw-away link of its own package.
bool ResolveInputIdentifiers(ProceduralMaterialData& material, EngineContext* engineContext)
{
    SubstanceLinkerSession session;
    const std::vector<uint8_t>& assembly = material.GetPackageData()->GetAssembly();
    const uint8_t* data = nullptr;
    size_t count = 0;
    if (!session.Open() || substanceLinkerHandlePushAssemblyMemory(session.handle, assembly.data(), assembly.size()) != kStatusOk ||
        substanceLinkerHandleLink(session.handle, &data, &count) != kStatusOk)
        return false;
    // Rounding up to whole 64-bit words gives the bytes 8-byte alignment: 20 bytes take 3 words,
    // and count still passes the exact length.
    std::vector<uint64_t> aligned((count + 7) / 8);
    std::copy(data, data + count, reinterpret_cast<uint8_t*>(aligned.data()));
    EngineHandle* handle = nullptr;
    // A linker failure is what makes this function fail. Here the inputs keep the identifiers they
    // had and packing goes on.
    if (substanceHandleInit(&handle, engineContext, aligned.data(), count, nullptr) != kStatusOk)
        return true;
    for (SubstanceInput& input : material.m_Inputs)
    {
        InputDesc desc;
        if (substanceHandleGetInputDesc(handle, input.internalIndex, &desc) == kStatusOk)
            input.internalIdentifier = desc.uid;
    }
    substanceHandleRelease(handle);
    return true;
}

bool PushMaterialAssembly(LinkerHandle* linker, ProceduralMaterialData& material)
{
    SubstancePackageData& package = *material.GetPackageData();
    // One push serves several prototypes of a package, but a second material of the same prototype
    // needs its own copy. With A, B and A from one package, the first A pushes, B reuses that push
    // and the second A pushes again.
    const bool samePrototypeAgain = package.pushedNames.count(material.m_PrototypeName) != 0;
    if (!package.pushed || samePrototypeAgain)
    {
        const std::vector<uint8_t>& assembly = package.GetAssembly();
        if (substanceLinkerHandlePushAssemblyMemory(linker, assembly.data(), assembly.size()) != kStatusOk)
            return false;
        package.pushed = true;
    }
    package.pushedNames.insert(material.m_PrototypeName);
    return true;
}

// Runs after the push, because linkedUid may have been renumbered by it. All four scalars are cut
// to integers, whatever number of components the input has.
void FixLinkTimeInputs(LinkerHandle* linker, const ProceduralMaterialData& material)
{
    if ((material.m_Flags & kProceduralFixedAtLink) == 0)
        return;
    for (const SubstanceInput& input : material.m_Inputs)
    {
        if (!input.IsLinkTimeFixable())
            continue;
        int32_t value[4];
        for (int i = 0; i < 4; ++i)
            value[i] = static_cast<int32_t>(input.value.scalar[i]);
        if (substanceLinkerHandleFixInput(linker, input.linkedUid, value) != kStatusOk)
            return;
    }
}

bool LinkOneMaterial(LinkerHandle* linker, ProceduralMaterialData& material, EngineContext* engineContext)
{
    gPackingMaterial = &material;
    // Linked identifiers start as the package's own, and the callback overwrites those the linker
    // renumbers during the push. Setting them after the push would undo that.
    for (SubstanceTextureDesc& output : material.outputs)
        output.SetLinkedUid(output.PackageUid());
    // A zero identifier on the first input stands for the whole list. It has to be resolved before
    // the loop below copies identifiers into linkedUid.
    if (!material.m_Inputs.empty() && material.m_Inputs[0].internalIdentifier == 0 && !ResolveInputIdentifiers(material, engineContext))
    {
        ReportPackingError("Failed to initialize substance linker", material);
        return false;
    }
    for (SubstanceInput& input : material.m_Inputs)
        input.linkedUid = input.internalIdentifier;
    for (SubstanceTextureDesc& output : material.outputs)
        output.SetLinkedAlphaSourceUid(output.PackageAlphaSourceUid());
    if (!PushMaterialAssembly(linker, material))
    {
        ReportPackingError("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", material);
        return false;
    }
    const int status = ShuffleOutputs(linker, material.outputs, material.m_Inputs);
    if (status != 0)
    {
        ReportPackingError(("Failed to pack substance (ShuffleOutputs, " + std::to_string(status) + ")").c_str(), material);
        return false;
    }
    FixLinkTimeInputs(linker, material);
    return true;
}

// Selects, from last to first, every linked material's outputs; drops materials that fail.
bool SelectLinkedOutputs(LinkerHandle* linker, std::vector<ProceduralMaterialData*>& linked)
{
    if (substanceLinkerHandleSelectOutputs(linker, kSelectClear, 0) != kStatusOk)
    {
        ErrorString("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        MarkSubstancesFailed(linked);
        linked.clear();
        return false;
    }
    // Going backwards keeps the erase harmless: if entry 1 of 3 fails, entry 2 moves down to 1 but
    // has been handled, and the loop goes on with 0.
    for (size_t index = linked.size(); index-- > 0;)
        for (const SubstanceTextureDesc& output : linked[index]->outputs)
        {
            const int status = substanceLinkerHandleSelectOutputs(linker, kSelectOne, output.preReformatUid);
            if (status == kStatusOk)
                continue;
            ReportPackingError(("Failed to pack substance (Substance_Linker_Select_Select, " + std::to_string(status) + ")").c_str(), *linked[index]);
            BreakPackedMaterial(*linked[index]);
            linked.erase(linked.begin() + static_cast<std::ptrdiff_t>(index));
            // After the erase this index may name another material or none, so the output loop
            // must end at once.
            break;
        }
    return true;
}

SubstanceLinkedData* CopyLinkedData(const uint8_t* bytes, size_t count, const std::vector<ProceduralMaterialData*>& linked)
{
    SubstanceLinkedData* record = SubstanceLinkedData::CreateCopy(bytes, count);
    if (record == nullptr)
    {
        ErrorString("Could not allocate memory for Substance linked data");
        MarkSubstancesFailed(linked);
    }
    return record;
}

// The linked bytes: a single material keeping its linked data takes or fills its package's copy.
SubstanceLinkedData* ObtainLinkedData(LinkerHandle* linker, const std::vector<ProceduralMaterialData*>& linked)
{
    ProceduralMaterialData& first = *linked.front();
    // A saved copy is looked up by one prototype name, so it can stand for a batch of one material
    // and not for several linked together.
    const bool keepsInPackage = linked.size() == 1 && (first.m_Flags & kProceduralKeepLinkedData) != 0;
    SubstancePackageData& package = *first.GetPackageData();
    if (keepsInPackage && HasLinkedData(package, first.m_PrototypeName))
    {
        const SubstancePackageData::SavedLinkedData* saved = GetLinkedData(package, first.m_PrototypeName);
        return SubstanceLinkedData::CreatePackageOwned(saved->bytes.get(), saved->count);
    }
    const uint8_t* bytes = nullptr;
    size_t count = 0;
    if (substanceLinkerHandleLink(linker, &bytes, &count) != kStatusOk)
    {
        ReportPackingError("Failed to pack substances (substanceLinkerHandleLink)", first);
        MarkSubstancesFailed(linked);
        return nullptr;
    }
    if (!keepsInPackage)
        return CopyLinkedData(bytes, count, linked);
    if (SaveLinkedData(package, first.m_PrototypeName, bytes, count))
    {
        const SubstancePackageData::SavedLinkedData* saved = GetLinkedData(package, first.m_PrototypeName);
        return SubstanceLinkedData::CreatePackageOwned(saved->bytes.get(), saved->count);
    }
    // A failed save costs the reuse, not the material: the record takes a private copy instead.
    WarningString(("Failed to save SBSBIN data for material " + first.m_PrototypeName).c_str());
    return CopyLinkedData(bytes, count, linked);
}

// Finds each input's position in the linked data by walking the descriptors until the kit refuses
// an index. An unmatched input keeps 0xFFFFFFFF, which is accepted just for inputs fixed at link
// time.
bool FindInputIndices(ProceduralMaterialData& material, EngineHandle* handle)
{
    bool complete = true;
    for (SubstanceInput& input : material.m_Inputs)
    {
        input.internalIndex = static_cast<uint32_t>(-1);
        InputDesc desc;
        for (uint32_t index = 0; substanceHandleGetInputDesc(handle, index, &desc) == kStatusOk; ++index)
            if (desc.uid == input.linkedUid)
            {
                input.internalIndex = index;
                break;
            }
        const bool fixed = (material.m_Flags & kProceduralFixedAtLink) != 0 && input.IsLinkTimeFixable();
        if (input.internalIndex == static_cast<uint32_t>(-1) && !fixed)
            complete = false;
    }
    return complete;
}

void AttachLinkedData(SubstanceLinkedData& record, const std::vector<ProceduralMaterialData*>& linked)
{
    for (ProceduralMaterialData* material : linked)
    {
        if (!FindInputIndices(*material, record.engineHandle))
        {
            ReportPackingError("Failed to pack substances (SubstanceInputDesc)", *material);
            BreakPackedMaterial(*material);
            continue;
        }
        // Balanced by RemoveUser when the system applies the material's results; the flag records
        // that this is still owed.
        record.AddUser();
        material->m_Flags |= kProceduralLinkedUser;
        material->SetLinkedData(&record);
    }
}

// The packing state describes one linker handle. Left set, it would make the next batch skip
// pushing an assembly its new linker has not seen.
void ResetPackages(const std::vector<ProceduralMaterialData*>& materials)
{
    for (ProceduralMaterialData* material : materials)
        if (material->GetPackageData() != nullptr)
            material->GetPackageData()->ResetPacking();
}

void LinkAndAttach(LinkerHandle* linker, std::vector<ProceduralMaterialData*>& linked, EngineContext* engineContext,
                   const std::vector<ProceduralMaterialData*>& materials)
{
    // The list is tested twice because selection can succeed and still have dropped each material
    // in it.
    if (linked.empty() || !SelectLinkedOutputs(linker, linked) || linked.empty())
        return;
    SubstanceLinkedData* record = ObtainLinkedData(linker, linked);
    ResetPackages(materials);
    if (record == nullptr)
        return;
    // The record starts with no references. This one holds it through the setup, and the Release
    // below deletes it if nothing else has taken one.
    record->AddRef();
    if (substanceHandleInit(&record->engineHandle, engineContext, record->GetBytes(), record->GetByteCount(), nullptr) != kStatusOk)
    {
        record->engineHandle = nullptr;
        ReportPackingError("Failed to pack substances (substanceHandleInit)", *linked.front());
    }
    else
    {
        AttachLinkedData(*record, linked);
    }
    record->Release();
}
}

uint32_t SubstancePixelFormatFor(int32_t textureFormat)
{
    switch (textureFormat)
    {
    case 10: return 1;
    case 12: return 17;
    case 32:
    case 33: return 7;
    case 34: return 11;
    default: return kPixelFormatRGBA8;
    }
}

void MarkSubstancesFailed(const std::vector<ProceduralMaterialData*>& materials)
{
    for (ProceduralMaterialData* material : materials)
        BreakPackedMaterial(*material);
}

// Compares with package identifiers, which stay fixed, rather than linked ones, which this
// function rewrites. The output loop runs to its end because one identifier can be an output and
// also the alpha source of others.
void OnLinkerUIDRenumbered(uint32_t kind, uint32_t oldUid, uint32_t newUid)
{
    if (gPackingMaterial == nullptr)
        return;
    if (kind == kRenumberedOutput)
    {
        for (SubstanceTextureDesc& output : gPackingMaterial->outputs)
        {
            if (output.PackageUid() == oldUid)
                output.SetLinkedUid(newUid);
            if (output.PackageAlphaSourceUid() == oldUid)
                output.SetLinkedAlphaSourceUid(newUid);
        }
        return;
    }
    for (SubstanceInput& input : gPackingMaterial->m_Inputs)
        if (input.internalIdentifier == oldUid)
        {
            input.linkedUid = newUid;
            return;
        }
}

namespace
{
ChannelMap BuildChannelMap(const SubstanceTextureDesc& output)
{
    ChannelMap map{};
    const uint32_t self = output.LinkedUid();
    ChannelEntry rgba[4];
    for (int channel = 0; channel < 4; ++channel)
        rgba[channel] = {self, channel, 0.0f, 1.0f};
    if (output.usageMode == kUsageNormalMap)
    {
        // Swapped levels invert the channel, so green 0.2 comes out as 0.8.
        rgba[1] = {self, 1, 1.0f, 0.0f};
        map.levelsUsed = 1;
    }
    else if (output.usageMode == kUsageNormalMapDxt5)
    {
        // Inverted green fills the three colour channels and red goes to alpha.
        rgba[0] = rgba[1] = rgba[2] = {self, 1, 1.0f, 0.0f};
        rgba[3] = {self, 0, 0.0f, 1.0f};
        map.levelsUsed = 1;
    }
    else
    {
        // An alpha source counts once it also has a linked identifier; otherwise the output itself
        // is read. The grayscale setting takes alpha from channel 0 instead of channel 3.
        const bool alphaFromSource = output.AlphaSource != 0 && output.LinkedAlphaSourceUid() != 0;
        rgba[3].sourceUid = alphaFromSource ? output.LinkedAlphaSourceUid() : self;
        rgba[3].sourceChannel = output.AlphaSourceIsGrayscale ? 0 : 3;
        if (output.m_AlphaSourceIsInverted)
        {
            map.levelsUsed = 1;
            rgba[3].levelMin = 1.0f;
            rgba[3].levelMax = 0.0f;
        }
    }
    // ARGB32 stores alpha first.
    const int order[4] = {3, 0, 1, 2};
    // For ARGB32, entry 0 takes rgba[3] and entry 1 takes rgba[0]; other formats keep the order.
    for (int channel = 0; channel < 4; ++channel)
        map.entries[channel] = output.textureFormat == kFormatARGB32 ? rgba[order[channel]] : rgba[channel];
    return map;
}

// An input that changes the alpha source also changes the outputs that take alpha from it.
void AlterInputsForAlphaSource(const SubstanceTextureDesc& output, std::vector<SubstanceInput>& inputs)
{
    if (output.AlphaSource == 0)
        return;
    // If output 30 takes alpha from 20, an input that alters 20 gets 30 added. The sets hold
    // package identifiers and ignore duplicates, so packing the same data again adds nothing.
    for (SubstanceInput& input : inputs)
        if (input.alteredTexturesUID.count(output.PackageAlphaSourceUid()) != 0)
            input.alteredTexturesUID.insert(output.PackageUid());
}
}

// Returns 0 or the kit's first error, with the outputs before the failing one already changed.
int ShuffleOutputs(LinkerHandle* linker, std::vector<SubstanceTextureDesc>& outputs, std::vector<SubstanceInput>& inputs)
{
    for (SubstanceTextureDesc& output : outputs)
    {
        // Kept because LinkedUid is about to be replaced, while SelectLinkedOutputs uses the
        // identifier from before.
        output.preReformatUid = output.LinkedUid();
        const ChannelMap map = BuildChannelMap(output);
        uint32_t newUid = 0;
        const int status = substanceLinkerHandleCreateReformattedOutput(linker, &newUid, SubstancePixelFormatFor(output.textureFormat),
                                                                        static_cast<uint32_t>(output.m_Mipmaps), 2, &map);
        if (status != kStatusOk)
            return status;
        output.SetLinkedUid(newUid);
        AlterInputsForAlphaSource(output, inputs);
    }
    return 0;
}

void PackSubstances(const std::vector<ProceduralMaterialData*>& materials, EngineContext* engineContext)
{
    if (materials.empty())
        return;
    std::vector<ProceduralMaterialData*> linked;
    {
        SubstanceLinkerSession session;
        if (!session.Open())
        {
            ErrorString("Failed to initialize substance linker");
            MarkSubstancesFailed(materials);
            return;
        }
        for (ProceduralMaterialData* material : materials)
        {
            if (material->IsBroken() || material->m_LoadingBehavior == kSubstanceBakeAndDiscard || material->GetPackageData() == nullptr)
                continue;
            if (LinkOneMaterial(session.handle, *material, engineContext))
                linked.push_back(material);
            else
                BreakPackedMaterial(*material);
        }
        // No single material is being pushed any more, so a later renumbering must not write into
        // the last one.
        gPackingMaterial = nullptr;
        LinkAndAttach(session.handle, linked, engineContext, materials);
    }
    // Repeated here for the paths on which LinkAndAttach returns before its own reset.
    ResetPackages(materials);
}
