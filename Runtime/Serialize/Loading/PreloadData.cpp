/*
 * One templated function serves each transfer visitor, so they all meet the fields in the same
 * order: the base class's, the assets, the dependencies.
 */
#include "Runtime/Serialize/Loading/PreloadData.h"

#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(PreloadData)

template<class TransferVisitor>
void PreloadData::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
    transfer.Transfer(m_Dependencies, "m_Dependencies");
}

QUORL_IMPLEMENT_TRANSFER(PreloadData)
