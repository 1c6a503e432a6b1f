#pragma once

// The process-wide recursive lock over InstanceID allocation, the InstanceIDMap, deletion and the
// collection step of cloning. Code that also holds the persistent manager's locks takes them first.
void LockObjectRegistry();
void UnlockObjectRegistry();

class ObjectRegistryLockScope
{
public:
    ObjectRegistryLockScope() { LockObjectRegistry(); }
    ~ObjectRegistryLockScope() { UnlockObjectRegistry(); }
    ObjectRegistryLockScope(const ObjectRegistryLockScope&) = delete;
    ObjectRegistryLockScope& operator=(const ObjectRegistryLockScope&) = delete;
};
