/*
 * Works out which method a virtual or interface call runs. LayOutMethodTables builds a class's
 * tables once, under a shared lock: it lays out the parent first, copies its table, places the
 * class's own virtuals, then maps the interface methods to slots in the finished table.
 * DispatchTarget lays out the object's class if needed and indexes that table, going through
 * FindInterfaceSlot when the method belongs to an interface. Declaration mistakes are collected on
 * the class rather than raised during layout.
 */
#include "Platform/Vaxo/VaxoMethodTables.h"

#include <cstring>
#include <mutex>
#include <string>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Vaxo
{
namespace
{
// Recursive because laying out a class lays out its parent, generic definition and interfaces on
// the same thread while the lock is held.
std::recursive_mutex& LayoutMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// Gives text such as "Type::Member" for messages, falling back on the class's plain name when no
// type name is available.
std::string QualifiedName(const VClass* klass, const char* member)
{
    char* name = GetTypeName(&const_cast<VClass*>(klass)->byValType);
    std::string text = std::string(name != nullptr ? name : klass->name) + "::" + member;
    FreeMemoryBlock(name);
    return text;
}

bool IsVirtual(const VMethod* method) { return (method->flags & kVMethodVirtual) != 0; }

// Searches from the end, so when two slots share a signature the one added last, by the more
// derived class, wins.
int32_t FindSlotWithSignature(const std::vector<VMethod*>& table, const VMethod* method)
{
    for (int32_t slot = static_cast<int32_t>(table.size()) - 1; slot >= 0; --slot)
        if (HaveSameSignature(table[slot], method))
            return slot;
    return -1;
}

int32_t AppendSlot(VClass* klass, VMethod* method)
{
    klass->methodTable.push_back(method);
    return static_cast<int32_t>(klass->methodTable.size()) - 1;
}

// Interfaces number their methods in declaration order: an interface call is an index.
void NumberInterfaceMethods(VClass* interface)
{
    int32_t index = 0;
    // Non-virtual methods get no number. BuildInterfaceTable skips the same ones, which keeps each
    // method's slot equal to its index in the interface table.
    for (VMethod* method : interface->methods)
        if (IsVirtual(method))
            method->slot = index++;
}

// Works on the class's copy of the parent table. With a parent table of [A, B], a class that
// overrides B and adds C ends with [A, its own B, C], and C gets slot 2.
void PlaceVirtuals(VClass* klass)
{
    for (VMethod* method : klass->methods)
    {
        if (!IsVirtual(method))
            continue;
        if ((method->flags & kVMethodOverride) == 0)
        {
            method->slot = AppendSlot(klass, method);
            continue;
        }
        // An override without a match keeps slot -1 and enters no table; the fault is recorded and
        // layout goes on, so one pass can gather several faults.
        method->slot = FindSlotWithSignature(klass->methodTable, method);
        if (method->slot < 0)
            klass->declarationFaults.push_back(QualifiedName(klass, method->name) + " overrides no base virtual of its signature");
        else
            klass->methodTable[method->slot] = method;
    }
}

// A class may implement an interface method with a plain instance method of its own or of a base:
// that method then becomes virtual and takes a slot, as a compiler marks it.
int32_t SlotOfPlainImplementation(VClass* klass, const VMethod* interfaceMethod)
{
    // Walks from the class upwards, so the nearest implementation wins over one further up.
    for (VClass* current = klass; current != nullptr; current = current->parent)
        for (VMethod* method : current->methods)
            if (!IsVirtual(method) && !method->IsStatic() && HaveSameSignature(method, interfaceMethod))
            {
                method->flags |= kVMethodVirtual;
                // Once in the table, the method is found by FindSlotWithSignature when another
                // interface asks for the same signature, so it does not take a second slot.
                method->slot = AppendSlot(klass, method);
                return method->slot;
            }
    return -1;
}

void CollectInterfaces(VClass* interface, std::vector<VClass*>& out)
{
    // An interface reached by several routes is listed once, which also keeps its own parents from
    // being walked again.
    for (VClass* known : out)
        if (known == interface)
            return;
    // The interface's methods need their numbers before a table is built against them.
    LayOutMethodTables(interface);
    out.push_back(interface);
    for (VClass* inherited : interface->interfaces)
        CollectInterfaces(inherited, out);
}

VInterfaceTable BuildInterfaceTable(VClass* klass, VClass* interface)
{
    VInterfaceTable table { interface, {} };
    // An abstract class may leave interface methods open: their slots stay -1 and no fault is
    // recorded.
    const bool mayLeaveOpen = (klass->flags & kVTypeAttrAbstract) != 0;
    for (const VMethod* method : interface->methods)
    {
        if (!IsVirtual(method))
            continue;
        int32_t slot = FindSlotWithSignature(klass->methodTable, method);
        if (slot >= 0 && klass->methodTable[slot]->klass->isInterface)
            slot = -1;   // the interface's own abstract entry is no implementation
        if (slot < 0)
            slot = SlotOfPlainImplementation(klass, method);
        if (slot < 0 && !mayLeaveOpen)
            klass->declarationFaults.push_back(QualifiedName(klass, method->name) + " is missing: " + QualifiedName(interface, method->name) + " has no implementation");
        // Pushed even when it is -1, so that later methods keep the index they were numbered with.
        table.slots.push_back(slot);
    }
    return table;
}

// Interface tables are not copied from the parent but built anew, covering the interfaces of the
// whole parent chain, so they point at the slots of this class's own table.
void BuildInterfaceTables(VClass* klass)
{
    std::vector<VClass*> interfaces;
    for (VClass* current = klass; current != nullptr; current = current->parent)
        for (VClass* interface : current->interfaces)
            CollectInterfaces(interface, interfaces);
    for (VClass* interface : interfaces)
        klass->interfaceTables.push_back(BuildInterfaceTable(klass, interface));
}

void LayOut(VClass* klass)
{
    if (klass->isInterface)
    {
        NumberInterfaceMethods(klass);
        return;
    }
    // An instance of a generic class takes both tables from its definition as they are; its own
    // methods are not placed.
    if (klass->genericDefinition != nullptr)
    {
        LayOutMethodTables(klass->genericDefinition);
        klass->methodTable = klass->genericDefinition->methodTable;
        klass->interfaceTables = klass->genericDefinition->interfaceTables;
        return;
    }
    if (klass->parent != nullptr)
    {
        LayOutMethodTables(klass->parent);
        klass->methodTable = klass->parent->methodTable;
    }
    // Virtuals go first, because the interface tables search the finished method table and may
    // still append to it.
    PlaceVirtuals(klass);
    BuildInterfaceTables(klass);
}
}

void LayOutMethodTables(VClass* klass)
{
    // Quick way out without the lock. The acquire pairs with the release store at the end, so a
    // thread that sees the flag also sees the complete tables.
    if (klass == nullptr || klass->methodTablesReady.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::recursive_mutex> lock(LayoutMutex());
    // Another thread may have finished the layout while this one waited for the lock.
    if (klass->methodTablesReady.load())
        return;
    LayOut(klass);
    // thunkTable mirrors methodTable slot for slot, so it is filled only after the interface pass
    // has stopped adding slots.
    klass->thunkTable.clear();
    for (const VMethod* method : klass->methodTable)
        klass->thunkTable.push_back(method->thunk);
    klass->methodTablesReady.store(true, std::memory_order_release);
}

bool HaveSameSignature(const VMethod* a, const VMethod* b)
{
    // Types are compared by pointer, so a match relies on a resolver giving the same VType for the
    // same type.
    if (std::strcmp(a->name, b->name) != 0 || a->ParamCount() != b->ParamCount() || a->returnType() != b->returnType())
        return false;
    for (int32_t i = 0; i < a->ParamCount(); ++i)
        if (a->params[i].typeResolver() != b->params[i].typeResolver())
            return false;
    return true;
}

int32_t FindInterfaceSlot(const VClass* klass, const VMethod* interfaceMethod)
{
    for (const VInterfaceTable& table : klass->interfaceTables)
        if (table.interface == interfaceMethod->klass)
            return interfaceMethod->slot >= 0 && interfaceMethod->slot < static_cast<int32_t>(table.slots.size()) ? table.slots[interfaceMethod->slot] : -1;
    return -1;
}

const VMethod* DispatchTarget(const VObject* self, const VMethod* method)
{
    CheckNotNull(self);
    if (!IsVirtual(method))
        RaiseCoreException("ArgumentException", "%s is not a virtual method.", QualifiedName(method->klass, method->name).c_str());
    VClass* klass = self->klass;
    LayOutMethodTables(klass);
    // With an interface method in slot 1 and interface slots [4, 2], the call runs methodTable[2].
    // A class method uses its own slot directly, since derived classes keep their base's slot
    // positions.
    int32_t slot = method->klass->isInterface ? FindInterfaceSlot(klass, method) : method->slot;
    // An interface method left open has slot -1 and ends here rather than indexing the table.
    if (slot < 0 || slot >= static_cast<int32_t>(klass->methodTable.size()))
        RaiseCoreException("EntryPointNotFoundException", "%s does not implement %s.", klass->name, QualifiedName(method->klass, method->name).c_str());
    return klass->methodTable[slot];
}
}
