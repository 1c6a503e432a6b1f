/*
 * Declares the classes of the core library image to the runtime. For each class a chain of builder
 * calls gives its name, parent, flags and fields and ties script method names to C++ functions.
 * The steps share state through VClassOf, where a registered class is found by its C++ type; later
 * steps read it there for parents and interfaces, so their order matters. RegisterCoreLibrary runs
 * the steps once and ends with FinishImage, which lays out the method tables and checks the
 * declarations.
 */
#include "Platform/Vaxo/VaxoCoreLibrary.h"

#include <mutex>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoConvert.h"
#include "Platform/Vaxo/VaxoCoroutine.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoDictionary.h"
#include "Platform/Vaxo/VaxoStackQueue.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoMonitor.h"
#include "Platform/Vaxo/VaxoNumberParse.h"
#include "Platform/Vaxo/VaxoObjectStack.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoMethodInfo.h"
#include "Platform/Vaxo/VaxoReflection.h"
#include "Platform/Vaxo/VaxoStringFormat.h"
#include "Platform/Vaxo/VaxoStringBuilder.h"
#include "Platform/Vaxo/VaxoStringMembers.h"
#include "Platform/Vaxo/VaxoStringReader.h"
#include "Platform/Vaxo/VaxoTimeSpan.h"
#include "Platform/Vaxo/VaxoTypeMembers.h"
#include "Platform/Vaxo/VaxoUtilityClasses.h"
#include "Platform/Vaxo/VaxoValueTypeEquality.h"
#include "Platform/Vaxo/VaxoCharMembers.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace Vaxo
{
namespace
{
constexpr const char* kCore = kCoreLibraryImageName;

// Puts the IEnumerator and IDisposable members on the runtime's coroutine object without adding
// fields, so a VCoroutineEnumerator can be used through this type. MoveNext hands over to
// CoroutineMoveNext; Dispose only sets `finished` and leaves `current` as it was.
struct VSystemCoroutineEnumerator : VCoroutineEnumerator
{
    bool MoveNext() { return CoroutineMoveNext(this); }
    VObject* get_Current() { return current; }
    // Needed although it just raises, because CheckImage wants every interface method implemented.
    void Reset() { RaiseCoreException("NotSupportedException", "Specified method is not supported."); }
    void Dispose() { finished = 1; }
};

// Fixes the signature at two strings for one of the Concat entries below; ConcatObjects is the
// other under that script name.
VString* StringConcatStrings(VString* a, VString* b) { return StringConcat(a, b); }
bool StringOpEquality(VString* a, VString* b) { return StringEquals(a, b); }

// Registers a primitive under its script name, with its boxed form's overrides of Object's
// virtuals, and returns the builder so that the caller can add members, as Char does.
template<class T>
ClassBuilder<T> RegisterPrimitive(const char* name, VTypeKind kind)
{
    auto builder = ValueType<T>(kCore, "System", name, kind)
        .HoldsNoReferences()
        .template Override<&VBoxed<T>::Equals>("Equals")
        .template Override<&VBoxed<T>::GetHashCode>("GetHashCode")
        .template Override<&VBoxed<T>::ToString>("ToString");
    // bool and char16_t count as arithmetic in C++, so they are excluded by name; void* is not
    // arithmetic. Boolean, Char and IntPtr therefore get no format or parse members. Parse appears
    // twice with different parameters, as an overload.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>)
        builder.template Method<&VBoxed<T>::ToStringWithFormat>("ToString")
            .template Method<&NumberParsing<T>::Parse>("Parse")
            .template Method<&NumberParsing<T>::ParseStyled>("Parse")
            .template Method<&NumberParsing<T>::TryParse>("TryParse");
    return builder;
}

// Object comes first as the root, then ValueType, then Enum and the value types built on it.
// Parents must exist before their children, because a child is given its parent's class pointer.
void RegisterObjectAndPrimitives()
{
    // These virtuals are what the Override calls on later classes replace, so a name or signature
    // changed here must be changed in those too.
    RootClass(kCore, "System", "Object")
        .Kind(kVTypeObject)
        .Method<&VSystemObject::GetType>("GetType")
        .Virtual<&VSystemObject::Equals>("Equals")
        .Virtual<&VSystemObject::GetHashCode>("GetHashCode")
        .Virtual<&VSystemObject::ToString>("ToString")
        .Virtual<&VSystemObject::Finalize>("Finalize");
    // The class is bound to VValueTypeBase while its overrides come from VSystemValueType.
    // ToString is not overridden, so a value type without its own uses Object's.
    Class<VValueTypeBase>(kCore, "System", "ValueType")
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract)
        .Override<&VSystemValueType::Equals>("Equals")
        .Override<&VSystemValueType::GetHashCode>("GetHashCode");
    DerivedClass<VSystemEnum>(VClassOf<VValueTypeBase>::Get(), kCore, "System", "Enum")
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract)
        .Override<&VSystemEnum::Equals>("Equals")
        .Override<&VSystemEnum::GetHashCode>("GetHashCode")
        .Override<&VSystemEnum::ToString>("ToString");

    // void has no size to measure, so the class is made by hand: the instance is just the header,
    // with no value bytes, and the entry in VClassOf<void> has to be set directly.
    VClass* voidClass = NewClass(kCore, "System", "Void", VClassOf<VValueTypeBase>::Get(), static_cast<int32_t>(kVObjectHeaderSize));
    Detail::MarkValueType(voidClass, kVTypeVoid);
    VClassOf<void>::klass = voidClass;

    RegisterPrimitive<bool>("Boolean", kVTypeBoolean);
    RegisterPrimitive<char16_t>("Char", kVTypeChar)
        .Method<&VCharMembers::IsDigit>("IsDigit")
        .Method<&VCharMembers::IsLetter>("IsLetter")
        .Method<&VCharMembers::IsLetterOrDigit>("IsLetterOrDigit")
        .Method<&VCharMembers::IsUpper>("IsUpper")
        .Method<&VCharMembers::IsLower>("IsLower")
        .Method<&VCharMembers::IsWhiteSpace>("IsWhiteSpace")
        .Method<&VCharMembers::ToUpper>("ToUpper")
        .Method<&VCharMembers::ToLower>("ToLower");
    RegisterPrimitive<int8_t>("SByte", kVTypeI1);
    RegisterPrimitive<uint8_t>("Byte", kVTypeU1);
    RegisterPrimitive<int16_t>("Int16", kVTypeI2);
    RegisterPrimitive<uint16_t>("UInt16", kVTypeU2);
    RegisterPrimitive<int32_t>("Int32", kVTypeI4);
    RegisterPrimitive<uint32_t>("UInt32", kVTypeU4);
    RegisterPrimitive<int64_t>("Int64", kVTypeI8);
    RegisterPrimitive<uint64_t>("UInt64", kVTypeU8);
    RegisterPrimitive<float>("Single", kVTypeR4);
    RegisterPrimitive<double>("Double", kVTypeR8);
    // void* serves as the C++ type of IntPtr. Like the other primitives it is declared free of
    // references, so the stored address counts as a plain number.
    RegisterPrimitive<void*>("IntPtr", kVTypeI);
    // A struct of its own gives UIntPtr a VClassOf entry apart from UInt32 and UInt64. It has no
    // overrides here, so it inherits ValueType's Equals and GetHashCode.
    ValueType<VUIntPtrValue>(kCore, "System", "UIntPtr", kVTypeU).HoldsNoReferences();
}

void RegisterStringsAndTypes()
{
    // String's storage belongs to the runtime, so RuntimeLayout stands where other classes declare
    // fields. Several C++ members share one script name, such as Substring and SubstringOfLength;
    // they are told apart by signature, and CheckImage reports two with the same one.
    Class<VString>(kCore, "System", "String")
        .RuntimeLayout()
        .Flags(kVTypeAttrPublic | kVTypeAttrSealed | kVTypeAttrSerializable)
        .Kind(kVTypeString)
        .HoldsNoReferences()
        .Method<&VSystemString::get_Length>("get_Length")
        .Method<&StringConcatStrings>("Concat")
        .Method<&ConcatObjects>("Concat")
        .Method<&FormatString>("Format")
        .Method<&StringOpEquality>("op_Equality")
        .Method<&VStringMembers::Substring>("Substring")
        .Method<&VStringMembers::SubstringOfLength>("Substring")
        .Method<&VStringMembers::IndexOf>("IndexOf")
        .Method<&VStringMembers::IndexOfChar>("IndexOf")
        .Method<&VStringMembers::LastIndexOf>("LastIndexOf")
        .Method<&VStringMembers::Contains>("Contains")
        .Method<&VStringMembers::StartsWith>("StartsWith")
        .Method<&VStringMembers::EndsWith>("EndsWith")
        .Method<&VStringMembers::Trim>("Trim")
        .Method<&VStringMembers::Replace>("Replace")
        .Method<&VStringMembers::ToLower>("ToLower")
        .Method<&VStringMembers::ToUpper>("ToUpper")
        .Method<&VStringMembers::Split>("Split")
        .Method<&VStringMembers::IsNullOrEmpty>("IsNullOrEmpty")
        .Method<&VStringMembers::Join>("Join")
        .Override<&VSystemString::Equals>("Equals")
        .Override<&VSystemString::GetHashCode>("GetHashCode")
        .Override<&VSystemString::ToString>("ToString");
    // Abstract, because real arrays get classes of their own from GetArrayClass, by element class
    // and rank.
    Class<VArray>(kCore, "System", "Array").RuntimeLayout().Flags(kVTypeAttrPublic | kVTypeAttrAbstract | kVTypeAttrSerializable);
    RegisterTypeMembers(kCore);
    Class<VAttribute>(kCore, "System", "Attribute").Flags(kVTypeAttrPublic | kVTypeAttrAbstract);
}

void RegisterTimes()
{
    using Subtract = VTimeSpan (VSystemDateTime::*)(VDateTime);
    Enum<VDateTimeKind>(kCore, "System", "DateTimeKind")
        .Value("Unspecified", VDateTimeKind::Unspecified).Value("Utc", VDateTimeKind::Utc).Value("Local", VDateTimeKind::Local);
    // The field is in VTimeSpan and the members are in VSystemTimeSpan. ValueType is given the
    // first; the assignment binds the second to the same class, so that both C++ types lead to one
    // script class.
    VClassOf<VSystemTimeSpan>::klass = ValueType<VTimeSpan>(kCore, "System", "TimeSpan")
        .Field<&VTimeSpan::_ticks>("_ticks", kVFieldAttrPrivate)
        .HoldsNoReferences()
        .Method<&VSystemTimeSpan::FromTicks>("FromTicks")
        .Method<&VSystemTimeSpan::FromMilliseconds>("FromMilliseconds")
        .Method<&VSystemTimeSpan::FromSeconds>("FromSeconds")
        .Method<&VSystemTimeSpan::FromMinutes>("FromMinutes")
        .Method<&VSystemTimeSpan::FromHours>("FromHours")
        .Method<&VSystemTimeSpan::FromDays>("FromDays")
        .Method<&VSystemTimeSpan::get_Ticks>("get_Ticks")
        .Method<&VSystemTimeSpan::get_Days>("get_Days")
        .Method<&VSystemTimeSpan::get_Hours>("get_Hours")
        .Method<&VSystemTimeSpan::get_Minutes>("get_Minutes")
        .Method<&VSystemTimeSpan::get_Seconds>("get_Seconds")
        .Method<&VSystemTimeSpan::get_Milliseconds>("get_Milliseconds")
        .Method<&VSystemTimeSpan::get_TotalDays>("get_TotalDays")
        .Method<&VSystemTimeSpan::get_TotalHours>("get_TotalHours")
        .Method<&VSystemTimeSpan::get_TotalMinutes>("get_TotalMinutes")
        .Method<&VSystemTimeSpan::get_TotalSeconds>("get_TotalSeconds")
        .Method<&VSystemTimeSpan::get_TotalMilliseconds>("get_TotalMilliseconds")
        .Method<&VSystemTimeSpan::op_Addition>("op_Addition")
        .Method<&VSystemTimeSpan::op_Subtraction>("op_Subtraction")
        .Method<&VSystemTimeSpan::op_UnaryNegation>("op_UnaryNegation")
        .Method<&VSystemTimeSpan::op_Equality>("op_Equality")
        .Method<&VSystemTimeSpan::op_Inequality>("op_Inequality")
        .Method<&VSystemTimeSpan::op_LessThan>("op_LessThan")
        .Method<&VSystemTimeSpan::op_GreaterThan>("op_GreaterThan")
        .Method<&VSystemTimeSpan::Compare>("Compare")
        .Method<&VSystemTimeSpan::Add>("Add")
        .Method<&VSystemTimeSpan::Subtract>("Subtract")
        .Method<&VSystemTimeSpan::Duration>("Duration")
        .Override<&VSystemTimeSpan::Equals>("Equals")
        .Override<&VSystemTimeSpan::GetHashCode>("GetHashCode")
        .Override<&VSystemTimeSpan::ToString>("ToString")
        .Get();
    // Two C++ types share one class here, as for TimeSpan. Subtract and op_Subtraction are each
    // registered twice, with different operands. The cast states the exact SubtractDate signature:
    // a VDateTime by value, giving a VTimeSpan.
    VClassOf<VSystemDateTime>::klass = ValueType<VDateTime>(kCore, "System", "DateTime")
        .Field<&VDateTime::dateData>("dateData", kVFieldAttrPrivate)
        .HoldsNoReferences()
        .Method<&VSystemDateTime::New>("New")
        .Method<&VSystemDateTime::FromTicks>("FromTicks")
        .Method<&VSystemDateTime::get_UtcNow>("get_UtcNow")
        .Method<&VSystemDateTime::get_Now>("get_Now")
        .Method<&VSystemDateTime::SpecifyKind>("SpecifyKind")
        .Method<&VSystemDateTime::FromBinary>("FromBinary")
        .Method<&VSystemDateTime::IsLeapYear>("IsLeapYear")
        .Method<&VSystemDateTime::DaysInMonth>("DaysInMonth")
        .Method<&VSystemDateTime::get_Ticks>("get_Ticks")
        .Method<&VSystemDateTime::get_Kind>("get_Kind")
        .Method<&VSystemDateTime::get_Year>("get_Year")
        .Method<&VSystemDateTime::get_Month>("get_Month")
        .Method<&VSystemDateTime::get_Day>("get_Day")
        .Method<&VSystemDateTime::get_DayOfYear>("get_DayOfYear")
        .Method<&VSystemDateTime::get_DayOfWeek>("get_DayOfWeek")
        .Method<&VSystemDateTime::get_Hour>("get_Hour")
        .Method<&VSystemDateTime::get_Minute>("get_Minute")
        .Method<&VSystemDateTime::get_Second>("get_Second")
        .Method<&VSystemDateTime::get_Millisecond>("get_Millisecond")
        .Method<&VSystemDateTime::get_Date>("get_Date")
        .Method<&VSystemDateTime::ToBinary>("ToBinary")
        .Method<&VSystemDateTime::ToUniversalTime>("ToUniversalTime")
        .Method<&VSystemDateTime::ToLocalTime>("ToLocalTime")
        .Method<&VSystemDateTime::AddTicks>("AddTicks")
        .Method<&VSystemDateTime::AddMilliseconds>("AddMilliseconds")
        .Method<&VSystemDateTime::AddSeconds>("AddSeconds")
        .Method<&VSystemDateTime::AddMinutes>("AddMinutes")
        .Method<&VSystemDateTime::AddHours>("AddHours")
        .Method<&VSystemDateTime::AddDays>("AddDays")
        .Method<&VSystemDateTime::Add>("Add")
        .Method<static_cast<Subtract>(&VSystemDateTime::SubtractDate)>("Subtract")
        .Method<&VSystemDateTime::SubtractSpan>("Subtract")
        .Method<&VSystemDateTime::op_Addition>("op_Addition")
        .Method<&VSystemDateTime::op_Subtraction>("op_Subtraction")
        .Method<&VSystemDateTime::op_SubtractionSpan>("op_Subtraction")
        .Method<&VSystemDateTime::op_Equality>("op_Equality")
        .Method<&VSystemDateTime::op_Inequality>("op_Inequality")
        .Method<&VSystemDateTime::op_LessThan>("op_LessThan")
        .Method<&VSystemDateTime::op_GreaterThan>("op_GreaterThan")
        .Method<&VSystemDateTime::Compare>("Compare")
        .Method<&VSystemDateTime::ToStringWithFormat>("ToString")
        .Override<&VSystemDateTime::Equals>("Equals")
        .Override<&VSystemDateTime::GetHashCode>("GetHashCode")
        .Override<&VSystemDateTime::ToString>("ToString")
        .Get();
}

void RegisterText()
{
    // The two fields are declared in their order in the struct and must cover the whole instance,
    // as CheckImage requires. Three C++ functions answer to Append and two to AppendLine, each
    // with its own parameters.
    Class<VStringBuilder>(kCore, "System.Text", "StringBuilder")
        .Flags(kVTypeAttrPublic | kVTypeAttrSealed)
        .Field<&VStringBuilder::m_ChunkChars>("m_ChunkChars", kVFieldAttrPrivate)
        .Field<&VStringBuilder::m_Length>("m_Length", kVFieldAttrPrivate)
        .Method<&VStringBuilder::Append>("Append")
        .Method<&VStringBuilder::AppendChar>("Append")
        .Method<&VStringBuilder::AppendObject>("Append")
        .Method<&VStringBuilder::AppendLine>("AppendLine")
        .Method<&VStringBuilder::AppendLineText>("AppendLine")
        .Method<&VStringBuilder::AppendFormat>("AppendFormat")
        .Method<&VStringBuilder::Insert>("Insert")
        .Method<&VStringBuilder::Remove>("Remove")
        .Method<&VStringBuilder::Clear>("Clear")
        .Method<&VStringBuilder::get_Length>("get_Length")
        .Method<&VStringBuilder::set_Length>("set_Length")
        .Method<&VStringBuilder::get_Capacity>("get_Capacity")
        .Method<&VStringBuilder::get_Chars>("get_Chars")
        .Method<&VStringBuilder::set_Chars>("set_Chars")
        .Override<&VStringBuilder::ToString>("ToString");
    Class<VStringReader>(kCore, "System.IO", "StringReader")
        .Field<&VStringReader::_s>("_s", kVFieldAttrPrivate)
        .Field<&VStringReader::_pos>("_pos", kVFieldAttrPrivate)
        .Method<&VStringReader::ReadLine>("ReadLine")
        .Method<&VStringReader::ReadToEnd>("ReadToEnd")
        .Method<&VStringReader::Peek>("Peek")
        .Method<&VStringReader::Read>("Read");
}

void RegisterConvert()
{
    // Abstract and sealed together is how .NET metadata marks a static class: it can be neither
    // instantiated nor derived from. The VSystemConvert members are static too, so there are no
    // fields to declare.
    Class<VSystemConvert>(kCore, "System", "Convert")
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract | kVTypeAttrSealed)
        .Method<&VSystemConvert::ToBase64String>("ToBase64String")
        .Method<&VSystemConvert::FromBase64String>("FromBase64String");
}

// Makes an exception class that adds no fields: it keeps VException's layout whatever its parent,
// so an exception with data of its own cannot be made here. The class is returned so that it can
// serve as a parent in turn.
VClass* DeriveException(VClass* parent, const char* nameSpace, const char* name)
{
    return DerivedClass<VException>(parent, kCore, nameSpace, name).Get();
}

void RegisterExceptions()
{
    Class<VException>(kCore, "System", "Exception")
        .Field<&VException::message>("_message", kVFieldAttrPrivate)
        .Field<&VException::innerException>("_innerException", kVFieldAttrPrivate)
        .Field<&VException::stackTrace>("_stackTrace", kVFieldAttrPrivate)
        .Field<&VException::hresult>("_HResult", kVFieldAttrPrivate)
        .Method<&VException::get_HResult>("get_HResult");
    // The parent of the exceptions registered below, directly or through others.
    VClass* system = DeriveException(VClassOf<VException>::Get(), "System", "SystemException");
    for (const char* name : { "NullReferenceException", "IndexOutOfRangeException", "InvalidCastException", "InvalidOperationException",
                              "NotSupportedException", "OutOfMemoryException" })
        DeriveException(system, "System", name);
    // The inner call runs first and its result becomes the parent. A UriFormatException is thus
    // also a FormatException, and IsSubclassOf accepts it as one.
    DeriveException(DeriveException(system, "System", "FormatException"), "System", "UriFormatException");
    DeriveException(DeriveException(system, "System", "ArithmeticException"), "System", "OverflowException");
    DeriveException(DeriveException(system, "System", "TypeLoadException"), "System", "EntryPointNotFoundException");
    VClass* memberAccess = DeriveException(system, "System", "MemberAccessException");
    DeriveException(DeriveException(memberAccess, "System", "MissingMemberException"), "System", "MissingMethodException");
    // RaiseKeyNotFound looks this class up by this namespace and name, so the two places must
    // match.
    DeriveException(system, "System.Collections.Generic", "KeyNotFoundException");

    // ArgumentException has a field beyond those of VException, so it needs an instance size of
    // its own and goes through NewClass. The builder binds it to VArgumentException, which lets
    // the next line fetch it from VClassOf.
    ClassBuilder<VArgumentException>(NewClass(kCore, "System", "ArgumentException", system, sizeof(VArgumentException)))
        .Field<&VArgumentException::paramName>("m_paramName", kVFieldAttrPrivate);
    VClass* argument = VClassOf<VArgumentException>::Get();
    DerivedClass<VArgumentException>(argument, kCore, "System", "ArgumentNullException");
    DerivedClass<VArgumentException>(argument, kCore, "System", "ArgumentOutOfRangeException");
}

// Gives the Monitor class a C++ type to register; its methods are free functions and it has no
// state.
struct VSystemMonitor : VObject
{
};

void RegisterDelegatesAndEvents()
{
    Class<VSystemMonitor>(kCore, "System.Threading", "Monitor")
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract | kVTypeAttrSealed)
        .Method<&MonitorEnter>("Enter")
        .Method<&MonitorExit>("Exit")
        .Method<&MonitorTryEnter>("TryEnter");
    Class<VDelegate>(kCore, "System", "Delegate")
        .RuntimeLayout()
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract)
        .Method<&VSystemDelegate::CreateDelegate>("CreateDelegate")
        .Method<&VSystemDelegate::CreateStaticDelegate>("CreateDelegate")
        .Method<&VSystemDelegate::get_Method>("get_Method")
        .Method<&VSystemDelegate::get_Target>("get_Target");
    // VDelegate serves for the whole chain, since neither subclass adds data. Delegate and
    // MulticastDelegate are marked abstract; UnhandledExceptionEventHandler is registered without
    // that flag.
    VClass* multicast = DerivedClass<VDelegate>(VClassOf<VDelegate>::Get(), kCore, "System", "MulticastDelegate").Flags(kVTypeAttrPublic | kVTypeAttrAbstract).Get();
    DerivedClass<VDelegate>(multicast, kCore, "System", "UnhandledExceptionEventHandler");
    // EventArgs adds nothing to Object and is kept as the parent. UnhandledExceptionEventArgs is
    // made through NewClass so that both this parent and its larger instance size can be stated.
    VClass* eventArgs = DerivedClass<VObject>(VClassOf<VObject>::Get(), kCore, "System", "EventArgs").Get();
    ClassBuilder<VUnhandledExceptionEventArgs>(NewClass(kCore, "System", "UnhandledExceptionEventArgs", eventArgs, sizeof(VUnhandledExceptionEventArgs)))
        .Field<&VUnhandledExceptionEventArgs::exception>("exception", kVFieldAttrPrivate)
        .Field<&VUnhandledExceptionEventArgs::isTerminating>("m_isTerminating", kVFieldAttrPrivate);
}

// Dictionary<K,V>: keys and values are arrays of the two type parameters.
void RegisterDictionaryDefinition()
{
    using ObjectDictionary = VDictionary<VObject*, VObject*>;
    // The definition is described through the VObject* instantiation. Keys and values lie in
    // arrays of their own, so the object holds references to those arrays rather than the keys and
    // values themselves, and a wider K or V does not widen it.
    VClass* dictionary = NewClass(kCore, "System.Collections.Generic", "Dictionary`2", VClassOf<VObject>::Get(), sizeof(ObjectDictionary));
    dictionary->genericParameterCount = 2;
    // IDictionary must already be registered, which is why RegisterCollections calls this after
    // its interfaces.
    dictionary->interfaces.push_back(VClassOf<VIDictionary>::Get());
    // GenericField takes the number of the type parameter, 0 for K and 1 for V, and `true` for an
    // array of it: in Dictionary<int, string> _keys is an int[] and _values a string[].
    ClassBuilder<ObjectDictionary>(dictionary, false)
        .Field<&ObjectDictionary::_buckets>("_buckets", kVFieldAttrPrivate)
        .Field<&ObjectDictionary::_hashCodes>("_hashCodes", kVFieldAttrPrivate)
        .Field<&ObjectDictionary::_next>("_next", kVFieldAttrPrivate)
        .GenericField<&ObjectDictionary::_keys>("_keys", 0, true, kVFieldAttrPrivate)
        .GenericField<&ObjectDictionary::_values>("_values", 1, true, kVFieldAttrPrivate)
        .Field<&ObjectDictionary::_used>("_used", kVFieldAttrPrivate)
        .Field<&ObjectDictionary::_freeList>("_freeList", kVFieldAttrPrivate)
        .Field<&ObjectDictionary::_freeCount>("_freeCount", kVFieldAttrPrivate)
        .Field<&ObjectDictionary::_version>("_version", kVFieldAttrPrivate);
}

// Stack<T> and Queue<T> hold their items in an array of T.
void RegisterStackAndQueueDefinitions()
{
    using ObjectStack = VStack<VObject*>;
    VClass* stack = NewClass(kCore, "System.Collections.Generic", "Stack`1", VClassOf<VObject>::Get(), sizeof(ObjectStack));
    stack->genericParameterCount = 1;
    stack->interfaces.push_back(VClassOf<VICollection>::Get());
    // The C++ member _items is published to scripts as _array, so a lookup by field name must use
    // the latter.
    ClassBuilder<ObjectStack>(stack, false)
        .GenericField<&ObjectStack::_items>("_array", 0, true, kVFieldAttrPrivate)
        .Field<&ObjectStack::_size>("_size", kVFieldAttrPrivate)
        .Field<&ObjectStack::_version>("_version", kVFieldAttrPrivate);
    using ObjectQueue = VQueue<VObject*>;
    VClass* queue = NewClass(kCore, "System.Collections.Generic", "Queue`1", VClassOf<VObject>::Get(), sizeof(ObjectQueue));
    queue->genericParameterCount = 1;
    queue->interfaces.push_back(VClassOf<VICollection>::Get());
    ClassBuilder<ObjectQueue>(queue, false)
        .GenericField<&ObjectQueue::_array>("_array", 0, true, kVFieldAttrPrivate)
        .Field<&ObjectQueue::_head>("_head", kVFieldAttrPrivate)
        .Field<&ObjectQueue::_size>("_size", kVFieldAttrPrivate)
        .Field<&ObjectQueue::_version>("_version", kVFieldAttrPrivate);
}

// Interfaces come first because the classes below name them, and a derived interface comes after
// its base: IDictionary needs ICollection, which needs IEnumerable.
void RegisterCollections()
{
    const char* collections = "System.Collections";
    Interface<VIDisposable>(kCore, "System", "IDisposable").Abstract<void()>("Dispose");
    Interface<VIEnumerator>(kCore, collections, "IEnumerator")
        .Abstract<bool()>("MoveNext")
        .Abstract<VObject*()>("get_Current")
        .Abstract<void()>("Reset");
    // This interface and the three after it declare no members, so CheckImage asks no methods of a
    // class that implements them; they serve type tests such as IsAssignableFrom.
    Interface<VIEnumerable>(kCore, collections, "IEnumerable");
    Interface<VICollection>(kCore, collections, "ICollection").Implements<VIEnumerable>();
    Interface<VIList>(kCore, collections, "IList").Implements<VICollection>();
    Interface<VIDictionary>(kCore, collections, "IDictionary").Implements<VICollection>();

    // The fields belong to the base VArrayList, hence the pointers to its members. The constructor
    // has nothing to do: a null _items with _size 0 is a valid empty list, and Add makes the
    // array.
    Class<VSystemArrayList>(kCore, collections, "ArrayList")
        .Implements<VIList>()
        .Field<&VArrayList::items>("_items", kVFieldAttrPrivate)
        .Field<&VArrayList::size>("_size", kVFieldAttrPrivate)
        .Field<&VArrayList::version>("_version", kVFieldAttrPrivate)
        .Constructor<&VSystemArrayList::Ctor>()
        .Method<&VSystemArrayList::get_Count>("get_Count")
        .Method<&VSystemArrayList::get_Item>("get_Item")
        .Method<&VSystemArrayList::set_Item>("set_Item")
        .Method<&VSystemArrayList::Add>("Add")
        .Method<&VSystemArrayList::Insert>("Insert")
        .Method<&VSystemArrayList::RemoveAt>("RemoveAt")
        .Method<&VSystemArrayList::IndexOf>("IndexOf")
        .Method<&VSystemArrayList::Contains>("Contains")
        .Method<&VSystemArrayList::Clear>("Clear");
    // `order` and `added` stand last, apart from the fields they work with, because the
    // declarations follow the instance's layout. CheckImage goes through them in declaration
    // order, so moving one line would make it report a fault.
    Class<VSystemHashtable>(kCore, collections, "Hashtable")
        .Implements<VIDictionary>()
        .Field<&VHashtable::keys>("keys", kVFieldAttrPrivate)
        .Field<&VHashtable::values>("values", kVFieldAttrPrivate)
        .Field<&VHashtable::hashes>("hashes", kVFieldAttrPrivate)
        .Field<&VHashtable::count>("count", kVFieldAttrPrivate)
        .Field<&VHashtable::occupied>("occupied", kVFieldAttrPrivate)
        .Field<&VHashtable::order>("order", kVFieldAttrPrivate)
        .Field<&VHashtable::added>("added", kVFieldAttrPrivate)
        .Constructor<&VSystemHashtable::Ctor>()
        .Method<&VSystemHashtable::get_Count>("get_Count")
        .Method<&VSystemHashtable::get_Item>("get_Item")
        .Method<&VSystemHashtable::set_Item>("set_Item")
        .Method<&VSystemHashtable::Add>("Add")
        .Method<&VSystemHashtable::ContainsKey>("ContainsKey")
        .Method<&VSystemHashtable::Remove>("Remove")
        .Method<&VSystemHashtable::Clear>("Clear")
        .Method<&VSystemHashtable::Clone>("Clone")
        .Method<&VSystemHashtable::get_Keys>("get_Keys")
        .Method<&VSystemHashtable::get_Values>("get_Values")
        .Method<&VSystemHashtable::GetEnumerator>("GetEnumerator");

    Class<VSystemStack>(kCore, collections, "Stack")
        .Implements<VICollection>()
        .Field<&VSystemStack::_items>("_array", kVFieldAttrPrivate)
        .Field<&VSystemStack::_size>("_size", kVFieldAttrPrivate)
        .Field<&VSystemStack::_version>("_version", kVFieldAttrPrivate)
        .Method<&VSystemStack::Push>("Push")
        .Method<&VSystemStack::Pop>("Pop")
        .Method<&VSystemStack::Peek>("Peek")
        .Method<&VSystemStack::get_Count>("get_Count")
        .Method<&VSystemStack::Contains>("Contains")
        .Method<&VSystemStack::Clear>("Clear");

    // List<T> is a generic definition; each instance's item array (the second field) holds its T.
    using ObjectList = VList<VObject*>;
    VClass* list = NewClass(kCore, "System.Collections.Generic", "List`1", VClassOf<VObject>::Get(), sizeof(ObjectList));
    list->genericParameterCount = 1;
    list->interfaces.push_back(VClassOf<VIList>::Get());
    // Goes in before the builder's fields so that _items stays the second field. Being static, it
    // takes no room in the instance.
    Detail::AddField(list, "EmptyArray", &TypeOf<VArrayOf<VObject*>*>, kVFieldAttrPrivate | kVFieldAttrStatic, -1, nullptr);
    ClassBuilder<ObjectList>(list, false)
        .GenericField<&ObjectList::_items>("_items", 0, true, kVFieldAttrPrivate)
        .Field<&ObjectList::_size>("_size", kVFieldAttrPrivate)
        .Field<&ObjectList::_version>("_version", kVFieldAttrPrivate);
    RegisterDictionaryDefinition();
    RegisterStackAndQueueDefinitions();

    // The four virtuals meet the three members of IEnumerator and the one of IDisposable; names
    // and signatures must match the Abstract lines of those interfaces, or CheckImage reports a
    // missing implementation.
    Class<VSystemCoroutineEnumerator>(kCore, "Vaxo", "CoroutineEnumerator")
        .RuntimeLayout()
        .Flags(kVTypeAttrPublic | kVTypeAttrSealed)
        .Implements<VIEnumerator>()
        .Implements<VIDisposable>()
        .Virtual<&VSystemCoroutineEnumerator::MoveNext>("MoveNext")
        .Virtual<&VSystemCoroutineEnumerator::get_Current>("get_Current")
        .Virtual<&VSystemCoroutineEnumerator::Reset>("Reset")
        .Virtual<&VSystemCoroutineEnumerator::Dispose>("Dispose");
    // The runtime's own VCoroutineEnumerator type gets the same class, so objects made under that
    // type have the members above.
    VClassOf<VCoroutineEnumerator>::klass = VClassOf<VSystemCoroutineEnumerator>::Get();
}
}

// std::call_once lets later calls return without work and makes concurrent callers wait for the
// first to finish. A registration step must not call this function itself, since it would wait for
// its own completion. If a step threw, the next call would start again from the first step.
void RegisterCoreLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterObjectAndPrimitives();
        RegisterStringsAndTypes();
        RegisterExceptions();
        RegisterReflectionClasses(kCore);
        RegisterDelegatesAndEvents();
        RegisterCollections();
        RegisterConvert();
        RegisterTimes();
        RegisterText();
        RegisterUtilityClasses(kCore);
        // Must stay last: it lays out the method and interface tables from what has been declared,
        // so a class registered after it would get neither tables nor a check.
        FinishImage(kCoreLibraryImageName);
    });
}
}
