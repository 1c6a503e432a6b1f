/*
 * Lists the stored fields of the two file probes as visitor templates, so one ordered list serves
 * reading and the other transfers alike. While a FileProbe is being read, two static switches add
 * lookups of its link midway. RegisterFileProbes enters the engine's classes first and the probes
 * after them.
 */
#pragma once
// The probe's record, fields and transfer slots; compile once per program.
#include <type_traits>

#include "FileProbes.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

namespace fileprobes
{
template<class TransferVisitor>
void FileProbe::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(m_Ratio, "m_Ratio");
    transfer.Transfer(m_Link, "m_Link");
    // Compiled into the StreamReadTransfer instance only. It stands after m_Link, whose value it
    // needs, and before m_Links, so the lookups run while the object is still partly read.
    if constexpr (std::is_same_v<TransferVisitor, StreamReadTransfer>)
    {
        if (s_DereferenceWhileReading)
            dereferencedWhileReading = m_Link.Get();
        // The second argument is true off the main thread and false on it.
        if (s_ResolveLinkWhileReading)
            resolvedWhileReading = InstanceIDToObjectThreadSafe(m_Link.GetInstanceID(), !CurrentThread::IsMainThread());
    }
    transfer.Transfer(m_Links, "m_Links");
}

QUORL_IMPLEMENT_OBJECT_CLASS(FileProbe)
QUORL_IMPLEMENT_TRANSFER(FileProbe)

template<class TransferVisitor>
void ScriptBehaviourProbe::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled");
    transfer.Align();
    transfer.Transfer(m_Script, "m_Script");
    transfer.Transfer(m_Extra, "m_Extra");
}

QUORL_IMPLEMENT_OBJECT_CLASS(ScriptBehaviourProbe)
QUORL_IMPLEMENT_TRANSFER(ScriptBehaviourProbe)

void RegisterFileProbes()
{
    RegisterObjectClasses();
    RegisterMonoClasses();
    ClassRegistry::InitializeAllClasses();
    FileProbe::InitClassRecord();
    ScriptBehaviourProbe::InitClassRecord();
    // The first pass ran before the probes' records were set up, so this one has to follow them.
    ClassRegistry::InitializeAllClasses();
}
}
