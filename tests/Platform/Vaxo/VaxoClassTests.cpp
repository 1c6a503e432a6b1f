/*
 * Checks the class records of the Vaxo runtime and the object operations built on them: lookup,
 * field layout, construction, virtual calls, boxing, casts and Invoke. The tests work on classes
 * of a shared test image, and those that need a faulty class or a special class constructor
 * declare one in another image, so that the shared image still passes CheckImage. Managed errors
 * reach native callers as VaxoExceptionWrapper, except through Invoke, which hands them back in
 * its out parameter.
 */
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "VaxoTestRuntime.h"

namespace
{
VClass* AnimalClass() { return VClassOf<TestAnimal>::Get(); }
VClass* BirdClass() { return VClassOf<TestBird>::Get(); }

std::string ExceptionText(const VaxoExceptionWrapper& wrapper) { return Vaxo::DescribeException(wrapper.GetException()); }
}

TEST_F(VaxoTest, ClassesAreFoundByImageNamespaceAndName)
{
    VImage* image = Vaxo::FindImage(kTestImage);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Vaxo::FindClass(image, "Tests", "Bird"), BirdClass());
    EXPECT_EQ(Vaxo::FindClass(image, "Tests", "Missing"), nullptr);
    EXPECT_EQ(Vaxo::FindClass(image, "Other", "Bird"), nullptr);
    EXPECT_NE(Vaxo::FindClassInCoreLibrary("System.Collections", "Hashtable"), nullptr);
    EXPECT_EQ(BirdClass()->parent, AnimalClass());

    // A nested class keeps its declaring class's namespace and is looked up as declaring name,
    // slash, own name.
    VClass* inner = Vaxo::FindClass(image, "Tests", "Nest/Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->declaringClass, VClassOf<TestNest>::Get());
    EXPECT_EQ(Vaxo::FindClass(image, "", "Inner"), nullptr);
    // GetTypeName hands over a block that the caller owns and must give back through
    // FreeMemoryBlock once the text has been compared.
    char* name = Vaxo::GetTypeName(&inner->byValType);
    EXPECT_STREQ(name, "Tests.Nest/Inner");
    Vaxo::FreeMemoryBlock(name);
}

TEST_F(VaxoTest, EnumsStoreTheirUnderlyingType)
{
    VClass* colour = VClassOf<TestColour>::Get();
    EXPECT_TRUE(colour->isEnum);
    EXPECT_TRUE(colour->isValueType);
    // For an enum, elementClass names the underlying type, so one based on a byte takes 1 byte of
    // storage, while a field of it is still typed as the enum rather than as a byte.
    EXPECT_EQ(colour->elementClass, VClassOf<uint8_t>::Get());
    EXPECT_EQ(Vaxo::GetValueStorageSize(colour), 1);
    EXPECT_EQ(Vaxo::FindField(VClassOf<TestNest::Inner>::Get(), "colour")->GetType()->klass, colour);
}

TEST_F(VaxoTest, FieldsKeepDeclarationOrderAndTheirOffsets)
{
    // The fields list holds just what Bird itself declares; FindField also reaches legs and name,
    // which are inherited.
    ASSERT_EQ(BirdClass()->fields.size(), 2u);
    EXPECT_STREQ(BirdClass()->fields[0]->name, "wingSpan");
    EXPECT_STREQ(BirdClass()->fields[1]->name, "partner");
    // legs sits straight after the 16-byte object header, and name follows at the next multiple of
    // 8, which is 24.
    EXPECT_EQ(Vaxo::FindField(BirdClass(), "legs")->offset, 16);
    EXPECT_EQ(Vaxo::FindField(BirdClass(), "name")->offset, 24);
    EXPECT_EQ(Vaxo::FindField(BirdClass(), "partner")->GetType()->klass, AnimalClass());
    // Value type fields count the header of the boxed form.
    VClass* point = Vaxo::FindClass(Vaxo::FindImage(kTestImage), "Tests", "Point");
    // y is 4 bytes into the value, plus the 16-byte header: 20. The stored value itself has no
    // header, hence the 8 below.
    EXPECT_EQ(Vaxo::FindField(point, "y")->offset, 20);
    EXPECT_EQ(Vaxo::GetValueStorageSize(point), 8);
    EXPECT_TRUE(Vaxo::CheckImage(Vaxo::FindImage(kTestImage)));
    EXPECT_TRUE(Vaxo::CheckImage(Vaxo::GetCoreLibraryImage()));
}

TEST_F(VaxoTest, SelfCheckReportsDuplicateNamesAndFieldsOutOfOrder)
{
    // Declared in Broken.dll because a faulty class makes CheckImage fail for the whole image it
    // is in. The offsets run 24, then 16, against declaration order.
    VClass* broken = Vaxo::NewClass("Broken.dll", "Tests", "Broken", VClassOf<VObject>::Get(), 32);
    Vaxo::Detail::AddField(broken, "second", &Vaxo::TypeOf<int32_t>, kVFieldAttrPublic, 24, nullptr);
    Vaxo::Detail::AddField(broken, "first", &Vaxo::TypeOf<int32_t>, kVFieldAttrPublic, 16, nullptr);
    EXPECT_FALSE(Vaxo::CheckImage(Vaxo::FindImage("Broken.dll")));

    VClass* twice = Vaxo::NewClass("Twice.dll", "Tests", "Twice", VClassOf<VObject>::Get(), 24);
    // The offsets 16 and 20 are in order, so the repeated name is the only thing left to object
    // to.
    Vaxo::Detail::AddField(twice, "value", &Vaxo::TypeOf<int32_t>, kVFieldAttrPublic, 16, nullptr);
    Vaxo::Detail::AddField(twice, "value", &Vaxo::TypeOf<int32_t>, kVFieldAttrPublic, 20, nullptr);
    EXPECT_FALSE(Vaxo::CheckImage(Vaxo::FindImage("Twice.dll")));
    Vaxo::NewClass("Twice.dll", "Tests", "Again", VClassOf<VObject>::Get(), 16);
    Vaxo::NewClass("Twice.dll", "Tests", "Again", VClassOf<VObject>::Get(), 16);
    EXPECT_FALSE(Vaxo::CheckImage(Vaxo::FindImage("Twice.dll")));
}

TEST_F(VaxoTest, ObjectsAreZeroedAndDefaultConstructorsRunOnRequest)
{
    TestBird* bird = static_cast<TestBird*>(Vaxo::NewObject(BirdClass()));
    EXPECT_EQ(bird->klass, BirdClass());
    EXPECT_EQ(bird->legs, 0);
    EXPECT_EQ(bird->partner, nullptr);
    Vaxo::RunDefaultConstructor(bird);
    EXPECT_EQ(bird->legs, 2);
    EXPECT_EQ(Vaxo::TryNewObject(VClassOf<ICounter>::Get()), nullptr);
}

TEST_F(VaxoTest, ClassConstructorRunsOnceBeforeFirstStaticUse)
{
    // A class of its own per run, so the test can repeat.
    static int runs = 0;
    // This counter is never reset, so a repeated run gets a fresh class name whose constructor has
    // not run yet, while runs starts again from 0.
    static int registered = 0;
    runs = 0;
    std::string name = "Statics" + std::to_string(++registered);
    VClass* statics = Vaxo::NewClass("CctorTests.dll", "Tests", name.c_str(), VClassOf<VObject>::Get(), sizeof(VObject));
    statics->classConstructor = [] { ++runs; };
    EXPECT_EQ(runs, 0);
    Vaxo::NewObject(statics);
    Vaxo::EnsureClassConstructed(statics);
    Vaxo::NewObject(statics);
    EXPECT_EQ(runs, 1);
}

TEST_F(VaxoTest, VirtualAndInterfaceCallsUseTheObjectsOwnMethods)
{
    VObject* bird = Vaxo::NewObject(BirdClass());
    Vaxo::RunDefaultConstructor(bird);
    // The method record comes from Animal, but the call picks the override by the object's class;
    // that is why Bird's text is returned.
    VMethod* speak = Vaxo::FindMethod(AnimalClass(), "Speak", 0);
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::CallVirtual<VString*>(bird, speak)), "tweet");
    EXPECT_EQ(Vaxo::GetVirtualMethod(bird, speak)->klass, BirdClass());

    VMethod* count = Vaxo::FindMethod(VClassOf<ICounter>::Get(), "Count", 0);
    EXPECT_EQ(Vaxo::CallVirtual<int32_t>(bird, count), 2);
    EXPECT_TRUE(Vaxo::IsSubclassOf(BirdClass(), VClassOf<ICounter>::Get(), true));
    EXPECT_FALSE(Vaxo::IsSubclassOf(BirdClass(), VClassOf<ICounter>::Get(), false));

    VObject* plain = Vaxo::NewObject(VClassOf<VObject>::Get());
    EXPECT_THROW(Vaxo::CallVirtual<int32_t>(plain, count), VaxoExceptionWrapper);
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::ObjectToString(bird)), "Tests.Bird");
}

TEST_F(VaxoTest, BoxedPrimitivesCompareAndPrintByValue)
{
    int32_t value = -17;
    // Two boxes of the same value are separate objects, so equality must look at the contents.
    // Equal objects must then have equal hash codes, or a hashed lookup would miss.
    VObject* a = Vaxo::Box(VClassOf<int32_t>::Get(), &value);
    VObject* b = Vaxo::Box(VClassOf<int32_t>::Get(), &value);
    EXPECT_EQ(*static_cast<int32_t*>(Vaxo::Unbox(a)), -17);
    EXPECT_TRUE(Vaxo::ObjectEquals(a, b));
    EXPECT_EQ(Vaxo::ObjectHashCode(a), Vaxo::ObjectHashCode(b));
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::ObjectToString(a)), "-17");
    float half = 0.5f;
    bool yes = true;
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::ObjectToString(Vaxo::Box(VClassOf<float>::Get(), &half))), "0.5");
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::ObjectToString(Vaxo::Box(VClassOf<bool>::Get(), &yes))), "True");
    EXPECT_EQ(Vaxo::Box(AnimalClass(), &value), nullptr);
}

TEST_F(VaxoTest, CastsTestAndRaiseWithTheStandardText)
{
    VObject* animal = Vaxo::NewObject(AnimalClass());
    VObject* bird = Vaxo::NewObject(BirdClass());
    EXPECT_EQ(Vaxo::IsInstance(bird, AnimalClass()), bird);
    EXPECT_EQ(Vaxo::IsInstance(animal, BirdClass()), nullptr);
    // Null is an instance of no class, yet casting it succeeds and gives null back, unlike the
    // real object below, which raises.
    EXPECT_EQ(Vaxo::CastClass(nullptr, BirdClass()), nullptr);
    try
    {
        Vaxo::CastClass(animal, BirdClass());
        FAIL() << "the cast should raise";
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        EXPECT_EQ(ExceptionText(wrapper), "System.InvalidCastException: Unable to cast object of type 'Tests.Animal' to type 'Tests.Bird'.");
    }
}

TEST_F(VaxoTest, TypeObjectsAndArrayClassesAreUniquePerClass)
{
    VObject* type = Vaxo::GetSystemType(BirdClass());
    EXPECT_EQ(type, Vaxo::GetSystemType(BirdClass()));
    EXPECT_EQ(Vaxo::GetClassFromSystemType(type), BirdClass());
    EXPECT_EQ(Vaxo::GetClassFromSystemType(Vaxo::NewObject(BirdClass())), nullptr);
    VClass* birds = Vaxo::GetArrayClass(BirdClass(), 1);
    EXPECT_EQ(birds, Vaxo::GetArrayClass(BirdClass(), 1));
    char* name = Vaxo::GetTypeName(&Vaxo::GetArrayClass(VClassOf<int32_t>::Get(), 2)->byValType);
    EXPECT_STREQ(name, "System.Int32[,]");
    Vaxo::FreeMemoryBlock(name);
    // Array classes are covariant: a Bird array may stand where an Animal array is expected, since
    // Bird derives from Animal.
    EXPECT_TRUE(Vaxo::IsAssignableFrom(Vaxo::GetArrayClass(AnimalClass(), 1), birds));
    EXPECT_EQ(Vaxo::FindClass(Vaxo::FindImage(kTestImage), "Tests", "Bird[]"), nullptr);
}

TEST_F(VaxoTest, InvokeCatchesManagedExceptionsIntoTheOutParameter)
{
    VObject* animal = Vaxo::NewObject(AnimalClass());
    VObject* exception = nullptr;
    VObject* result = Vaxo::Invoke(Vaxo::FindMethod(AnimalClass(), "Count", 0), animal, nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(Vaxo::Unbox(result)), 0);
    // With a null instance the raise must not leave Invoke as a C++ exception: it lands in the out
    // parameter, and the result is null.
    result = Vaxo::Invoke(Vaxo::FindMethod(AnimalClass(), "Count", 0), nullptr, nullptr, &exception);
    EXPECT_EQ(result, nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_STREQ(exception->klass->name, "NullReferenceException");
}

TEST_F(VaxoTest, IdentityHashCodeIsFixedForLife)
{
    VObject* object = Vaxo::NewObject(AnimalClass());
    int32_t hash = Vaxo::GetIdentityHashCode(object);
    Vaxo::CollectGarbage();
    // A hashed container files the object under this number, so a collection that changed it would
    // make the entry unfindable.
    EXPECT_EQ(Vaxo::GetIdentityHashCode(object), hash);
    EXPECT_EQ(Vaxo::ObjectHashCode(object), hash);
}

TEST_F(VaxoTest, AFailingClassConstructorRaisesAndIsTriedAgain)
{
    static int attempts = 0;
    VClass* klass = Vaxo::NewClass("CctorTests.dll", "Tests", "Failing", VClassOf<VObject>::Get(), sizeof(VObject));
    klass->classConstructor = [] {
        // Raises on the first attempt only. A failure must not mark the class as constructed: the
        // second allocation runs the constructor again and succeeds, which makes attempts 2.
        if (++attempts == 1)
            Vaxo::RaiseCoreException("InvalidOperationException", "first try");
    };
    EXPECT_THROW(Vaxo::NewObject(klass), VaxoExceptionWrapper);
    EXPECT_NE(Vaxo::TryNewObject(klass), nullptr);
    EXPECT_EQ(attempts, 2);
}

TEST_F(VaxoTest, MisusedRecordsRaiseInsteadOfWritingPastObjects)
{
    VObject* animal = Vaxo::NewObject(AnimalClass());
    EXPECT_THROW(Vaxo::CastClass(animal, nullptr), VaxoExceptionWrapper);
    EXPECT_EQ(Vaxo::NewException(Vaxo::FindImage(kTestImage), "Tests", "Animal", "not an exception"), nullptr);
    VObject* exception = nullptr;
    // Equals takes one parameter, but the argument array is null; Invoke reports that through the
    // out parameter instead of reading arguments that are not there.
    Vaxo::Invoke(Vaxo::FindMethod(VClassOf<VObject>::Get(), "Equals", 1), animal, nullptr, &exception);
    EXPECT_NE(exception, nullptr);
}
