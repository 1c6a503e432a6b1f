/*
 * Gives the plain text asset its default behaviour: contents are stored unprocessed and the class
 * name is empty.
 */
#include "Runtime/Mono/TextAsset.h"

#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(TextAsset)
QUORL_IMPLEMENT_TRANSFER(TextAsset)

bool TextAsset::SetScriptText(const EngineString& bytes)
{
    StoreScriptText(bytes);
    return true;
}

const EngineString& TextAsset::GetScriptClassName() const
{
    // Static because the caller receives a reference, which must outlive this call.
    static const EngineString empty;
    return empty;
}
