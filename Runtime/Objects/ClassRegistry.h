#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Objects/ClassRecord.h"

// The per-class callbacks queued before start-up; any may be null.
struct PendingClassRegistration
{
    using Callback = void (*)();
    Callback initializer = nullptr; // the class's InitClassRecord
    Callback staticInitializer = nullptr;
    Callback graphicsInitializer = nullptr;
    Callback cleanup = nullptr;

    bool IsEmpty() const { return !initializer && !staticInitializer && !graphicsInitializer && !cleanup; }
};

// ClassID -> class record, name -> ClassID, and constant-time derivation tests. Filled on the main
// thread during start-up and read without a lock afterwards.
class ClassRegistry
{
public:
    // ClassIDs 0 to kClassCount - 1; the descendant-range table has exactly this many entries.
    static constexpr int32_t kClassCount = 327;

    static void QueueClassRegistration(ClassID classID, PendingClassRegistration::Callback initializer,
                                       PendingClassRegistration::Callback staticInitializer,
                                       PendingClassRegistration::Callback graphicsInitializer,
                                       PendingClassRegistration::Callback cleanup);

    // Registers the record unless the ClassID already has one; answers the registered record.
    static const ClassRecord* AddClassRecord(ClassID classID, ClassRecord* record, const ClassRecord* base,
                                             const char* name, int32_t instanceSize, ObjectFactory factory,
                                             bool isAbstract);

    static const ClassRecord* FindClassRecord(ClassID classID);
    // "" for a ClassID without a record.
    static const char* GetClassName(ClassID classID);
    // Exact, case-sensitive; -1 when unknown.
    static ClassID StringToClassID(const char* name);
    // 0 for Object itself; defined for registered ClassIDs.
    static ClassID GetSuperClassID(ClassID classID);
    // Appends every registered ClassID derived from classID (itself included), ascending.
    static void FindDerivedClasses(ClassID classID, std::vector<int32_t>& out, bool onlyConcrete);

    static void InitializeAllClasses();
    static void CallStaticInitializers();
    static void CallGraphicsInitializers();
    static void CleanupAllClasses();

    // The descendant range of a ClassID; {INT_MIN, 0} when it has no record or is outside the table.
    static ClassDescendantRange GetDescendantRange(ClassID classID);

private:
    static void BuildDescendantRanges();
    static void CallPendingCallbacks(PendingClassRegistration::Callback PendingClassRegistration::*which);
};

// True when a class numbered `start` lies in the subtree `base`: one subtraction and one unsigned
// comparison, no walk up the class chain.
inline bool IsInDescendantRange(int32_t start, const ClassDescendantRange& base)
{
    return static_cast<uint32_t>(start) - static_cast<uint32_t>(base.start) < static_cast<uint32_t>(base.count);
}

// True when class a is class b or derives from it. ClassIDs outside the table (files hold ids past
// it) answer false.
bool IsDerivedFrom(ClassID a, ClassID b);
