/*
 * Turns a shader's text into a parsed form and manages that form until the shader goes away.
 * Shaders that cannot be used all point at one shared error form, recognised by comparing
 * pointers, so each place that frees or replaces a form must first check for it. Loading clears
 * the placeholder in OnPostLoadThreaded, and OnPostLoad then goes through ParseIfNeeded, Parse and
 * PostParse. Repairs are queued by instance ID under a mutex and carried out later by
 * ProcessPendingUpdates.
 */
#include "Runtime/Shaders/Shader.h"

#include <cstdio>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "Runtime/Serialize/Archive/Compression/CompressorFactory.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"
#include "Runtime/Shaders/Glazework/ShaderLoad.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

QUORL_IMPLEMENT_OBJECT_CLASS_WITH_FACTORY(Shader, &Shader::Produce, false)
QUORL_IMPLEMENT_TRANSFER(Shader)

namespace
{
struct PendingRepairs
{
    std::mutex mutex;
    dynamic_array<int32_t> errorReplacements = dynamic_array<int32_t>(kMemShader);
    dynamic_array<int32_t> subShaderRechecks = dynamic_array<int32_t>(kMemShader);
};

PendingRepairs& GetPendingRepairs()
{
    static PendingRepairs s_Repairs;
    return s_Repairs;
}

// The member pointer selects which of the two lists to use. A null shader is queued as ID 0, and
// ProcessPendingUpdates skips IDs that resolve to no shader.
void Schedule(dynamic_array<int32_t> PendingRepairs::*list, const Shader* shader)
{
    PendingRepairs& repairs = GetPendingRepairs();
    std::lock_guard<std::mutex> lock(repairs.mutex);
    (repairs.*list).push_back(shader != nullptr ? shader->GetInstanceID() : 0);
}

void Take(dynamic_array<int32_t> PendingRepairs::*list, dynamic_array<int32_t>& shaders)
{
    PendingRepairs& repairs = GetPendingRepairs();
    std::lock_guard<std::mutex> lock(repairs.mutex);
    // The list is copied out and emptied under one lock, so no entry is lost or taken twice.
    // Callers then work without the lock, and anything scheduled meanwhile waits for the next
    // take.
    shaders.assign((repairs.*list).begin(), (repairs.*list).end());
    (repairs.*list).clear_dealloc();
}

Glazework::ParsedShader* s_SharedErrorForm = nullptr;
Shader* s_ErrorShader = nullptr;
Shader* s_ClearShader = nullptr;

constexpr const char* kErrorShaderName = "Internal-ErrorShader.shader";
constexpr const char* kClearShaderName = "Internal-Clear.shader";

Shader* FindBuiltinShader(const char* name)
{
    return static_cast<Shader*>(GetBuiltinResourceTable().GetResource(kClassIDShader, name));
}

// Instance IDs may outlive their object or belong to another class, so the class is checked before
// the cast; either case gives null.
Shader* ResolveShader(int32_t instanceID)
{
    Object* object = PPtrBase::Dereference(instanceID);
    return object != nullptr && object->IsDerivedFromClass(kClassIDShader) ? static_cast<Shader*>(object) : nullptr;
}
}

Object* Shader::Produce(MemoryLabel label, ObjectCreationMode mode)
{
    void* memory = AllocateMemory(sizeof(Shader), 16, label, kAllocateOptionNone, __FILE__, __LINE__);
    return new (memory) Shader(label, mode);
}

Shader::Shader(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label)
{
    if (s_SharedErrorForm == nullptr)
        InitGlobalMaximumShaderLOD();
    // A new shader borrows the shared form until its text is parsed; the form is null if none has
    // been set yet. Off the main thread PostParse is left out.
    m_ParsedForm = s_SharedErrorForm;
    if (mode != kCreateObjectFromNonMainThread)
        PostParse();
}

Shader::~Shader()
{
    // Clears the cached pointer so that the next GetErrorShader looks the shader up again instead
    // of returning a destroyed object.
    if (s_ErrorShader == this)
        s_ErrorShader = nullptr;
    if (s_ClearShader == this)
        s_ClearShader = nullptr;
}

void Shader::CleanupBeforeDelete()
{
    DropParsedForm();
    TextAsset::CleanupBeforeDelete();
}

void Shader::OnPostLoad(int mode)
{
    TextAsset::OnPostLoad(mode);
    ParseIfNeeded();
}

void Shader::OnPostLoadThreaded()
{
    TextAsset::OnPostLoadThreaded();
    // Only a shader still on the placeholder is reset; one that already has its own form keeps it.
    // The null form and the flag make the later ParseIfNeeded parse the text.
    if (m_ParsedForm != s_SharedErrorForm)
        return;
    m_ParsedForm = nullptr;
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    m_NeedsParse = true;
}

bool Shader::SetScriptTextAndProcess(const EngineString& text)
{
    StoreScriptText(text);
    m_NeedsParse = true;
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    ParseIfNeeded();
    return m_ParsedForm != s_SharedErrorForm;
}

void Shader::ParseIfNeeded()
{
    // A missing form forces a parse even when the flag is clear. Returning below for want of a
    // device leaves the flag set, so a later call can still parse.
    if (!m_NeedsParse && m_ParsedForm != nullptr)
        return;
    // Tools that read shaders without a graphics device keep the text unparsed.
    if (!HasMainGfxDevice())
        return;
    Parse();
    PostParse();
}

void Shader::DropParsedForm()
{
    // The shared form may be in use by many shaders and is freed only by DestroyErrorShaderForm;
    // here it is just let go.
    if (m_ParsedForm != s_SharedErrorForm)
        QUORL_DELETE(m_ParsedForm, kMemShader);
    m_ParsedForm = nullptr;
}

void Shader::UseErrorForm()
{
    DropParsedForm();
    m_ParsedForm = s_SharedErrorForm;
    // The cached pass belonged to the form just dropped, so it must not outlive it.
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
}

void Shader::Parse()
{
    m_NeedsParse = false;
    DropParsedForm();
    // The loader works on plain IDs and may extend the list while it resolves names, so the result
    // is written back to m_Dependencies afterwards.
    dynamic_array<int32_t> dependencies(kMemShader);
    for (const PPtr<Shader>& dependency : m_Dependencies)
        dependencies.push_back(dependency.GetInstanceID());
    Glazework::ShaderErrors errors;
    Glazework::ParserShader* parsed = nullptr;
    const EngineString& text = GetScriptText();
    m_ParsedForm = Glazework::LoadShaderFromText(text.c_str(), text.size(), dependencies, m_ShaderIsBaked, parsed, errors,
                                                 GetMainGfxDevice().GetRenderer(), this);
    delete parsed;
    m_Dependencies.clear();
    for (int32_t id : dependencies)
        m_Dependencies.push_back(PPtr<Shader>(id));
    // Freed only after the load. From here on GetSubProgramData returns false for every index
    // until the blob is filled again.
    m_SubProgramBlob.clear_dealloc();
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    // The current shader name is global and the next load may replace it, so it is copied now;
    // nested parses restore it through CurrentShaderNameScope.
    m_ParsedName = GetCurrentShaderName().c_str();
    if (m_ParsedForm == nullptr)
    {
        PrintConsole("WARNING: Shader ");
        PrintConsole("Unsupported: '%s' - Setting to default shader.\n", m_ParsedName.c_str());
        m_ParsedForm = s_SharedErrorForm;
        return;
    }
    if (m_ParsedForm->subShaders.empty())
    {
        PrintConsole("ERROR: Shader ");
        PrintConsole("%s - Has No SubShaders - Setting to default shader.\n", m_ParsedName.c_str());
        char message[255];
        // snprintf cuts a long name to fit the 255 bytes and still ends the text with a zero.
        std::snprintf(message, sizeof(message), "No valid subshaders in '%s'.shader", m_ParsedName.c_str());
        QUORL_LOG_AT(message, kLogModeError, GetInstanceID());
        UseErrorForm();
    }
}

void Shader::PostParse()
{
    if (m_ParsedForm == nullptr)
        return;
    // PostLoad also runs on the shared error form when that is what the shader ended up with.
    m_ParsedForm->PostLoad();
    FindShadowCasterPass();
}

void Shader::FindShadowCasterPass()
{
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    if (m_ParsedForm == nullptr)
        return;
    for (Glazework::SubShader* subShader : m_ParsedForm->subShaders)
    {
        const int32_t index = subShader->FindShadowCasterPass();
        if (index < 0)
            continue;
        // The first sub-shader with a caster wins. The index counts within that sub-shader's
        // passes, so pass and index must be set together.
        m_ShadowCasterPass = subShader->passes[size_t(index)];
        m_ShadowCasterPassIndex = index;
        return;
    }
}

bool Shader::IsSupported() const
{
    return m_ParsedForm != s_SharedErrorForm;
}

int32_t Shader::GetActiveSubShaderIndex() const
{
    return m_ParsedForm != nullptr ? m_ParsedForm->activeSubShader : 0;
}

Glazework::Pass* Shader::GetShadowCasterPass(int32_t subShaderIndex, int32_t& passIndex) const
{
    passIndex = 0;
    // Needs a parsed form and a valid sub-shader index; neither is checked here.
    const Glazework::SubShader& subShader = *m_ParsedForm->subShaders[size_t(subShaderIndex)];
    if (!subShader.castsShadows)
        return nullptr;
    if (subShader.shadowCasterPass >= 0)
    {
        passIndex = subShader.shadowCasterPass;
        return subShader.passes[size_t(passIndex)];
    }
    // The sub-shader casts shadows but has no caster pass of its own, so the shader-wide one is
    // used. Its index refers to the sub-shader it was found in: if sub-shader 1 is asked for and
    // the caster is pass 2 of sub-shader 0, passIndex is 2 but counts in sub-shader 0.
    passIndex = m_ShadowCasterPassIndex;
    return m_ShadowCasterPass;
}

int32_t Shader::FindSubShaderWithTagValue(ShaderTagNameId tag, ShaderTagNameId value) const
{
    if (m_ParsedForm == nullptr)
        return -1;
    for (size_t i = 0; i < m_ParsedForm->subShaders.size(); ++i)
        if (FindTagValue(m_ParsedForm->subShaders[i]->tags, tag) == value)
            return int32_t(i);
    return -1;
}

bool Shader::IsBatchingDisabled(float lodFade) const
{
    // A shader without a form is treated as allowing batching. In the fading mode batching stops
    // for any lodFade other than exactly 0.
    switch (m_ParsedForm != nullptr ? m_ParsedForm->batchingMode : Glazework::kBatchingAllowed)
    {
        case Glazework::kBatchingAllowed: return false;
        case Glazework::kBatchingDisabled: return true;
        case Glazework::kBatchingDisabledWhileLodFading: return lodFade != 0.0f;
    }
    return false;
}

ShaderPropertySheet* Shader::CreatePropertySheetWithDefaults(MemoryLabel label) const
{
    if (m_ParsedForm == nullptr)
        return QUORL_NEW(ShaderPropertySheet, label, label);
    return m_ParsedForm->CreatePropertySheet(label);
}

bool Shader::GetSubProgramData(int32_t index, const uint8_t*& data, size_t& size) const
{
    data = nullptr;
    size = 0;
    // The offset table is stored data: every entry must lie inside the blob.
    const size_t blobSize = m_SubProgramBlob.size();
    if (blobSize < 4 || index < 0)
        return false;
    const uint8_t* blob = m_SubProgramBlob.data();
    // Assembles a little-endian word byte by byte, so the entries need no alignment and the host's
    // byte order does not matter.
    auto word = [blob](size_t at) {
        return uint32_t(blob[at]) | uint32_t(blob[at + 1]) << 8 | uint32_t(blob[at + 2]) << 16 | uint32_t(blob[at + 3]) << 24;
    };
    // The blob starts with an entry count, followed by an offset and a length for each entry, with
    // offsets counted from the blob's start. With count 2, entry 1 has its offset at byte 12 and
    // its length at 16, and the table ends at 20. Offset 20 with length 30 therefore needs a blob
    // of at least 50 bytes. The sums are 64-bit, so large stored values cannot wrap past the
    // checks.
    const uint64_t count = word(0);
    if (uint64_t(index) >= count || 4 + 8 * count > blobSize)
        return false;
    const uint64_t offset = word(4 + 8 * size_t(index));
    const uint64_t length = word(8 + 8 * size_t(index));
    if (offset + length > blobSize)
        return false;
    // Points into the blob without copying, so it is valid only until the blob is freed or
    // refilled.
    data = blob + offset;
    size = size_t(length);
    return true;
}

void Shader::ScheduleErrorReplacement(const Shader* shader)
{
    Schedule(&PendingRepairs::errorReplacements, shader);
}

void Shader::ScheduleSubShaderRecheck(const Shader* shader)
{
    Schedule(&PendingRepairs::subShaderRechecks, shader);
}

void Shader::TakePendingErrorReplacements(dynamic_array<int32_t>& shaders)
{
    Take(&PendingRepairs::errorReplacements, shaders);
}

void Shader::TakePendingSubShaderRechecks(dynamic_array<int32_t>& shaders)
{
    Take(&PendingRepairs::subShaderRechecks, shaders);
}

void Shader::ProcessPendingUpdates()
{
    dynamic_array<int32_t> rechecks(kMemShader);
    TakePendingSubShaderRechecks(rechecks);
    dynamic_array<int32_t> replacements(kMemShader);
    for (int32_t id : rechecks)
    {
        Shader* shader = ResolveShader(id);
        if (shader == nullptr || shader->m_ParsedForm == s_SharedErrorForm || shader->m_ParsedForm == nullptr)
            continue;
        // This can take sub-shaders out of the list, so the cached caster pass is searched for
        // again and an empty list sends the shader to the error form.
        shader->m_ParsedForm->MoveUnsupportedSubShaders();
        if (shader->m_ShadowCasterPass != nullptr)
            shader->FindShadowCasterPass();
        if (shader->m_ParsedForm->subShaders.empty())
            replacements.push_back(id);
    }
    dynamic_array<int32_t> queued(kMemShader);
    // Taken after the rechecks, so replacements scheduled while they ran are handled in this same
    // call.
    TakePendingErrorReplacements(queued);
    replacements.insert(replacements.begin(), queued.begin(), queued.end());
    for (int32_t id : replacements)
    {
        Shader* shader = ResolveShader(id);
        // An ID may be listed twice; the second time the shader is already on the shared form and
        // is skipped.
        if (shader != nullptr && shader->m_ParsedForm != s_SharedErrorForm)
            shader->UseErrorForm();
    }
}

Glazework::ParsedShader* Shader::GetSharedErrorForm()
{
    return s_SharedErrorForm;
}

void Shader::SetSharedErrorForm(Glazework::ParsedShader* form)
{
    s_SharedErrorForm = form;
}

void Shader::DestroyErrorShaderForm()
{
    if (s_SharedErrorForm == nullptr)
        return;
    // Shaders still alive must not keep (and later free) the form.
    std::vector<Object*> shaders;
    Object::FindAllObjectsOfClass(kClassIDShader, shaders, false);
    for (Object* object : shaders)
    {
        Shader& shader = *static_cast<Shader*>(object);
        if (shader.m_ParsedForm == s_SharedErrorForm)
        {
            // The cached pass may lie inside the form about to be freed, so it is cleared along
            // with the pointer. All of this has to happen before the delete below.
            shader.m_ParsedForm = nullptr;
            shader.m_ShadowCasterPass = nullptr;
            shader.m_ShadowCasterPassIndex = 0;
        }
    }
    QUORL_DELETE(s_SharedErrorForm, kMemShader);
    s_SharedErrorForm = nullptr;
}

Shader* GetErrorShader()
{
    if (s_ErrorShader != nullptr)
        return s_ErrorShader;
    s_ErrorShader = FindBuiltinShader(kErrorShaderName);
    // The error shader's own parsed form becomes the shared one, unless one was set before. A
    // failed lookup is not remembered and is tried again on the next call.
    if (s_ErrorShader != nullptr && Shader::GetSharedErrorForm() == nullptr)
        Shader::SetSharedErrorForm(s_ErrorShader->GetParsedForm());
    return s_ErrorShader;
}

Shader* GetClearShader()
{
    if (s_ClearShader == nullptr)
        s_ClearShader = FindBuiltinShader(kClearShaderName);
    return s_ClearShader;
}

void ShaderSystemGraphicsCleanup()
{
    Shader::DestroyErrorShaderForm();
    ParserGlobalsGraphicsCleanup();
}

void Shader::DecompressSubProgramBlob(const dynamic_array<uint8_t>& compressed, uint32_t decompressedSize)
{
    // LZ4 turns one input byte into at most 255 output bytes; a larger claim is corrupt data.
    constexpr uint64_t kLz4MaximumRatio = 255;
    // 10 compressed bytes allow at most 2550; a claim of 2551 is refused before any memory is
    // sized by it.
    bool decoded = uint64_t(decompressedSize) <= kLz4MaximumRatio * compressed.size();
    if (decoded)
    {
        IDecompressor* decompressor = CreateDecompressor(kCompressionLz4HC, kMemTempAlloc);
        m_SubProgramBlob.resize_uninitialized(decompressedSize);
        size_t sourceSize = compressed.size();
        size_t destinationSize = decompressedSize;
        // A result of any other length than stated counts as failure too, even if the decompressor
        // reports success.
        decoded = decompressor != nullptr &&
                  decompressor->Decompress(compressed.data(), sourceSize, m_SubProgramBlob.data(), destinationSize) &&
                  destinationSize == decompressedSize;
        QUORL_DELETE(decompressor, kMemTempAlloc);
    }
    if (decoded)
        return;
    // Drops partly written output, so GetSubProgramData finds an empty blob rather than garbage.
    m_SubProgramBlob.clear_dealloc();
    ErrorStringObject(std::string("Failed to decompress the precompiled programs of shader '") + NamedObject::GetName() + "'.",
                      GetInstanceID());
}
