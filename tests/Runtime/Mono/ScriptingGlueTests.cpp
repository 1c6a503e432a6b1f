/*
 * Exercises the functions that wrap the runtime's strings, arrays, classes, fields, methods,
 * objects and handles. Classes come from the core library through CoreClass or from the test
 * image, where Bird derives from Animal and counts as an ICounter. Several checks pass null,
 * because the wrappers answer it with a defined result: empty, null or a reported exception.
 */
#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoTestRuntime.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
class ScriptingGlueTest : public VaxoTest
{
};

ManagedClassPtr CoreClass(const char* nameSpace, const char* name) { return GetManagedClassFromImage(GetCoreLibraryImage(), nameSpace, name); }
}

TEST_F(ScriptingGlueTest, NullArraysAndStringsReadAsEmpty)
{
    EXPECT_EQ(GetManagedArrayLength(nullptr), 0);
    EXPECT_EQ(ManagedStringToUtf8(nullptr), "");
    EXPECT_TRUE(ManagedStringArg {}.IsNull());
    EXPECT_EQ(ManagedStringArg {}.ToUtf8(), "");
}

TEST_F(ScriptingGlueTest, StringsConvertBothWays)
{
    const char16_t pair[] = u"\U0001F600";
    // One character outside the basic plane takes two UTF-16 units, hence the length 2, and must
    // come out as a single four-byte UTF-8 sequence.
    EXPECT_EQ(ManagedStringToUtf8(Vaxo::NewString(pair, 2)), "\xF0\x9F\x98\x80");
    // The explicit length carries the string past its inner NUL; the expected value below needs
    // the 3 for the same reason.
    ManagedStringPtr withNul = NewManagedStringUtf8Len("a\0b", 3);
    EXPECT_EQ(withNul->length, 3);
    EXPECT_EQ(ManagedStringArg { withNul }.ToUtf8Copy(), std::string("a\0b", 3));
    EXPECT_EQ(ManagedStringToUtf8(NewManagedStringUtf8("h\xC3\xA9llo")), "h\xC3\xA9llo");
}

TEST_F(ScriptingGlueTest, ArrayElementsAreAddressedBySize)
{
    ManagedArrayPtr objects = NewManagedArray(CoreClass("System", "Object"), 3);
    ManagedObjectPtr value = NewManagedStringUtf8("x");
    SetManagedArrayElementRef(objects, 2, value);
    EXPECT_EQ(GetManagedArrayElementRef(objects, 2), value);
    // The elements start 32 bytes into the array object, so element 2 of size 8 lies at 32 + 2 * 8
    // = 48.
    EXPECT_EQ(ManagedArrayElementAddress(objects, 2, 8), reinterpret_cast<uint8_t*>(objects) + 32 + 16);
    ManagedClassPtr arrayClass = GetManagedObjectClass(objects);
    EXPECT_EQ(GetManagedArrayClassElementSize(arrayClass), 8);
    EXPECT_EQ(GetManagedClassFromType(GetManagedArrayElementType(arrayClass)), CoreClass("System", "Object"));
    EXPECT_EQ(GetManagedArrayElementType(CoreClass("System", "Object")), nullptr);
    EXPECT_EQ(GetManagedTypeKind(GetManagedClassType(arrayClass)), 29);
    EXPECT_EQ(GetManagedElementClassOfType(GetManagedClassType(arrayClass)), CoreClass("System", "Object"));
}

TEST_F(ScriptingGlueTest, ElementSizesFollowTheValueKinds)
{
    struct Case
    {
        const char* name;
        int32_t size;
    };
    // Value kinds give their own size, while classes such as String and Object give 8, the size of
    // the reference an array stores for them.
    const Case cases[] = { { "Void", 0 }, { "Boolean", 1 }, { "Byte", 1 }, { "Char", 2 }, { "Int16", 2 }, { "Int32", 4 },
                           { "Single", 4 }, { "Int64", 8 }, { "Double", 8 }, { "IntPtr", 8 }, { "String", 8 }, { "Object", 8 } };
    for (const Case& c : cases)
        EXPECT_EQ(GetManagedArrayElementSize(CoreClass("System", c.name)), c.size) << c.name;
    EXPECT_EQ(GetManagedArrayElementSize(CoreClass("System", "DateTime")), 8);
}

TEST_F(ScriptingGlueTest, ClassQueriesForwardToTheRuntime)
{
    ManagedClassPtr bird = GetManagedClassFromImage(Vaxo::FindImage(kTestImage), "Tests", "Bird");
    ManagedClassPtr animal = GetManagedClassParent(bird);
    EXPECT_STREQ(GetManagedClassName(animal), "Animal");
    EXPECT_STREQ(GetManagedClassImageName(bird), "Tests.dll");
    EXPECT_TRUE(IsManagedSubclassOf(bird, GetManagedClassFromImage(Vaxo::FindImage(kTestImage), "Tests", "ICounter")));
    // The two queries differ on interfaces: the subclass test counts an implemented interface, the
    // derivation test follows base classes only.
    EXPECT_FALSE(IsManagedClassDerivedFrom(bird, GetManagedClassFromImage(Vaxo::FindImage(kTestImage), "Tests", "ICounter")));
    EXPECT_TRUE(IsManagedClassInterface(CoreClass("System.Collections", "IEnumerator")));
    EXPECT_TRUE(IsManagedClassAbstract(CoreClass("System", "Array")));
    EXPECT_EQ(GetManagedClassFromSystemType(GetManagedSystemType(bird)), bird);
    EXPECT_EQ(GetManagedSystemType(nullptr), nullptr);
    EXPECT_EQ(GetManagedClassFromSystemType(nullptr), nullptr);

    std::vector<ManagedFieldPtr> fields;
    GetManagedClassFields(bird, fields);
    // The listing holds just the fields Bird declares itself. The lookup by name also searches the
    // base class, which is why it finds legs in Animal.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(GetManagedFieldByName(bird, "legs")->parent, animal);
    EXPECT_TRUE(IsManagedFieldPublic(GetManagedFieldFlags(fields[0])));
    EXPECT_FALSE(IsManagedFieldPublic(kVFieldAttrPrivate));
    EXPECT_EQ(GetManagedFieldOffset(fields[0]), 32);  // after the header and the two fields of Animal

    std::vector<ScriptMethodRef> methods;
    GetManagedClassMethods(bird, methods);
    ASSERT_EQ(methods.size(), 2u);
    EXPECT_STREQ(GetManagedMethodName(methods[1].method), "Speak");
    // Speak takes no parameters, so asking for the type of parameter 0 gives null.
    EXPECT_EQ(GetManagedMethodParamType(methods[1].method, 0), nullptr);
    EXPECT_TRUE(IsManagedMethodInstance(methods[1].method));
}

TEST_F(ScriptingGlueTest, GenericListItemsFieldComesOnlyFromTheCoreLibrary)
{
    ManagedClassPtr list = CoreClass("System.Collections.Generic", "List`1");
    EXPECT_TRUE(IsManagedGenericList(list));
    EXPECT_STREQ(GetManagedFieldName(GetManagedListItemsField(list)), "_items");
    // Has the namespace and name of the real list but comes from another image, so a check by name
    // alone would accept it.
    VClass* impostor = Vaxo::NewClass("Impostor.dll", "System.Collections.Generic", "List`1", CoreClass("System", "Object"), 32);
    EXPECT_FALSE(IsManagedGenericList(impostor));
    EXPECT_EQ(GetManagedListItemsField(impostor), nullptr);
    EXPECT_EQ(GetManagedListItemsField(nullptr), nullptr);
}

TEST_F(ScriptingGlueTest, UnsupportedEnumMessageNamesTypeFieldAndClass)
{
    ManagedClassPtr bird = GetManagedClassFromImage(Vaxo::FindImage(kTestImage), "Tests", "Bird");
    // The type is written with its namespace and the class without. The function only formats: the
    // type of partner is the class Animal, and it is not checked for being an enum.
    EXPECT_EQ(FormatUnsupportedEnumMessage(GetManagedFieldByName(bird, "partner")),
              "Unsupported enum type 'Tests.Animal' used for field 'partner' in class 'Bird'");
}

TEST_F(ScriptingGlueTest, ObjectsConstructAndReportExceptions)
{
    EXPECT_EQ(NewManagedObject(nullptr), nullptr);
    ManagedClassPtr bird = GetManagedClassFromImage(Vaxo::FindImage(kTestImage), "Tests", "Bird");
    ManagedObjectPtr object = NewManagedObject(bird);
    RunManagedDefaultConstructorLogged(object);
    EXPECT_EQ(static_cast<TestBird*>(object)->legs, 2);
    RunManagedDefaultConstructorLogged(nullptr);
    ManagedObjectPtr exception = nullptr;
    // Unlike the logging variant above, which just returns for a null object, this one hands a
    // NullReferenceException to the caller.
    RunManagedDefaultConstructorCatch(nullptr, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_STREQ(GetManagedClassName(GetManagedObjectClass(exception)), "NullReferenceException");

    ManagedMethodPtr count = Vaxo::FindMethod(bird, "Count", 0);
    ManagedObjectPtr result = InvokeManagedMethod(GetManagedVirtualMethod(object, count), object, nullptr, &exception);
    // The variable still held the exception from the null constructor call, so this also shows
    // that a successful call resets it to null.
    EXPECT_EQ(exception, nullptr);
    // The result comes back as a boxed object, so the number has to be unboxed before it can be
    // read.
    EXPECT_EQ(*static_cast<int32_t*>(UnboxManagedValue(result)), 2);

    GCHandleId pinned = NewPinnedGCHandle(object);
    EXPECT_EQ(Vaxo::GetGCHandleKind(pinned), kGCHandlePinned);
    CollectManagedGarbage();
    // A pinned object must survive the collection at the same address. Once the handle is freed it
    // no longer leads to the object.
    EXPECT_EQ(GetGCHandleTarget(pinned), object);
    FreeGCHandle(pinned);
    EXPECT_EQ(GetGCHandleTarget(pinned), nullptr);
}
