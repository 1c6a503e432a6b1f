#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"

namespace Glazework
{
class ParsedShader;
class Pass;
}
class ShaderPropertySheet;

// The shader asset: its text parsed into the runtime model (Glazework::ParsedShader), an optional
// blob of precompiled sub-programs, and the shaders it depends on. A shader that cannot be parsed
// or has no usable sub-shader draws with the built-in error shader's parsed form, which every
// failing shader shares. Shaders whose GPU programs prove unusable while drawing are queued and
// repaired once per frame.
class Shader : public TextAsset
{
    QUORL_DECLARE_OBJECT_CLASS(Shader, TextAsset, 48)
    QUORL_DECLARE_TRANSFER()

public:
    using DependencyList = std::vector<PPtr<Shader>>;

    // The class registry's factory: shaders made on the loading thread are set up when loaded.
    static Object* Produce(MemoryLabel label, ObjectCreationMode mode);
    Shader(MemoryLabel label, ObjectCreationMode mode);
    ~Shader() override;
    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void OnPostLoadThreaded() override;
    const char* GetName() const override { return m_ParsedName.c_str(); }

    // Stores the text and parses it; false when the shader ended up on the error shader's form.
    bool SetScriptTextAndProcess(const EngineString& text) override;
    bool SetScriptAndParse(const EngineString& text) { return SetScriptTextAndProcess(text); }
    const EngineString& GetParsedName() const { return m_ParsedName; }

    // Parses when the text changed or nothing is parsed yet.
    void ParseIfNeeded();
    bool NeedsParse() const { return m_NeedsParse; }

    // Its own parsed form, the shared error form, or null.
    Glazework::ParsedShader* GetParsedForm() const { return m_ParsedForm; }
    bool IsSupported() const;
    int32_t GetActiveSubShaderIndex() const;
    // The shadow-caster pass of the sub-shader (null with index 0 when it casts none).
    Glazework::Pass* GetShadowCasterPass(int32_t subShaderIndex, int32_t& passIndex) const;
    // The shader-wide shadow-caster pass: the first pass tagged LIGHTMODE SHADOWCASTER; null when none.
    Glazework::Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    int32_t FindSubShaderWithTagValue(ShaderTagNameId tag, ShaderTagNameId value) const;
    bool IsBatchingDisabled(float lodFade) const;
    // A new sheet with the shader's default property values, owned by the caller.
    ShaderPropertySheet* CreatePropertySheetWithDefaults(MemoryLabel label) const;
    // Entry index of the precompiled sub-program blob; false (null, 0) when there is none.
    bool GetSubProgramData(int32_t index, const uint8_t*& data, size_t& size) const;

    DependencyList& GetDependencies() { return m_Dependencies; }
    bool IsBaked() const { return m_ShaderIsBaked; }
    void SetBaked(bool baked) { m_ShaderIsBaked = baked; }
    const dynamic_array<uint8_t>& GetSubProgramBlob() const { return m_SubProgramBlob; }

    // Queue the shader (its InstanceID, 0 for null) to have its parsed form replaced by the error
    // shader's, or its sub-shaders checked again. Any thread that applies passes may call them.
    static void ScheduleErrorReplacement(const Shader* shader);
    static void ScheduleSubShaderRecheck(const Shader* shader);
    // Moves the queued InstanceIDs into the list.
    static void TakePendingErrorReplacements(dynamic_array<int32_t>& shaders);
    static void TakePendingSubShaderRechecks(dynamic_array<int32_t>& shaders);
    // The player loop's once-per-frame repair of the queued shaders.
    static void ProcessPendingUpdates();

    // The parsed form of the built-in error shader, which every failing shader shares; null
    // until the error shader was found.
    static Glazework::ParsedShader* GetSharedErrorForm();
    static void SetSharedErrorForm(Glazework::ParsedShader* form);
    // Frees the shared error form and detaches it from the error shader.
    static void DestroyErrorShaderForm();

private:
    void Parse();
    void PostParse();
    void FindShadowCasterPass();
    void DropParsedForm();
    void UseErrorForm();
    template<class TransferVisitor>
    void ReadSubProgramBlob(TransferVisitor& transfer, uint32_t decompressedSize);
    // Fills the blob from LZ4 bytes; leaves it empty, with an error, when they do not yield
    // exactly decompressedSize bytes.
    void DecompressSubProgramBlob(const dynamic_array<uint8_t>& compressed, uint32_t decompressedSize);

    Glazework::ParsedShader* m_ParsedForm = nullptr;
    Glazework::Pass* m_ShadowCasterPass = nullptr;
    int32_t m_ShadowCasterPassIndex = 0;
    EngineString m_ParsedName;
    dynamic_array<uint8_t> m_SubProgramBlob = dynamic_array<uint8_t>(kMemDynamicArray);
    DependencyList m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsParse = false;
};

// The built-in error shader, looked up once in the built-in resources; the first successful
// lookup makes its parsed form the shared error form. Null while it cannot be had.
Shader* GetErrorShader();
// The built-in shader that clears render targets by drawing, looked up the same way.
Shader* GetClearShader();
// At graphics shutdown: frees the shared error form and resets the parser's globals.
void ShaderSystemGraphicsCleanup();

template<class TransferVisitor>
void Shader::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    if constexpr (kTransferReads<TransferVisitor>)
    {
        uint32_t decompressedSize = 0;
        transfer.Transfer(decompressedSize, "decompressedSize");
        ReadSubProgramBlob(transfer, decompressedSize);
    }
    else
    {
        // Precompiled programs are never written back: the text is the shader's source.
        uint32_t decompressedSize = 0;
        dynamic_array<uint8_t> blob(kMemTempAlloc);
        transfer.Transfer(decompressedSize, "decompressedSize");
        // Aligned after the whole array, not given as the field's flag: type trees pass a field's
        // flags down to its elements, where they would align after every byte.
        transfer.Transfer(blob, "m_SubProgramBlob");
        transfer.Align();
    }
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    if constexpr (kTransferReads<TransferVisitor>)
    {
        transfer.Transfer(m_ShaderIsBaked, "m_ShaderIsBaked", kTransferAlignAfter);
    }
    else
    {
        bool baked = true;
        transfer.Transfer(baked, "m_ShaderIsBaked", kTransferAlignAfter);
    }
    transfer.Align();
}

template<class TransferVisitor>
void Shader::ReadSubProgramBlob(TransferVisitor& transfer, uint32_t decompressedSize)
{
    dynamic_array<uint8_t> compressed(kMemTempAlloc);
    transfer.Transfer(compressed, "m_SubProgramBlob");
    transfer.Align();
    m_SubProgramBlob.clear_dealloc();
    if (!compressed.empty() && decompressedSize != 0)
        DecompressSubProgramBlob(compressed, decompressedSize);
}
