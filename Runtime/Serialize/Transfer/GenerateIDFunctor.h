#pragma once
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"

// Visitor of the object references of an object: gets each InstanceID with the meta flags in force
// and answers the InstanceID to store back (when the transfer writes back).
class GenerateIDFunctor
{
public:
    virtual InstanceID VisitInstanceID(InstanceID id, TransferMetaFlags metaFlags) = 0;
    virtual ~GenerateIDFunctor() = default;
};
