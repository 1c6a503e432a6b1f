#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoObject.h"

// Runtime metadata: images, classes, fields, methods and type descriptors. All of it lives
// outside the collected heap and stays for the life of the process.

// Element-type codes in the ECMA-335 numbering.
enum VTypeKind : int32_t
{
    kVTypeVoid = 0x01, kVTypeBoolean = 0x02, kVTypeChar = 0x03,
    kVTypeI1 = 0x04, kVTypeU1 = 0x05, kVTypeI2 = 0x06, kVTypeU2 = 0x07,
    kVTypeI4 = 0x08, kVTypeU4 = 0x09, kVTypeI8 = 0x0a, kVTypeU8 = 0x0b,
    kVTypeR4 = 0x0c, kVTypeR8 = 0x0d, kVTypeString = 0x0e, kVTypePtr = 0x0f,
    kVTypeByRef = 0x10, kVTypeValueType = 0x11, kVTypeClass = 0x12, kVTypeVar = 0x13,
    kVTypeArray = 0x14, kVTypeGenericInst = 0x15, kVTypeTypedByRef = 0x16,
    kVTypeI = 0x18, kVTypeU = 0x19, kVTypeFnPtr = 0x1b, kVTypeObject = 0x1c,
    kVTypeSZArray = 0x1d, kVTypeMVar = 0x1e,
};

// Type attribute bits (the ones the engine tests).
enum VTypeAttributes : uint32_t
{
    kVTypeAttrPublic = 0x01,
    kVTypeAttrNestedPublic = 0x02,
    kVTypeAttrInterface = 0x20,
    kVTypeAttrAbstract = 0x80,
    kVTypeAttrSealed = 0x100,
    kVTypeAttrSerializable = 0x2000,
};

// Field attribute bits: the low three are the access level (6 = public).
enum VFieldAttributes : uint32_t
{
    kVFieldAttrPrivate = 0x01,
    kVFieldAttrFamily = 0x04,
    kVFieldAttrPublic = 0x06,
    kVFieldAttrStatic = 0x10,
    kVFieldAttrInitOnly = 0x20,
    kVFieldAttrNotSerialized = 0x80,
};

struct VImage;
struct VMethod;
struct VClass;

// An attribute a method carries, with the integer arguments its declaration passed to it.
struct VMethodAttribute
{
    VClass* attributeClass;
    std::vector<int32_t> arguments;
};

struct VType
{
    VTypeKind kind;
    VClass* klass;
    bool byRef;
};

// A type not yet known when a member is declared (a class registered later) is resolved on use.
using VTypeResolver = VType* (*)();

struct VField
{
    const char* name;
    VClass* parent;
    VTypeResolver typeResolver;
    uint32_t flags;
    int32_t offset;   // from the object start, header included; -1 for statics
    void* staticAddress;
    std::vector<VClass*> attributes;
    const char* formerlySerializedAs = nullptr;   // the name stored data may still use
    // Generic definitions: the field's type is generic parameter i (or an array of it); each
    // generic instance has its own record with the argument put in (substitutedType).
    int32_t genericParameter = -1;
    bool genericParameterArray = false;
    VType* substitutedType = nullptr;

    VType* GetType() const { return substitutedType != nullptr ? substitutedType : typeResolver(); }
    bool IsStatic() const { return (flags & kVFieldAttrStatic) != 0; }
};

struct VParam
{
    VTypeResolver typeResolver;
};

// Calls a method with boxed-or-addressed arguments: args[i] points at the value of parameter i
// (an object reference for reference types). The result is boxed; null for void.
using VInvoker = VObject* (*)(const VMethod* method, VObject* self, void** args);

enum VMethodFlags : uint32_t
{
    kVMethodStatic = 1 << 0,
    kVMethodVirtual = 1 << 1,
    kVMethodAbstract = 1 << 2,
    kVMethodOverride = 1 << 3,   // must replace a base virtual of the same signature
};

// Every method body is reached through `thunk`, a plain function whose first parameter is the
// instance (null for static methods) followed by the declared parameters.
struct VMethod
{
    const char* name;
    VClass* klass;
    VTypeResolver returnType;
    std::vector<VParam> params;
    uint32_t flags;
    int32_t slot;   // method-table slot of virtual methods (interfaces: declaration index), -1 otherwise
    void* thunk;
    const void* key;   // identifies the C++ member the method was declared from; null for none
    const char* sourceFile = nullptr;   // where the method was declared, relative to the source tree
    int32_t sourceLine = 0;
    VInvoker invoker;
    std::vector<VMethodAttribute> attributes;

    bool IsStatic() const { return (flags & kVMethodStatic) != 0; }
    int32_t ParamCount() const { return static_cast<int32_t>(params.size()); }
};

enum VClassCtorState : int32_t
{
    kVCctorNotRun = 0,
    kVCctorRunning = 1,
    kVCctorDone = 2,
};

// Where an interface's methods sit in a class's method table, in the interface's declaration order.
struct VInterfaceTable
{
    VClass* interface;
    std::vector<int32_t> slots;
};

struct VEnumMember
{
    const char* name;
    int64_t value;
};

struct VClass
{
    const char* name = "";
    const char* nameSpace = "";
    VImage* image = nullptr;
    VClass* parent = nullptr;
    VClass* declaringClass = nullptr;
    VClass* elementClass = nullptr;       // arrays: the element class; enums: the underlying class
    VClass* genericDefinition = nullptr;  // generic instances: their definition
    std::vector<VClass*> genericArguments;
    int32_t genericParameterCount = 0;    // generic definitions
    int32_t rank = 0;
    VType byValType {};
    VType byRefType {};
    uint32_t flags = kVTypeAttrPublic;
    int32_t instanceSize = 0;             // header included
    int32_t arrayElementSize = 0;         // arrays only
    bool isValueType = false;
    bool isEnum = false;
    bool isInterface = false;
    bool holdsNoReferences = false;       // allocated from the collector's unscanned memory
    bool runtimeLayout = false;           // the runtime itself reads and writes the instance bytes
    std::vector<VField*> fields;
    std::vector<VMethod*> methods;
    std::vector<VClass*> nestedClasses;
    std::vector<VClass*> interfaces;
    std::vector<VClass*> attributes;
    std::vector<VMethod*> methodTable;    // virtual methods by slot, the inherited ones first
    std::vector<void*> thunkTable;        // the thunks of methodTable, for dispatch
    std::vector<VInterfaceTable> interfaceTables;
    std::vector<VEnumMember> enumMembers; // enums: the members in declaration order
    std::vector<std::string> declarationFaults;   // found while laying out; reported by CheckImage
    std::atomic<bool> methodTablesReady { false };
    void (*constructorBody)(VObject*) = nullptr;  // the user part of ".ctor", after initialisers
    void (*classConstructor)() = nullptr;
    // Declares the messages the C++ type defines and the declaration left out; run once, when
    // the image is finished, so that what the declaration lists keeps its order.
    void (*declareDefinedMessages)(VClass*) = nullptr;
    const char* sourceFile = nullptr;     // where the class was declared
    int32_t sourceLine = 0;
    std::atomic<int32_t> classConstructorState { kVCctorNotRun };
    std::atomic<VObject*> systemType { nullptr };
    std::atomic<VClass*> szArrayClass { nullptr };
};

struct VImage
{
    std::string fileName;
    std::vector<VClass*> classes;  // registration order
};
