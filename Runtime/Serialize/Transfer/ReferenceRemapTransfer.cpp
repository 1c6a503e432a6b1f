/*
 * The functor starts null and must be set before a reference is visited.
 */
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"

ReferenceRemapTransfer::ReferenceRemapTransfer(TransferOptions options, bool writeBack)
    : m_Functor(nullptr)
    , m_MetaFlagStack(kMemSerialization)
    , m_Options(options)
    , m_WriteBack(writeBack)
{
    // Base entry, so back() is valid outside flagged fields.
    m_MetaFlagStack.push_back(kNoTransferFlags);
}
