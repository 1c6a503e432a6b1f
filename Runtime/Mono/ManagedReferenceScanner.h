#pragma once
#include <vector>

#include "Runtime/Objects/ObjectTypes.h"

class Object;

// What the unused-asset collector asks of the scripting runtime: the native objects that managed
// objects still reach, and the destroy notification of script objects about to be unloaded. The
// scripting runtime installs its scanner; until then managed code holds nothing.
class ManagedReferenceScanner
{
public:
    using MarkFunction = void (*)(InstanceID id, void* userData);

    virtual ~ManagedReferenceScanner() = default;

    // Starts a liveness walk of the managed heap; every native object behind a reached wrapper is
    // handed to mark until EndLivenessWalk.
    virtual void BeginLivenessWalk(MarkFunction /*mark*/, void* /*userData*/) {}
    virtual void MarkStaticFieldReferences() {}
    // The managed instance of a script component and the managed objects it lists.
    virtual void MarkInstanceReferences(Object& /*scriptComponent*/) {}
    virtual void EndLivenessWalk() {}
    // The scripts' destroy notification for script components that are about to be deleted.
    virtual void NotifyScriptObjectsUnloading(const std::vector<InstanceID>& /*ids*/) {}
};

ManagedReferenceScanner& GetManagedReferenceScanner();
// Null puts the default back. The caller keeps the scanner alive while installed.
void InstallManagedReferenceScanner(ManagedReferenceScanner* scanner);
