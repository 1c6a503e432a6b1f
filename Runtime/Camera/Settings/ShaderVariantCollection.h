#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/PPtr.h"

class Shader;

// The shader variants a game will draw with, per shader: a keyword set and a pass light mode each.
// Warming the collection up draws one invisible triangle with every listed variant, so each
// device program exists before the first real draw; the triangle is drawn again in the layouts a
// mesh filled from scripts has for the pass's channels, which a software rasteriser compiles apart. The graphics settings warm their preloaded
// collections up at start-up.
class ShaderVariantCollection : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(ShaderVariantCollection, NamedObject, 200)
    QUORL_DECLARE_TRANSFER()

public:
    // Keywords are stored by name, separated by spaces, so that they mean the same in every run
    // whatever index the keyword registry gives them.
    struct Variant
    {
        static const char* GetTypeString() { return "VariantInfo"; }

        EngineString keywords;
        int32_t passLightMode = 0;

        template<class TransferVisitor>
        void TransferFields(TransferVisitor& transfer)
        {
            transfer.Transfer(keywords, "keywords");
            transfer.Align();
            transfer.Transfer(passLightMode, "passType");
        }
    };
    struct ShaderVariants
    {
        static const char* GetTypeString() { return "ShaderInfo"; }

        std::vector<Variant> variants;

        template<class TransferVisitor>
        void TransferFields(TransferVisitor& transfer)
        {
            transfer.Transfer(variants, "variants");
        }
    };
    using ShaderMap = std::map<PPtr<Shader>, ShaderVariants>;

    explicit ShaderVariantCollection(MemoryLabel label) : NamedObject(label) {}

    void Add(const Shader& shader, const Variant& variant);
    const ShaderMap& GetShaders() const { return m_Shaders; }
    bool IsWarmedUp() const { return m_WarmedUp; }
    // Runs once: later calls draw nothing. Variants whose shader is gone, whose light mode is above
    // 12 or that find no normal pass of their light mode in the first sub-shader (within the
    // maximum shader LOD) having one, are skipped. Answers the number of variants drawn.
    int WarmUp();

private:
    ShaderMap m_Shaders;
    bool m_WarmedUp = false;
};

template<class TransferVisitor>
void ShaderVariantCollection::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Shaders, "m_Shaders");
}
