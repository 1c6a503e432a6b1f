/*
 * Shared setup for the runtime tests: a small image of managed types, a one-time start of the
 * runtime, and helpers that build managed values or describe what an action raised. Tests derived
 * from VaxoTest reach the runtime through SetUp, which starts it and registers the image on first
 * use. Later tests share that runtime and whatever static state earlier ones left.
 */
#pragma once
#include <gtest/gtest.h>
#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoString.h"

// The runtime is started once per test program, on the main thread, with a small test image.
struct ICounter {};

struct TestAnimal : VObject
{
    int32_t legs;
    VString* name;
    static inline int32_t s_Population = 0;

    // A plain method registered as the managed constructor; C++ construction of the struct does
    // not set legs.
    void Ctor() { legs = 4; }
    VString* Speak() { return Vaxo::NewStringUtf8("..."); }
    int32_t Count() { return legs; }
};

// Ctor does not call the base one, so a bird ends with 2 legs. Speak merely hides the base method
// in C++; it overrides only through its registration, so a direct call on a TestAnimal pointer
// runs the animal's version.
struct TestBird : TestAnimal
{
    float wingSpan;
    TestAnimal* partner;

    void Ctor() { legs = 2; }
    VString* Speak() { return Vaxo::NewStringUtf8("tweet"); }
};

struct TestPoint
{
    float x;
    float y;
};

enum class TestColour : uint8_t
{
    Red,
    Green,
};

struct TestNest : VObject
{
    struct Inner : VObject
    {
        TestColour colour;
    };
};

constexpr const char* kTestImage = "Tests.dll";

// Types are registered after those they refer to: ICounter before Animal, Animal before Bird, and
// Nest before Inner. FinishImage comes last, once all of them are described. A new type belongs
// above that call.
inline void RegisterTestImage()
{
    Vaxo::Interface<ICounter>(kTestImage, "Tests", "ICounter").Abstract<int32_t()>("Count");
    Vaxo::Class<TestAnimal>(kTestImage, "Tests", "Animal")
        .Implements<ICounter>()
        .Field<&TestAnimal::legs>("legs")
        .Field<&TestAnimal::name>("name")
        .StaticField<&TestAnimal::s_Population>("s_Population")
        .Constructor<&TestAnimal::Ctor>()
        .Virtual<&TestAnimal::Speak>("Speak")
        .Virtual<&TestAnimal::Count>("Count");
    Vaxo::Class<TestBird, TestAnimal>(kTestImage, "Tests", "Bird")
        .Field<&TestBird::wingSpan>("wingSpan")
        .Field<&TestBird::partner>("partner")
        .Constructor<&TestBird::Ctor>()
        .Override<&TestBird::Speak>("Speak");
    Vaxo::Enum<TestColour>(kTestImage, "Tests", "Colour");
    Vaxo::Class<TestNest>(kTestImage, "Tests", "Nest");
    Vaxo::Class<TestNest::Inner>(kTestImage, "", "Inner").NestedIn<TestNest>().Field<&TestNest::Inner::colour>("colour");
    Vaxo::ValueType<TestPoint>(kTestImage, "Tests", "Point").HoldsNoReferences().Field<&TestPoint::x>("x").Field<&TestPoint::y>("y");
    Vaxo::FinishImage(kTestImage);
}

inline void StartTestRuntime()
{
    // The initialiser of a local static runs once per process, so repeated SetUp calls neither
    // restart the runtime nor register the types twice.
    static bool started = [] {
        Vaxo::StartRuntime(VRuntimeOptions {});
        RegisterTestImage();
        return true;
    }();
    (void)started;
}

inline VString* Utf8(const char* text) { return Vaxo::NewStringUtf8(text); }

inline VObject* BoxedInt(int32_t value) { return Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &value); }

// A managed object array of the values, in order.
inline VArrayOf<VObject*>* ObjectArray(std::initializer_list<VObject*> values)
{
    auto* array = Vaxo::NewArrayOf<VObject*>(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (VObject* value : values)
        VArrayElements<VObject*>(array)[i++] = value;
    return array;
}

// "Namespace.Class: message" of an exception; "nothing" for none.
inline std::string RaisedBy(VObject* exception) { return exception != nullptr ? Vaxo::DescribeException(exception) : "nothing"; }

// What the action raised, as RaisedBy describes it.
template<class F>
std::string Raised(F&& action)
{
    // Only managed exceptions are turned into text; a different native exception passes through to
    // the test. Callers that care only about the type compare the start of the result.
    try
    {
        action();
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        return RaisedBy(wrapper.GetException());
    }
    return "nothing";
}

class VaxoTest : public ::testing::Test
{
protected:
    void SetUp() override { StartTestRuntime(); }
};
