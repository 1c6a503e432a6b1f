/*
 * Exercises the script-side RectOffset, Gradient and AnimationCurve objects together with the
 * native record each one holds through m_Ptr. An object gets its record either from its default
 * constructor or, for a curve with keys, from Init on an object whose constructor was not run. The
 * tests read through the script accessors or cast m_Ptr to the native type, then release the
 * record with Cleanup or Finalize. Calls made after release go through Raised, which turns an
 * exception into a pair that can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Runtime/Core/Math/Curves/AnimationCurve.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Curves/Gradient.h"
#include "Runtime/Mono/Bindings/RectOffsetBindings.h"
#include "ScriptingAPI/AnimationCurve.h"
#include "ScriptingAPI/Gradient.h"
#include "ScriptingAPI/RectOffset.h"
#include "RaisedException.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
// Class name first, then message, the order Raised returns them in. Tests compare the whole pair,
// so the right exception with another message still fails.
const std::pair<std::string, std::string> kNoRecordRaised { "NullReferenceException", "GetRef" };

// A managed object made as scripts make it: its constructor runs.
template<class T>
T* ConstructedRecordObject()
{
    // Creating and constructing are separate calls. The keyed curve test uses NewObject alone, so
    // that Init is what supplies the record.
    auto* object = static_cast<T*>(Vaxo::NewObject(VClassOf<T>::Get()));
    Vaxo::RunDefaultConstructor(object);
    return object;
}

// Each key's value is ten times its time, so a key can be recognised by its value after sorting:
// time 2 carries 20.
VArrayOf<QuorlEngine::Keyframe>* ManagedKeys(std::initializer_list<float> times)
{
    auto* keys = Vaxo::NewArrayOf<QuorlEngine::Keyframe>(static_cast<int32_t>(times.size()));
    int32_t index = 0;
    for (float time : times)
    {
        Vaxo::ArrayAt<QuorlEngine::Keyframe>(keys, index) = QuorlEngine::Keyframe { time, time * 10.0f, 0.0f, 0.0f };
        ++index;
    }
    return keys;
}

// The reference points into the record behind m_Ptr, so it must not be used once Cleanup or
// Finalize has run on the curve.
const ::AnimationCurve& CurveOf(const QuorlEngine::AnimationCurve* curve) { return *static_cast<const ::AnimationCurve*>(curve->m_Ptr); }
}

TEST(ScriptRectOffset, NewReadsZeroAndSidesSumWrapping)
{
    QuorlEngine::RectOffset* offset = ConstructedRecordObject<QuorlEngine::RectOffset>();
    ASSERT_NE(offset->m_Ptr, nullptr);
    EXPECT_EQ(offset->get_left(), 0);
    EXPECT_EQ(offset->get_right(), 0);
    EXPECT_EQ(offset->get_top(), 0);
    EXPECT_EQ(offset->get_bottom(), 0);

    offset->set_left(3);
    offset->set_right(4);
    EXPECT_EQ(offset->get_horizontal(), 7);
    // 2147483647 + 1 must come out as -2147483648. Signed overflow is undefined in C++, so a plain
    // int addition in the binding would not guarantee this result.
    offset->set_top(std::numeric_limits<int32_t>::max());
    offset->set_bottom(1);
    EXPECT_EQ(offset->get_vertical(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(offset->get_top(), std::numeric_limits<int32_t>::max());
    offset->Finalize();
}

// Releasing clears the field: accessors raise instead of reading freed memory, and a second
// release (an explicit Cleanup followed by the finalizer) frees nothing.
TEST(ScriptRectOffset, AccessAfterCleanupRaisesAndCleanupRepeatsSafely)
{
    QuorlEngine::RectOffset* offset = ConstructedRecordObject<QuorlEngine::RectOffset>();
    offset->Cleanup();
    EXPECT_EQ(offset->m_Ptr, nullptr);
    EXPECT_EQ(Raised([&] { offset->get_left(); }), kNoRecordRaised);
    EXPECT_EQ(Raised([&] { offset->set_bottom(1); }), kNoRecordRaised);
    EXPECT_EQ(Raised([&] { offset->get_horizontal(); }), kNoRecordRaised);
    EXPECT_EQ(Raised([&] { offset->Cleanup(); }), (std::pair<std::string, std::string> {}));
    EXPECT_EQ(Raised([&] { offset->Finalize(); }), (std::pair<std::string, std::string> {}));

    // With no object at all, the getter raises the same pair as for a released one, while Cleanup
    // treats null as nothing to do.
    EXPECT_EQ(Raised([] { RectOffsetBindings::GetVertical(nullptr); }), kNoRecordRaised);
    EXPECT_EQ(Raised([] { RectOffsetBindings::Cleanup(nullptr); }), (std::pair<std::string, std::string> {}));
}

TEST(ScriptGradient, ConstructedWithTheDefaultGradientAndReleasedOnce)
{
    QuorlEngine::Gradient* gradient = ConstructedRecordObject<QuorlEngine::Gradient>();
    ASSERT_NE(gradient->m_Ptr, nullptr);
    const auto& record = *static_cast<const ::Gradient*>(gradient->m_Ptr);
    EXPECT_EQ(record.m_NumColorKeys, 2);
    EXPECT_EQ(record.m_NumAlphaKeys, 2);
    const ColorRGBA32 middle = record.EvaluateColor32(0.5f);
    EXPECT_TRUE(middle.r == 255 && middle.g == 255 && middle.b == 255 && middle.a == 255);

    gradient->Cleanup();
    EXPECT_EQ(gradient->m_Ptr, nullptr);
    EXPECT_EQ(Raised([&] { gradient->Finalize(); }), (std::pair<std::string, std::string> {}));
}

TEST(ScriptAnimationCurve, InitKeepsValidKeysInTimeOrder)
{
    auto* curve = static_cast<QuorlEngine::AnimationCurve*>(Vaxo::NewObject(VClassOf<QuorlEngine::AnimationCurve>::Get()));
    // The NaN key is dropped and the other two are sorted, so times 2, NaN, 1 become 1, 2 with
    // values 10 and 20. Halfway between them, at 1.5, the curve gives 15.
    curve->Init(ManagedKeys({ 2.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f }));
    ASSERT_NE(curve->m_Ptr, nullptr);
    const ::AnimationCurve& keyed = CurveOf(curve);
    // Fatal on mismatch, because the lines below index keys 0 and 1.
    ASSERT_EQ(keyed.GetKeyCount(), 2);
    EXPECT_EQ(keyed.GetKey(0).time, 1.0f);
    EXPECT_EQ(keyed.GetKey(0).value, 10.0f);
    EXPECT_EQ(keyed.GetKey(1).time, 2.0f);
    EXPECT_EQ(keyed.Evaluate(1.5f), 15.0f) << "the caches follow the sorted keys";
    curve->Cleanup();
    EXPECT_EQ(curve->m_Ptr, nullptr);
    curve->Finalize();
}

TEST(ScriptAnimationCurve, ConstructedEmptyWithClampWrapModes)
{
    QuorlEngine::AnimationCurve* curve = ConstructedRecordObject<QuorlEngine::AnimationCurve>();
    ASSERT_NE(curve->m_Ptr, nullptr);
    const ::AnimationCurve& empty = CurveOf(curve);
    EXPECT_EQ(empty.GetKeyCount(), 0);
    EXPECT_EQ(empty.GetPreInfinity(), 2);
    EXPECT_EQ(empty.GetPostInfinity(), 2);
    EXPECT_EQ(empty.GetRotationOrder(), 4);
    curve->Finalize();
    // Finalize on its own, with no Cleanup before it, must clear the field as well.
    EXPECT_EQ(curve->m_Ptr, nullptr);
}
}
