#pragma once
// Everything a class's source file needs to define its transfer slots: the six visitors and the
// macro that instantiates the class's TransferFields for each of them.
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"

#define QUORL_IMPLEMENT_TRANSFER(ThisClass)                                                          \
    void ThisClass::VirtualTransfer(StreamWriteTransfer& transfer) { ThisClass::TransferFields(transfer); }    \
    void ThisClass::VirtualTransfer(StreamReadTransfer& transfer) { ThisClass::TransferFields(transfer); }     \
    void ThisClass::VirtualTransfer(ReferenceRemapTransfer& transfer) { ThisClass::TransferFields(transfer); } \
    void ThisClass::VirtualTransfer(TypeTreeBuilder& transfer) { transfer.TransferRoot(*this); }              \
    void ThisClass::VirtualTransfer(SwappedStreamReadTransfer& transfer) { ThisClass::TransferFields(transfer); } \
    void ThisClass::VirtualTransfer(TypeTreeCheckedReader& transfer) { transfer.TransferRoot(*this); }
