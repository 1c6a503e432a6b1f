/*
 * Gives each probe the ordered field list that its visitors walk; the order of these calls, not of
 * the member declarations, is the order of the stream. The names passed along let a stored layout
 * be matched with a different current one. RegisterTransferProbes sets up the probes' records
 * between two initialization passes of the class registry.
 */
#pragma once
// The probes' records, fields and transfer slots; compile once per test program.
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "TransferProbes.h"

namespace probes
{
template<class TransferVisitor>
void FieldKindsProbe::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Enabled, "m_Enabled");
    transfer.Transfer(m_Layer, "m_Layer");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_Bias, "m_Bias");
    transfer.Transfer(m_Letter, "m_Letter");
    // The five fields above take 1 + 1 + 2 + 1 + 1 = 6 bytes, so two zero bytes follow and m_Count
    // starts at byte 8.
    transfer.Align();
    transfer.Transfer(m_Count, "m_Count");
    transfer.Transfer(m_Mask, "m_Mask");
    // Declared before m_Bias but stored here. No Align follows, so m_Big starts at byte 18 (8 + 4
    // + 4 + 2); adding one would shift everything FieldKindsBytes expects.
    transfer.Transfer(m_Flags16, "m_Flags16");
    transfer.Transfer(m_Big, "m_Big");
    transfer.Transfer(m_Huge, "m_Huge");
    transfer.Transfer(m_Ratio, "m_Ratio");
    transfer.Transfer(m_Precise, "m_Precise");
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(m_Tag, "m_Tag");
    transfer.Transfer(m_Weights, "m_Weights");
    transfer.Transfer(m_Labels, "m_Labels");
    transfer.Transfer(m_Ids, "m_Ids");
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_Pair, "m_Pair");
    transfer.Transfer(m_Target, "m_Target", kTransferStrongReference);
    transfer.Transfer(m_Links, "m_Links");
    transfer.TransferStreamingInfo(m_StreamData, "m_StreamData");
    // One path serves both directions: a writer sends the current size, a reader replaces blobSize
    // with the stored one.
    int32_t blobSize = static_cast<int32_t>(m_Blob.size());
    transfer.TransferTypelessSize(blobSize, "m_Blob");
    // Must run before data() is taken, since resizing can move the buffer. When writing, the size
    // stays the same; when reading a stored 3, it makes room for those three bytes.
    m_Blob.resize_uninitialized(static_cast<size_t>(blobSize));
    transfer.TransferTypelessBytes(blobSize, m_Blob.data());
}

template<class TransferVisitor>
void ReferenceProbe::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Strong, "m_Strong", kTransferStrongReference);
    transfer.Transfer(m_Weak, "m_Weak");
    transfer.Transfer(m_Children, "m_Children", kTransferStrongReference);
    transfer.Transfer(m_Value, "m_Value");
}

template<class TransferVisitor>
void StoredLayoutProbe::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Velocity, "m_Velocity");
    transfer.Transfer(m_Level, "m_Level");
    transfer.Transfer(m_Offset, "m_Offset");
    // The fields so far take 4 + 4 + 2 = 10 bytes, which this pads to 12.
    transfer.Align();
    transfer.Transfer(m_Obsolete, "m_Obsolete");
    transfer.Transfer(m_Serial, "m_Serial");
    transfer.Transfer(m_Title, "m_Title");
}

template<class TransferVisitor>
void CurrentLayoutProbe::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    // First here but last in StoredLayoutProbe, so position alone can't pair the fields. Widths
    // differ too: m_Offset grows from 16 to 32 bits and m_Serial shrinks from 64 to 32.
    transfer.Transfer(m_Title, "m_Title");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_Level, "m_Level");
    transfer.Transfer(m_Offset, "m_Offset");
    transfer.Transfer(m_Serial, "m_Serial");
    // StoredLayoutProbe has no such field; the initial 99 tells a value left alone from one read
    // as zero.
    transfer.Transfer(m_Added, "m_Added");
}

template<class TransferVisitor>
void PerInstanceLayoutProbe::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Value, "m_Value");
    // m_HasExtra itself isn't transferred, so it must be set on the instance before a read: with
    // it the two integers take eight bytes, without it four.
    if (m_HasExtra)
        transfer.Transfer(m_Extra, "m_Extra");
}

template<class TransferVisitor>
void CoreValuesProbe::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Gradient, "m_Gradient");
    transfer.Transfer(m_Curve, "m_Curve");
    transfer.Transfer(m_Resource, "m_Resource");
}

QUORL_IMPLEMENT_OBJECT_CLASS(FieldKindsProbe)
QUORL_IMPLEMENT_TRANSFER(FieldKindsProbe)
QUORL_IMPLEMENT_OBJECT_CLASS(ReferenceProbe)
QUORL_IMPLEMENT_TRANSFER(ReferenceProbe)
QUORL_IMPLEMENT_OBJECT_CLASS(StoredLayoutProbe)
QUORL_IMPLEMENT_TRANSFER(StoredLayoutProbe)
QUORL_IMPLEMENT_OBJECT_CLASS(CurrentLayoutProbe)
QUORL_IMPLEMENT_TRANSFER(CurrentLayoutProbe)
QUORL_IMPLEMENT_OBJECT_CLASS(PerInstanceLayoutProbe)
QUORL_IMPLEMENT_TRANSFER(PerInstanceLayoutProbe)
QUORL_IMPLEMENT_OBJECT_CLASS(CoreValuesProbe)
QUORL_IMPLEMENT_TRANSFER(CoreValuesProbe)

void RegisterTransferProbes()
{
    RegisterObjectClasses();
    RegisterMonoClasses();
    ClassRegistry::InitializeAllClasses();
    for (auto init : {&FieldKindsProbe::InitClassRecord, &ReferenceProbe::InitClassRecord,
                      &StoredLayoutProbe::InitClassRecord, &CurrentLayoutProbe::InitClassRecord,
                      &PerInstanceLayoutProbe::InitClassRecord, &CoreValuesProbe::InitClassRecord})
        init();
    ClassRegistry::InitializeAllClasses();
}
}
