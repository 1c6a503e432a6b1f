/*
 * Keeps a material's generated textures in step with its package and inputs. Loading binds the
 * package, input images and output descriptions into m_Data, then queues the material with the
 * SubstanceSystem unless its loading behaviour or a broken state rules that out. Later requests go
 * through RequestGeneration, which first gives a clone textures of its own. Finished work returns
 * as a whole record through ApplyProcessedData. The linked data and package data are counted
 * references, and ReleaseSubstanceData drops both after telling the system to forget this
 * material's handle.
 */
#include "Runtime/Graphics/Substance/ProceduralMaterial.h"

#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Graphics/Substance/SubstanceArchive.h"
#include "Runtime/Graphics/Substance/SubstanceLinkedData.h"
#include "Runtime/Graphics/Substance/SubstanceSystem.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SharedMaterialData.h"

QUORL_IMPLEMENT_OBJECT_CLASS(ProceduralMaterial)

namespace
{
constexpr int kProceduralMaterialCreatedAtRunTime = 4;

bool LoadsWithoutGenerationRequest(int32_t behavior)
{
    return behavior == kSubstanceNoGenerationAtLoad || behavior == kSubstanceBakedKeepSource ||
           behavior == kSubstanceBakeAndDiscard || behavior == kSubstanceNoGenerationAtLoadCached;
}
}

ProceduralMaterial::ProceduralMaterial(MemoryLabel label) : Material(label)
{
}

ProceduralMaterial::~ProceduralMaterial() = default;

ProceduralMaterial* ProceduralMaterial::Produce()
{
    auto* material = static_cast<ProceduralMaterial*>(Object::Produce(kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    material->Reset();
    material->OnPostLoad(kProceduralMaterialCreatedAtRunTime);
    return material;
}

ProceduralMaterial* ProceduralMaterial::Clone() const
{
    // Produce runs OnPostLoad on a material that has no textures yet, which marks it broken. The
    // flags copied from the source below replace that mark, so the clone stays broken only if the
    // source is, or if the binding at the end fails.
    ProceduralMaterial* copy = Produce();
    copy->m_SubstancePackage = m_SubstancePackage;
    copy->m_Width = m_Width;
    copy->m_Height = m_Height;
    copy->m_GenerateMipmaps = m_GenerateMipmaps;
    // The clone lists the source's own textures for now; RebuildTextures replaces them with copies
    // at the first generation request.
    copy->m_Textures = m_Textures;
    copy->m_AnimationUpdateRate = m_AnimationUpdateRate;
    ProceduralMaterialData& data = copy->m_Data;
    data.m_PrototypeName = m_Data.m_PrototypeName;
    data.m_Inputs = m_Data.m_Inputs;
    data.m_LoadingBehavior = m_Data.m_LoadingBehavior;
    data.m_Hash = m_Data.m_Hash;
    // The copy links on its own, with every input variable, and makes its own textures.
    data.m_Flags = (m_Data.m_Flags & ~(kProceduralNeedsOwnTextures | kProceduralFixedAtLink | kProceduralKeepLinkedData)) |
                   kProceduralNeedsOwnTextures | kProceduralKeepLinkedData;
    data.SetPackageData(m_Data.GetPackageData());
    // Binding takes the package data from the archive again, and without an archive it clears the
    // data and may mark the copy broken. A copy of a frozen material skips this and keeps the
    // reference taken just above.
    if ((m_Data.m_Flags & kProceduralFrozen) == 0)
        copy->BindTexturesAndPackage();
    return copy;
}

void ProceduralMaterial::OnPostLoad(int mode)
{
    Material::OnPostLoad(mode);
    m_Data.owner = GetInstanceID();
    BindTexturesAndPackage();
    // Works on the outputs that BindTexturesAndPackage has just filled, so it has to come after
    // it.
    ResolveAlphaSourceUIDs();
    SubstanceSystem* system = GetSubstanceSystem();
    if (!LoadsWithoutGenerationRequest(m_Data.m_LoadingBehavior) && !IsBroken())
    {
        // Set rather than raised, and done even when there is no substance system to queue with.
        m_PendingGenerations = 1;
        if (system != nullptr)
            system->QueueSubstance(*this, false);
    }
    if (system != nullptr)
        system->AddAnimatedMaterial(*this);
}

void ProceduralMaterial::CleanupBeforeDelete()
{
    Material::CleanupBeforeDelete();
    ReleaseSubstanceData();
    SubstanceSystem* system = GetSubstanceSystem();
    if (system != nullptr && (m_Data.m_Flags & kProceduralAnimated) != 0)
        system->RemoveAnimatedMaterial(GetInstanceID());
}

void ProceduralMaterial::RepointTextureProperties(GpuTextureId sourceTextureId, Texture& texture)
{
    if (!ArePropertiesBuilt())
        BuildProperties();
    // Has to come before GetSharedData, so that the pointer taken next is to the data this
    // material will go on using.
    MakeSharedDataUnique();
    const SharedMaterialData* shared = GetSharedData();
    if (shared == nullptr)
        return;
    // Collected first: setting a texture may rebuild the sheet being walked.
    const ShaderPropertySheet& sheet = shared->properties;
    std::vector<int32_t> names;
    for (int32_t index = sheet.GetRangeBegin(ShaderPropertySheet::kRangeTexture);
         index < sheet.GetRangeEnd(ShaderPropertySheet::kRangeTexture); ++index)
    {
        // Slots are matched by GPU texture id and not by property name, so several properties that
        // show the same texture are all repointed.
        const TexturePropertySlot* slot = sheet.GetTextureSlot(sheet.GetNameAt(index));
        if (slot != nullptr && slot->textureId == sourceTextureId)
            names.push_back(sheet.GetNameAt(index));
    }
    for (int32_t name : names)
        SetTexture(name, &texture);
}

void ProceduralMaterial::TakePackageData()
{
    SubstanceArchive* archive = m_SubstancePackage.Get();
    m_Data.SetPackageData(archive != nullptr ? archive->GetSharedData() : nullptr);
}

void ProceduralMaterial::BindTexturesAndPackage()
{
    // Without textures there is nothing to generate into. The package data, input images and
    // outputs are left as they were.
    if (m_Textures.empty())
    {
        m_Data.m_Flags |= kProceduralBroken;
        return;
    }
    SubstanceArchive* archive = m_SubstancePackage.Get();
    if (archive == nullptr)
    {
        m_SubstancePackage = PPtr<SubstanceArchive>();
        m_Data.SetPackageData(nullptr);
        // A missing package is acceptable only for bake-and-discard, whose textures are uploaded
        // from baked data instead of being generated. That case goes on to bind its textures with
        // null package data.
        if (m_Data.m_LoadingBehavior != kSubstanceBakeAndDiscard)
        {
            m_Data.m_Flags |= kProceduralBroken;
            return;
        }
    }
    else
        m_Data.SetPackageData(archive->GetSharedData());

    // inputImages has entries for image inputs only, in input order. With the inputs float, image,
    // float, image, the two images use entries 0 and 1, while their positions in m_Inputs are 1
    // and 3. The list grows here but never shrinks.
    size_t imageIndex = 0;
    for (SubstanceInput& input : m_Data.m_Inputs)
    {
        if (input.internalType != ProceduralKit::kInputImage)
            continue;
        if (input.value.texture.Get() == nullptr)
            input.value.texture = PPtr<Texture2D>();
        if (m_Data.inputImages.size() <= imageIndex)
            m_Data.inputImages.emplace_back();
        SubstanceInputImage& image = m_Data.inputImages[imageIndex++];
        // The decoded image stays valid only while the input names the same texture. The
        // comparison must come before the ID is overwritten below.
        if (image.texture != input.value.texture.GetInstanceID())
            image.decoded.reset();
        image.texture = input.value.texture.GetInstanceID();
    }

    // From here on outputs[i] describes m_Textures[i]; the two lists must keep the same length and
    // order.
    m_Data.outputs.resize(m_Textures.size());
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        ProceduralTexture* texture = m_Textures[i].Get();
        // The first missing texture marks the material broken and ends the binding, so the
        // textures after it get neither a fresh description nor an owner.
        if (texture == nullptr)
        {
            m_Textures[i] = PPtr<ProceduralTexture>();
            m_Data.outputs[i] = SubstanceTextureDesc();
            m_Data.m_Flags |= kProceduralBroken;
            return;
        }
        m_Data.outputs[i] = texture->DescriptionForRecord();
        // The first material to bind a texture keeps it. A clone that still lists its source's
        // textures therefore does not take them over.
        if (texture->GetOwner() == nullptr)
            texture->SetOwner(this);
    }
}

void ProceduralMaterial::ResolveAlphaSourceUIDs()
{
    for (SubstanceTextureDesc& output : m_Data.outputs)
    {
        // An AlphaSource of 0 means that no other output supplies the alpha, and an output whose
        // package UID is already known keeps it.
        if (output.AlphaSource == 0 || output.PackageAlphaSourceUid() != 0)
            continue;
        for (const SubstanceTextureDesc& source : m_Data.outputs)
            if (source.Type == output.AlphaSource)
            {
                // The package UID of the source goes into the upper 32 bits and the linked UID
                // stays in the lower ones: 5 and 7 give 0x0000000500000007. The first output of
                // the wanted type wins; if there is none, the value is left unchanged.
                output.m_AlphaSourceUID = (uint64_t(source.PackageUid()) << 32) | output.LinkedAlphaSourceUid();
                break;
            }
    }
}

void ProceduralMaterial::RequestGeneration()
{
    // A clone still points at its source's textures, so generating now would write into those.
    // RebuildTextures does its own queueing, hence the return.
    if ((m_Data.m_Flags & kProceduralNeedsOwnTextures) != 0)
    {
        RebuildTextures();
        return;
    }
    if (IsPlayModeActive() && m_Data.m_LoadingBehavior == kSubstanceBakeAndDiscard)
        return;
    // Counted even when there is no system to queue with.
    ++m_PendingGenerations;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueSubstance(*this, false);
}

void ProceduralMaterial::RebuildTextures()
{
    // Cleared before the play mode check, so a bake-and-discard clone in play mode keeps sharing
    // its source's textures and later requests do not come back here.
    m_Data.m_Flags &= ~kProceduralNeedsOwnTextures;
    if (IsPlayModeActive() && m_Data.m_LoadingBehavior == kSubstanceBakeAndDiscard)
        return;
    for (PPtr<ProceduralTexture>& entry : m_Textures)
    {
        ProceduralTexture* source = entry.Get();
        if (source == nullptr)
        {
            entry = PPtr<ProceduralTexture>();
            continue;
        }
        ProceduralTexture* copy = ProceduralTexture::CreateCopyForMaterial(*source, GetInstanceID(), this);
        copy->SetName((std::string(source->GetName()) + " (Clone)").c_str());
        entry = PPtr<ProceduralTexture>(copy->GetInstanceID());
    }
    MarkEverythingDirty();
    // The outputs still describe the source's textures until this second binding reads the copies.
    BindTexturesAndPackage();
    // These behaviours generate only when asked, so the flag records that this rebuild was such a
    // request.
    if (GeneratesOnlyOnRequest(m_Data.m_LoadingBehavior))
        m_Data.m_Flags |= kProceduralGenerationRequested;
    SubstanceSystem* system = GetSubstanceSystem();
    // The generation is counted here only when the link could not be queued, either for want of a
    // system or because QueueLink returned false.
    if (system == nullptr || !system->QueueLink(*this))
        ++m_PendingGenerations;
}

void ProceduralMaterial::MarkEverythingDirty()
{
    for (SubstanceInput& input : m_Data.m_Inputs)
        input.flags |= kSubstanceInputPushNext;
    m_Data.m_Flags |= kProceduralAllDirty;
}

void ProceduralMaterial::ReleaseSubstanceData()
{
    // The handle is reached through the linked data, so the system must be told before the
    // references are released.
    if (ProceduralKit::EngineHandle* handle = GetSubstanceHandle())
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->ForgetMaterialOfHandle(handle, GetInstanceID());
    m_Data.ReleaseReferences();
    // The next link starts from nothing: inputs pushed before and outputs computed before no
    // longer count.
    MarkEverythingDirty();
}

void ProceduralMaterial::ReloadAllOutputs(bool unload, bool reload)
{
    SubstanceSystem* system = GetSubstanceSystem();
    // Lets running work finish first, so that no generation is under way while its textures are
    // unloaded.
    if (system != nullptr)
        system->WaitForCompletion(nullptr);
    std::vector<Object*> materials;
    Object::FindAllObjectsOfClass(kClassID, materials, true);
    for (Object* object : materials)
    {
        auto& material = static_cast<ProceduralMaterial&>(*object);
        bool reloads = reload;
        for (const PPtr<ProceduralTexture>& entry : material.m_Textures)
        {
            ProceduralTexture* texture = entry.Get();
            if (!unload || texture == nullptr)
                continue;
            // With unload set, one texture that has neither baked nor generated data on the device
            // turns reloading off for the whole material. Without unload the states are not looked
            // at.
            const int32_t state = texture->GetDescription().uploadState;
            if (state != ProceduralTexture::kBakedDataUploaded && state != ProceduralTexture::kGeneratedOutputUploaded)
            {
                reloads = false;
                continue;
            }
            texture->ResetUploadedParameters();
            texture->UnloadFromDevice(true);
        }
        if (!reloads)
            continue;
        if (material.GetLoadingBehavior() == kSubstanceBakeAndDiscard)
        {
            for (const PPtr<ProceduralTexture>& entry : material.m_Textures)
                if (ProceduralTexture* texture = entry.Get())
                    texture->ReloadToDevice();
            continue;
        }
        // No input has changed, so without this the new generation would have no reason to
        // recompute the outputs.
        material.MarkEverythingDirty();
        material.RequestGeneration();
    }
    // The requests made in the loop are waited for too, so the caller does not return to
    // half-finished textures.
    if (system != nullptr)
        system->WaitForCompletion(nullptr);
}

bool ProceduralMaterial::CheckNotFrozen(const char* operation) const
{
    if ((m_Data.m_Flags & kProceduralFrozen) == 0)
        return true;
    ErrorStringObject(FormatString("ProceduralMaterial %s has been frozen with FreezeAndReleaseSourceData() and %s() cannot be used "
                                   "anymore.",
                                   GetName(), operation),
                      GetInstanceID());
    return false;
}

ProceduralKit::EngineHandle* ProceduralMaterial::GetSubstanceHandle() const
{
    // Null until the material is linked, and again after ReleaseSubstanceData.
    const SubstanceLinkedData* linked = m_Data.GetLinkedData();
    return linked != nullptr ? linked->engineHandle : nullptr;
}

void ProceduralMaterial::ApplyProcessedData(const ProceduralMaterialData& record)
{
    // The assignment below overwrites m_Data, so the present inputs are copied first. An input set
    // to 0.8 while the work ran with 0.5 stays at 0.8. Inputs are matched by position up to the
    // shorter list, and only their values are carried over; everything else comes from the record.
    const std::vector<SubstanceInput> current = m_Data.m_Inputs;
    m_Data = record;
    const size_t common = std::min(current.size(), m_Data.m_Inputs.size());
    for (size_t i = 0; i < common; ++i)
        m_Data.m_Inputs[i].value = current[i].value;
    // The textures keep their own descriptions, which must now match the outputs just taken over.
    m_Data.StoreOutputsInTextures();
}

void ProceduralMaterial::FreeInputImages()
{
    // Only the decoded images go. The entries and their texture IDs stay, so their positions still
    // match the image inputs.
    for (SubstanceInputImage& image : m_Data.inputImages)
        image.decoded.reset();
}

SubstanceInput* ProceduralMaterial::FindInput(const char* text)
{
    // Names are searched through the whole list before labels. If the first input is labelled
    // "Scale" and the third is named "Scale", the text "Scale" finds the third. The returned
    // pointer is into m_Inputs and must not be kept across a call that replaces the inputs.
    for (SubstanceInput& input : m_Data.m_Inputs)
        if (input.name == text)
            return &input;
    for (SubstanceInput& input : m_Data.m_Inputs)
        if (input.label == text)
            return &input;
    return nullptr;
}

bool ProceduralMaterial::CanSetInputs() const
{
    if (!IsPlayModeActive() || m_Data.m_LoadingBehavior != kSubstanceBakeAndDiscard)
        return true;
    WarningStringObject(FormatString("ProceduralMaterial %s is in 'BakeAndDiscard' mode and its inputs cannot be set.", GetName()),
                        GetInstanceID());
    return false;
}

void ProceduralMaterial::SetInputVector(const char* name, const float values[4])
{
    if (!CanSetInputs())
        return;
    SubstanceInput* input = FindInput(name);
    // An unknown name is ignored without a message.
    if (input == nullptr)
        return;
    SubstanceValue value;
    // Four floats are read however many components the input has, so callers must supply all four.
    std::copy(values, values + 4, value.scalar);
    SubstanceSystem::SetInputValue(*this, *input, value);
}

void ProceduralMaterial::SetInputValue(SubstanceInput& input, const SubstanceValue& value)
{
    // Only a change to an input fixed at link time needs more work here; for an ordinary change
    // the value and dirty flags are already stored, and the caller requests the generation.
    if (m_Data.SetInputValue(input, value) != ProceduralMaterialData::InputChange::kRelinkNeeded)
        return;
    // The link-time inputs become variable: the next link must leave them so.
    ReleaseSubstanceData();
    // The release dropped the package data along with the linked data, and the new link needs it.
    TakePackageData();
    // Materials that generate only on request stay unlinked for now.
    if (!GeneratesOnlyOnRequest(m_Data.m_LoadingBehavior))
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->QueueLink(*this);
}

void ProceduralMaterial::UpdateAnimation(float time)
{
    if (!ShouldSendAnimationTime(m_AnimationUpdateRate, m_LastAnimationTime, time))
        return;
    // The next interval is measured from the time sent, not from when the generation finishes. A
    // material without a "$time" input still reaches the request below.
    m_LastAnimationTime = time;
    const float values[4] = {time, 0, 0, 0};
    SetInputVector("$time", values);
    RequestGeneration();
}

template<class TransferVisitor>
void ProceduralMaterial::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    // Visitors that only follow references get the textures, the package and the input textures,
    // and skip the plain values.
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        for (PPtr<ProceduralTexture>& texture : m_Textures)
            transfer.Transfer(texture, "data");
        transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
        for (SubstanceInput& input : m_Data.m_Inputs)
            transfer.Transfer(input.value.texture, "texture");
        return;
    }
    constexpr bool kChecked = std::is_same_v<TransferVisitor, TypeTreeCheckedReader>;
    bool oneSize = false;
    if constexpr (kChecked)
    {
        // Early data kept one size for both sides, and knew no mipmap setting.
        oneSize = transfer.IsVersionAtMost(2);
        m_GenerateMipmaps = true;
    }
    if (oneSize)
    {
        // The one stored size serves for both sides: a stored 10 gives a width and height of 10.
        int32_t maximumSize = m_Width;
        transfer.Transfer(maximumSize, "m_MaximumSize");
        m_Width = m_Height = maximumSize;
    }
    else
    {
        transfer.Transfer(m_Width, "m_Width");
        transfer.Transfer(m_Height, "m_Height");
    }
    transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
    transfer.Align();
    transfer.Transfer(m_Textures, "m_Textures");
    transfer.Transfer(m_Data.m_Flags, "m_Flags");
    // The cache-disabled flag is temporary and never stored. Writing clears it in the live
    // material as well as in the output.
    if constexpr (kTransferReads<TransferVisitor>)
    {
        // Old data keeps the loading behaviour in bit 0 of the flags.
        m_Data.m_LoadingBehavior = int32_t(m_Data.m_Flags & kProceduralOldLoadingBehavior);
        // Bit 0 has been moved to m_LoadingBehavior above and is dropped here. All-dirty is set so
        // that a loaded material computes everything once.
        m_Data.m_Flags = (m_Data.m_Flags & ~(kProceduralOldLoadingBehavior | kProceduralCacheDisabled)) | kProceduralAllDirty;
    }
    else
        m_Data.m_Flags &= ~kProceduralCacheDisabled;
    // Must follow the flags: data with this field overrides the behaviour taken from bit 0, while
    // older data without it keeps that one.
    transfer.Transfer(m_Data.m_LoadingBehavior, "m_LoadingBehavior");
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Data.m_Inputs, "m_Inputs");
    TransferSubstanceText(transfer, m_Data.m_PrototypeName, "m_PrototypeName");
    // Applies when writing as well as reading, so an empty prototype name becomes the material's
    // own name.
    if (m_Data.m_PrototypeName.empty())
        m_Data.m_PrototypeName = GetName();
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    transfer.Transfer(m_Data.m_Hash, "m_Hash");
}

QUORL_IMPLEMENT_TRANSFER(ProceduralMaterial)
