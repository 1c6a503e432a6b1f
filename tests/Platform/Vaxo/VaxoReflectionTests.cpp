#include <limits>
#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoMethodInfo.h"
#include "Platform/Vaxo/VaxoReflection.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Platform/Vaxo/VaxoTypeMembers.h"
#include "VaxoTestRuntime.h"

namespace
{
constexpr const char* kReflectionImage = "ReflectionTests.dll";

struct ReflectedMark : VAttribute
{
};

struct ReflectedBase : VObject
{
    int32_t hits;
    int32_t Hidden() { return ++hits; }
    static int32_t Twice(int32_t value) { return value * 2; }
    int32_t Kind() { return 1; }
};

struct ReflectedDerived : ReflectedBase
{
    int32_t Kind() { return 2; }
    VString* Describe(int32_t count, VString* text)
    {
        return Vaxo::NewStringUtf8((std::to_string(count) + ":" + (text != nullptr ? Vaxo::StringToUtf8(text) : std::string("null"))).c_str());
    }
    void Fail() { Vaxo::RaiseCoreException("InvalidOperationException", "inner"); }
};

struct ReflectedPair
{
    int32_t id;
    VString* name;
    double weight;
};

struct ReflectedAction : VDelegate
{
    using Signature = VString*(int32_t, VString*);
};

struct ReflectedImage
{
    ReflectedImage()
    {
        Vaxo::Class<ReflectedMark, VAttribute>(kReflectionImage, "Tests", "ReflectedMark");
        Vaxo::Class<ReflectedBase>(kReflectionImage, "Tests", "ReflectedBase")
            .Field<&ReflectedBase::hits>("hits")
            .Method<&ReflectedBase::Hidden>("Hidden")
            .Method<&ReflectedBase::Twice>("Twice")
            .Virtual<&ReflectedBase::Kind>("Kind");
        Vaxo::Class<ReflectedDerived, ReflectedBase>(kReflectionImage, "Tests", "ReflectedDerived")
            .Attribute(VClassOf<ReflectedMark>::Get())
            .Override<&ReflectedDerived::Kind>("Kind")
            .Method<&ReflectedDerived::Describe>("Describe")
            .Method<&ReflectedDerived::Fail>("Fail");
        Vaxo::ValueType<ReflectedPair>(kReflectionImage, "Tests", "ReflectedPair")
            .Field<&ReflectedPair::id>("id")
            .Field<&ReflectedPair::name>("name")
            .Field<&ReflectedPair::weight>("weight");
        Vaxo::Delegate<ReflectedAction>(kReflectionImage, "Tests", "ReflectedAction");
        Vaxo::FinishImage(kReflectionImage);
    }
};

void EnsureReflectedImage() { static ReflectedImage image; }

VSystemTypeObject* TypeOf(VClass* klass) { return static_cast<VSystemTypeObject*>(Vaxo::GetSystemType(klass)); }

VMethodBase* Method(VClass* klass, const char* name, int32_t flags = Vaxo::kDefaultLookupFlags)
{
    return static_cast<VMethodBase*>(TypeOf(klass)->GetMethodWithFlags(Utf8(name), flags));
}

class VaxoReflectionTest : public VaxoTest
{
protected:
    void SetUp() override
    {
        VaxoTest::SetUp();
        EnsureReflectedImage();
    }
};
}

TEST_F(VaxoReflectionTest, TypesAnswerTheirNamesKindsAndRelations)
{
    VSystemTypeObject* derived = TypeOf(VClassOf<ReflectedDerived>::Get());
    EXPECT_EQ(Vaxo::StringToUtf8(derived->get_AssemblyQualifiedName()), "Tests.ReflectedDerived, ReflectionTests, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(derived->get_BaseType(), Vaxo::GetSystemType(VClassOf<ReflectedBase>::Get()));
    EXPECT_TRUE(TypeOf(VClassOf<ReflectedBase>::Get())->IsAssignableFrom(derived));
    EXPECT_FALSE(derived->IsAssignableFrom(TypeOf(VClassOf<ReflectedBase>::Get())));
    EXPECT_FALSE(derived->IsAssignableFrom(nullptr));
    EXPECT_TRUE(derived->IsSubclassOf(TypeOf(VClassOf<ReflectedBase>::Get())));
    EXPECT_FALSE(derived->IsSubclassOf(derived));

    // Primitive and value-type answers agree: every primitive is a value type, not every value type a primitive.
    const struct
    {
        VClass* klass;
        bool primitive, valueType;
    } kinds[] = {
        { Vaxo::ClassOfType<int32_t>(), true, true },         { Vaxo::ClassOfType<double>(), true, true },
        { Vaxo::ClassOfType<bool>(), true, true },            { Vaxo::ClassOfType<char16_t>(), true, true },
        { VClassOf<ReflectedPair>::Get(), false, true },      { Vaxo::FindClassInCoreLibrary("System", "DateTime"), false, true },
        { VClassOf<VString>::Get(), false, false },           { VClassOf<ReflectedDerived>::Get(), false, false },
    };
    for (const auto& k : kinds)
    {
        EXPECT_EQ(TypeOf(k.klass)->get_IsPrimitive(), k.primitive) << k.klass->name;
        EXPECT_EQ(TypeOf(k.klass)->get_IsValueType(), k.valueType) << k.klass->name;
        EXPECT_FALSE(TypeOf(k.klass)->get_IsArray()) << k.klass->name;
    }
    for (VClass* element : { Vaxo::ClassOfType<int32_t>(), VClassOf<VString>::Get(), VClassOf<ReflectedDerived>::Get() })
        EXPECT_TRUE(TypeOf(Vaxo::GetArrayClass(element, 1))->get_IsArray()) << element->name;
}

TEST_F(VaxoReflectionTest, GetTypeResolvesPlainAndAssemblyQualifiedNamesWithoutRaising)
{
    const struct
    {
        const char* name;
        VClass* expected;
    } cases[] = {
        { "System.Int32", Vaxo::ClassOfType<int32_t>() },
        { "Tests.ReflectedDerived", VClassOf<ReflectedDerived>::Get() },
        { "Tests.ReflectedDerived, ReflectionTests", VClassOf<ReflectedDerived>::Get() },
        { "Tests.ReflectedDerived, ReflectionTests, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", VClassOf<ReflectedDerived>::Get() },
        { "System.String, mscorlib", VClassOf<VString>::Get() },
        { "Tests.ReflectedDerived, mscorlib", nullptr },
        { "Tests.Missing", nullptr },
        { "Tests.ReflectedDerived, NoSuchAssembly", nullptr },
        { "", nullptr },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VSystemTypeObject::GetType(Utf8(c.name)), Vaxo::GetSystemType(c.expected)) << c.name;
    // The qualified name reads back as its type.
    VSystemTypeObject* pair = TypeOf(VClassOf<ReflectedPair>::Get());
    EXPECT_EQ(VSystemTypeObject::GetType(pair->get_AssemblyQualifiedName()), pair);
}

TEST_F(VaxoReflectionTest, GetMethodFindsBaseMethodsByKindAndParameterTypes)
{
    VClass* derived = VClassOf<ReflectedDerived>::Get();
    constexpr int32_t kInstance = 0x4 | 0x10 | 0x20;
    constexpr int32_t kStatic = 0x8 | 0x10 | 0x20;
    // A base's instance method is found from the derived class; a static one only with the static flag.
    EXPECT_NE(Method(derived, "Hidden", kInstance), nullptr);
    EXPECT_EQ(Method(derived, "Twice", kInstance), nullptr);
    EXPECT_NE(Method(derived, "Twice", kStatic), nullptr);
    EXPECT_EQ(Method(derived, "Missing"), nullptr);
    // One object per method: two lookups compare as the same.
    EXPECT_EQ(Method(derived, "Hidden", kInstance), Method(VClassOf<ReflectedBase>::Get(), "Hidden", kInstance));

    VArrayOf<VObject*>* fitting = ObjectArray({ Vaxo::GetSystemType(Vaxo::ClassOfType<int32_t>()), Vaxo::GetSystemType(VClassOf<VString>::Get()) });
    VArrayOf<VObject*>* swapped = ObjectArray({ Vaxo::GetSystemType(VClassOf<VString>::Get()), Vaxo::GetSystemType(Vaxo::ClassOfType<int32_t>()) });
    auto* describe = static_cast<VMethodBase*>(TypeOf(derived)->GetMethodWithTypes(Utf8("Describe"), fitting));
    ASSERT_NE(describe, nullptr);
    EXPECT_EQ(TypeOf(derived)->GetMethodWithTypes(Utf8("Describe"), swapped), nullptr);
    EXPECT_EQ(Vaxo::StringToUtf8(describe->ToString()), "System.String Describe(System.Int32, System.String)");
    VArrayOf<VObject*>* parameters = describe->GetParameters();
    ASSERT_EQ(parameters->length, 2);
    auto* second = static_cast<VParameterInfo*>(VArrayElements<VObject*>(parameters)[1]);
    EXPECT_EQ(second->get_ParameterType(), Vaxo::GetSystemType(VClassOf<VString>::Get()));
    EXPECT_EQ(second->get_Position(), 1);
    EXPECT_EQ(describe->get_ReturnType(), Vaxo::GetSystemType(VClassOf<VString>::Get()));
    EXPECT_EQ(describe->get_DeclaringType(), Vaxo::GetSystemType(derived));
}

TEST_F(VaxoReflectionTest, InvokeChecksItsTargetAndArgumentsAndWrapsWhatTheMethodRaises)
{
    VClass* derived = VClassOf<ReflectedDerived>::Get();
    VObject* target = Vaxo::NewObject(derived);
    VMethodBase* describe = Method(derived, "Describe");
    EXPECT_EQ(Vaxo::StringToUtf8(static_cast<VString*>(describe->Invoke(target, ObjectArray({ BoxedInt(3), Utf8("x") })))), "3:x");
    // A null value argument passes zero; a null reference argument passes null.
    EXPECT_EQ(Vaxo::StringToUtf8(static_cast<VString*>(describe->Invoke(target, ObjectArray({ nullptr, nullptr })))), "0:null");
    // Virtual methods run the target's override; static ones ignore the target.
    EXPECT_EQ(*static_cast<int32_t*>(Vaxo::Unbox(Method(VClassOf<ReflectedBase>::Get(), "Kind")->Invoke(target, ObjectArray({})))), 2);
    EXPECT_EQ(*static_cast<int32_t*>(Vaxo::Unbox(Method(derived, "Twice", 0x8 | 0x10)->Invoke(nullptr, ObjectArray({ BoxedInt(21) })))), 42);

    // Calls by name pass references as they are.
    EXPECT_EQ(Vaxo::StringToUtf8(static_cast<VString*>(Vaxo::InvokeMethodByName(derived, "Describe", 0x100 | 0x4 | 0x10, target, ObjectArray({ BoxedInt(5), Utf8("z") })))),
              "5:z");

    const struct
    {
        const char* name;
        VObject* target;
        VArrayOf<VObject*>* arguments;
        const char* raised;
    } failures[] = {
        { "no target", nullptr, ObjectArray({ BoxedInt(1), Utf8("x") }), "System.Reflection.TargetException: Non-static method requires a target." },
        { "too few", target, ObjectArray({ BoxedInt(1) }), "System.Reflection.TargetParameterCountException: Parameter count mismatch." },
        { "wrong class", target, ObjectArray({ Utf8("1"), Utf8("x") }), "System.ArgumentException: Object of type 'System.String' cannot be converted to type 'System.Int32'." },
    };
    for (const auto& f : failures)
        EXPECT_EQ(Raised([&] { describe->Invoke(f.target, f.arguments); }).substr(0, std::string(f.raised).size()), f.raised) << f.name;
    try
    {
        Method(derived, "Fail")->Invoke(target, ObjectArray({}));
        ADD_FAILURE() << "nothing raised";
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        auto* exception = static_cast<VException*>(wrapper.GetException());
        EXPECT_STREQ(exception->klass->name, "TargetInvocationException");
        ASSERT_NE(exception->innerException, nullptr);
        EXPECT_STREQ(exception->innerException->klass->name, "InvalidOperationException");
    }
}

TEST_F(VaxoReflectionTest, DelegatesAreCreatedFromMethodObjectsAndReportThem)
{
    VClass* derived = VClassOf<ReflectedDerived>::Get();
    VObject* target = Vaxo::NewObject(derived);
    VObject* actionType = Vaxo::GetSystemType(VClassOf<ReflectedAction>::Get());
    VMethodBase* describe = Method(derived, "Describe");
    auto* delegate = static_cast<VSystemDelegate*>(VSystemDelegate::CreateDelegate(actionType, target, describe));
    EXPECT_EQ(delegate->get_Method(), describe);
    EXPECT_EQ(delegate->get_Target(), target);
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::InvokeDelegate<VString*>(delegate, 4, Utf8("y"))), "4:y");
    EXPECT_EQ(Raised([&] { VSystemDelegate::CreateDelegate(actionType, target, Method(derived, "Hidden")); }).rfind("System.ArgumentException", 0), 0u);
    EXPECT_EQ(Raised([&] { VSystemDelegate::CreateDelegate(actionType, target, nullptr); }).rfind("System.ArgumentNullException", 0), 0u);
    EXPECT_EQ(Raised([&] { VSystemDelegate::CreateStaticDelegate(actionType, describe); }).rfind("System.ArgumentException", 0), 0u);
}

TEST_F(VaxoReflectionTest, ConstructorsGenericInstancesAndAttributesAreReachedThroughTheirType)
{
    VSystemTypeObject* derived = TypeOf(VClassOf<ReflectedDerived>::Get());
    auto* constructor = static_cast<VConstructorInfo*>(derived->GetConstructor(ObjectArray({})));
    ASSERT_NE(constructor, nullptr);
    EXPECT_STREQ(constructor->klass->name, "ConstructorInfo");
    EXPECT_EQ(constructor->InvokeConstructor(ObjectArray({}))->klass, VClassOf<ReflectedDerived>::Get());
    EXPECT_EQ(derived->GetConstructor(ObjectArray({ Vaxo::GetSystemType(Vaxo::ClassOfType<int32_t>()) })), nullptr);

    auto* listDefinition = static_cast<VSystemTypeObject*>(VSystemTypeObject::GetType(Utf8("System.Collections.Generic.List`1")));
    ASSERT_NE(listDefinition, nullptr);
    auto* listOfStrings = static_cast<VSystemTypeObject*>(listDefinition->MakeGenericType(ObjectArray({ Vaxo::GetSystemType(VClassOf<VString>::Get()) })));
    ASSERT_NE(listOfStrings, nullptr);
    EXPECT_TRUE(listOfStrings->get_IsGenericType());
    EXPECT_EQ(listOfStrings, listDefinition->MakeGenericType(ObjectArray({ Vaxo::GetSystemType(VClassOf<VString>::Get()) })));
    EXPECT_EQ(VArrayElements<VObject*>(listOfStrings->GetGenericArguments())[0], Vaxo::GetSystemType(VClassOf<VString>::Get()));
    EXPECT_EQ(Raised([&] { derived->MakeGenericType(ObjectArray({ derived })); }).rfind("System.InvalidOperationException", 0), 0u);
    EXPECT_EQ(Raised([&] { listDefinition->MakeGenericType(ObjectArray({ derived, derived })); }).rfind("System.ArgumentException", 0), 0u);

    VObject* mark = Vaxo::GetSystemType(VClassOf<ReflectedMark>::Get());
    EXPECT_TRUE(derived->IsDefined(mark, false));
    EXPECT_FALSE(TypeOf(VClassOf<ReflectedBase>::Get())->IsDefined(mark, true));
    VArrayOf<VObject*>* attributes = derived->GetCustomAttributes(true);
    ASSERT_EQ(attributes->length, 1);
    EXPECT_EQ(VArrayElements<VObject*>(attributes)[0]->klass, VClassOf<ReflectedMark>::Get());
}

TEST_F(VaxoReflectionTest, BoxedStructsCompareAndHashFieldByField)
{
    VClass* pairClass = VClassOf<ReflectedPair>::Get();
    auto box = [&](int32_t id, const char* name, double weight) {
        ReflectedPair pair { id, name != nullptr ? Vaxo::NewStringUtf8(name) : nullptr, weight };
        return Vaxo::Box(pairClass, &pair);
    };
    VObject* a = box(1, "one", 0.0);
    const struct
    {
        const char* name;
        VObject* other;
        bool equal;
    } cases[] = {
        { "equal strings in other objects", box(1, "one", 0.0), true },
        { "negative zero", box(1, "one", -0.0), true },
        { "another id", box(2, "one", 0.0), false },
        { "another name", box(1, "two", 0.0), false },
        { "a null name", box(1, nullptr, 0.0), false },
        { "another weight", box(1, "one", 0.5), false },
        { "null", nullptr, false },
        { "another class", BoxedInt(1), false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Vaxo::ObjectEquals(a, c.other), c.equal) << c.name;
        if (c.equal)
        {
            EXPECT_EQ(Vaxo::ObjectHashCode(a), Vaxo::ObjectHashCode(c.other)) << c.name;
        }
    }
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(Vaxo::ObjectEquals(box(1, nullptr, nan), box(1, nullptr, nan)));
}
