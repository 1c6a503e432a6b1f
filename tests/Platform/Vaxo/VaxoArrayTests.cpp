/*
 * Pins down the memory layout of managed arrays and how they fail. Arrays are made from an element
 * class, then read back both as raw bytes and through ArrayAt, so the offsets and the accessors
 * must agree. Misuse raises a managed exception, while TryNewArray and ArrayLengthOrZero answer
 * with null or zero instead.
 */
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoException.h"
#include "VaxoTestRuntime.h"

TEST_F(VaxoTest, ArrayLayoutPutsElementsAfterBoundsAndLength)
{
    VArray* array = Vaxo::NewArray(VClassOf<int32_t>::Get(), 3);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(array);
    EXPECT_EQ(*reinterpret_cast<void* const*>(bytes + kVArrayBoundsOffset), nullptr);
    EXPECT_EQ(*reinterpret_cast<const int32_t*>(bytes + kVArrayLengthOffset), 3);
    Vaxo::ArrayAt<int32_t>(array, 2) = 99;
    EXPECT_EQ(*reinterpret_cast<const int32_t*>(bytes + kVArrayDataOffset + 8), 99);
    // Element 2 of 4-byte elements lies 8 bytes into the data, so 40 fixes the data offset at 32.
    EXPECT_EQ(Vaxo::ArrayElementAddress(array, 2, 4), bytes + 40);
}

TEST_F(VaxoTest, ArrayElementSizesFollowTheElementClass)
{
    EXPECT_EQ(Vaxo::GetArrayClass(VClassOf<uint8_t>::Get(), 1)->arrayElementSize, 1);
    EXPECT_EQ(Vaxo::GetArrayClass(VClassOf<char16_t>::Get(), 1)->arrayElementSize, 2);
    EXPECT_EQ(Vaxo::GetArrayClass(VClassOf<double>::Get(), 1)->arrayElementSize, 8);
    // A reference element is stored as a pointer, 8 bytes whatever the object's size; the Point
    // struct below also takes 8, but because its value is stored inline.
    EXPECT_EQ(Vaxo::GetArrayClass(VClassOf<VString>::Get(), 1)->arrayElementSize, 8);
    EXPECT_EQ(Vaxo::GetArrayClass(Vaxo::FindClass(Vaxo::FindImage(kTestImage), "Tests", "Point"), 1)->arrayElementSize, 8);
    EXPECT_TRUE(Vaxo::GetArrayClass(VClassOf<float>::Get(), 1)->holdsNoReferences);
    EXPECT_FALSE(Vaxo::GetArrayClass(VClassOf<VString>::Get(), 1)->holdsNoReferences);
}

TEST_F(VaxoTest, BadIndexesAndLengthsRaise)
{
    VArray* array = Vaxo::NewArray(VClassOf<VObject>::Get(), 2);
    for (int32_t index : { -1, 2, INT32_MIN })
    {
        try
        {
            Vaxo::ArrayAt<VObject*>(array, index);
            // FAIL returns from the test, so the first index that does not raise ends the loop.
            FAIL() << index;
        }
        catch (const VaxoExceptionWrapper& wrapper)
        {
            EXPECT_EQ(Vaxo::DescribeException(wrapper.GetException()), "System.IndexOutOfRangeException: Index was outside the bounds of the array.");
        }
    }
    EXPECT_THROW(Vaxo::ArrayAt<VObject*>(nullptr, 0), VaxoExceptionWrapper);
    EXPECT_THROW(Vaxo::NewArray(VClassOf<VObject>::Get(), -1), VaxoExceptionWrapper);
    EXPECT_EQ(Vaxo::TryNewArray(VClassOf<VObject>::Get(), -1), nullptr);
    // The length itself is valid here, but 2147483647 elements of 8 bytes need almost 16 GiB, so
    // null is the answer.
    EXPECT_EQ(Vaxo::TryNewArray(VClassOf<double>::Get(), INT32_MAX), nullptr);
    // Script code's Length raises on a missing array; native code that takes one as empty says so.
    EXPECT_EQ(Raised([] { Vaxo::ArrayLength(nullptr); }), "System.NullReferenceException: Object reference not set to an instance of an object.");
    EXPECT_EQ(Vaxo::ArrayLengthOrZero(nullptr), 0);
    EXPECT_EQ(Vaxo::ArrayLength(Vaxo::NewArrayOf<int32_t>(3)), 3);
}
