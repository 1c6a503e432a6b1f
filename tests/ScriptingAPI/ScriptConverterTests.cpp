/*
 * Checks that script fields wrapping native engine values survive a trip through the serializer.
 * The helpers build managed curves, gradients and offsets and reach the native record inside each;
 * the fixture fills one behaviour, written, and leaves a second of the same class, read, as
 * created. The tests turn a behaviour into bytes and read them into the other, through the plain
 * reader or one led by a type tree. They then compare native values and also object identity,
 * since a read may fill an existing object or make a new one.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Core/Math/Curves/AnimationCurve.h"
#include "Runtime/Core/Math/Curves/Gradient.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Core/Math/RectOffsetRecord.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"
#include "Runtime/Serialize/TypeTree/TypeTreeDump.h"
#include "ScriptSerializationSupport.h"

// Script fields of AnimationCurve, Gradient and RectOffset: stored as the engine value each object
// wraps, converted through a temporary both ways.
namespace
{
using namespace goldenscripts;
using namespace scriptsertests;

// The default constructor runs as a step of its own after the allocation, and values set through
// ValueOf come after both. The test of null fields relies on this: an object made here and left
// alone carries the value of a default constructed one.
template<class Managed>
Managed* NewConstructed()
{
    auto* object = reinterpret_cast<Managed*>(NewManagedObject(VClassOf<Managed>::Get()));
    RunManagedDefaultConstructorLogged(reinterpret_cast<ManagedObjectPtr>(object));
    return object;
}

// Returns a reference into the managed object, so an assignment through it changes the object
// itself. Managed is deduced from the argument but Native is named by the caller, and nothing here
// ties the two, so each call has to pair them, as RectOffsetRecord with QuorlEngine::RectOffset.
template<class Native, class Managed>
Native& ValueOf(Managed* object)
{
    return *NativeRecordField<Native>(reinterpret_cast<ManagedObjectPtr>(object));
}

// In the body the plain name AnimationCurve is the native curve, and the QuorlEngine one is its
// script class. Pairs are time then value: { { 2, 7 }, { 3, 8 } } gives two keys, the second with
// value 8 at time 3.
QuorlEngine::AnimationCurve* CurveWithKeys(std::initializer_list<std::pair<float, float>> keys)
{
    auto* curve = NewConstructed<QuorlEngine::AnimationCurve>();
    for (const auto& [time, value] : keys)
        ValueOf<AnimationCurve>(curve).AddKey(AnimationCurve::Key(time, value));
    return curve;
}

dynamic_array<uint8_t> Written(::MonoBehaviour& behaviour)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(behaviour, bytes, 0);
    return bytes;
}

// Reads on top of what the behaviour already holds. Nothing is reset first, which is what lets a
// second read be checked for reusing objects.
void ReadInto(::MonoBehaviour& behaviour, const dynamic_array<uint8_t>& bytes)
{
    ReadObjectFromBytes(behaviour, bytes, 0);
}

class ScriptConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        written = NewScriptBehaviour("Converted");
        Converted& source = *InstanceOf<Converted>(written);
        source.curve = CurveWithKeys({ { 0.0f, 1.0f }, { 1.0f, 2.0f } });
        // State outside the keys, so that a transfer carrying the keys alone would be noticed.
        ValueOf<AnimationCurve>(source.curve).SetPreInfinity(1);
        source.gradient = NewConstructed<QuorlEngine::Gradient>();
        ValueOf<Gradient>(source.gradient).m_NumColorKeys = 3;
        source.offsets = NewConstructed<QuorlEngine::RectOffset>();
        // Four different numbers, so that two swapped sides would show in the comparison.
        ValueOf<RectOffsetRecord>(source.offsets) = RectOffsetRecord { 1, 2, 3, 4 };
        // Slot 1 is left unassigned: the array holds a curve of one key, a null and a curve of two
        // keys.
        source.curves = Vaxo::NewArrayOf<QuorlEngine::AnimationCurve*>(3);
        Vaxo::ArrayAt<QuorlEngine::AnimationCurve*>(source.curves, 0) = CurveWithKeys({ { 0.5f, 5.0f } });
        Vaxo::ArrayAt<QuorlEngine::AnimationCurve*>(source.curves, 2) = CurveWithKeys({ { 2.0f, 7.0f }, { 3.0f, 8.0f } });
        // Gets no values here, so its curve, gradient and offsets are null until a test reads into
        // it.
        read = NewScriptBehaviour("Converted");
    }
    void TearDown() override
    {
        Object::DestroyAndFree(read);
        Object::DestroyAndFree(written);
    }

    ::MonoBehaviour* written = nullptr;
    ::MonoBehaviour* read = nullptr;
};

TEST_F(ScriptConverterTest, ReadingMakesObjectsForNullFieldsAndFillsTheOnesThere)
{
    const dynamic_array<uint8_t> bytes = Written(*written);
    ReadInto(*read, bytes);
    Converted& copy = *InstanceOf<Converted>(read);
    // Asserted before ValueOf, which goes through the object; a null has to end the test at this
    // point.
    ASSERT_NE(copy.curve, nullptr);
    const AnimationCurve& curve = ValueOf<AnimationCurve>(copy.curve);
    ASSERT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.GetKey(1).value, 2.0f);
    EXPECT_EQ(curve.GetPreInfinity(), 1);
    ASSERT_NE(copy.gradient, nullptr);
    EXPECT_EQ(ValueOf<Gradient>(copy.gradient).m_NumColorKeys, 3);
    ASSERT_NE(copy.offsets, nullptr);
    const RectOffsetRecord& offsets = ValueOf<RectOffsetRecord>(copy.offsets);
    EXPECT_EQ(std::make_tuple(offsets.left, offsets.right, offsets.top, offsets.bottom), std::make_tuple(1, 2, 3, 4));
    // The null middle element was stored as the default curve and comes back as a new object.
    ASSERT_EQ(Vaxo::ArrayLength(copy.curves), 3);
    QuorlEngine::AnimationCurve* middle = Vaxo::ArrayAt<QuorlEngine::AnimationCurve*>(copy.curves, 1);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(ValueOf<AnimationCurve>(middle).GetKeyCount(), 0);
    EXPECT_EQ(ValueOf<AnimationCurve>(Vaxo::ArrayAt<QuorlEngine::AnimationCurve*>(copy.curves, 2)).GetKeyCount(), 2);

    // A second read keeps the objects and the array (same length) and replaces their values.
    QuorlEngine::AnimationCurve* kept = copy.curve;
    auto* keptArray = copy.curves;
    // Brings the kept curve to three keys. The count of two after the next read shows that stored
    // keys replace the old ones instead of joining them.
    ValueOf<AnimationCurve>(kept).AddKey(AnimationCurve::Key(9.0f, 9.0f));
    ReadInto(*read, bytes);
    // Compares pointers, not values: another reference to the same curve must see the newly read
    // keys.
    EXPECT_EQ(copy.curve, kept);
    EXPECT_EQ(copy.curves, keptArray);
    EXPECT_EQ(ValueOf<AnimationCurve>(kept).GetKeyCount(), 2);
}

// Writing must not depend on whether a field was ever set, and must not set it as a side effect.
// The first part is checked by comparing bytes, the second by looking at the fields after the
// write.
TEST_F(ScriptConverterTest, NullFieldsAreWrittenAsAFreshObjectsValueAndStayNull)
{
    // Written before the null checks below, so they show that the temporary used for writing was
    // not left in the fields.
    const dynamic_array<uint8_t> fromNulls = Written(*read);
    Converted& empty = *InstanceOf<Converted>(read);
    EXPECT_EQ(empty.curve, nullptr);
    EXPECT_EQ(empty.gradient, nullptr);
    EXPECT_EQ(empty.offsets, nullptr);

    ::MonoBehaviour* defaults = NewScriptBehaviour("Converted");
    Converted& made = *InstanceOf<Converted>(defaults);
    made.curve = NewConstructed<QuorlEngine::AnimationCurve>();
    made.gradient = NewConstructed<QuorlEngine::Gradient>();
    made.offsets = NewConstructed<QuorlEngine::RectOffset>();
    // The arrays have to agree as well: one of length 0 gives the same bytes as the unset one in
    // read.
    made.curves = Vaxo::NewArrayOf<QuorlEngine::AnimationCurve*>(0);
    const dynamic_array<uint8_t> fromDefaults = Written(*defaults);
    EXPECT_EQ(std::vector<uint8_t>(fromNulls.begin(), fromNulls.end()), std::vector<uint8_t>(fromDefaults.begin(), fromDefaults.end()));
    Object::DestroyAndFree(defaults);
}

// The tree is built from written and then serves as the stored layout for reading the bytes of
// that same behaviour, so a node that disagrees with the written data would upset the values
// checked at the end.
TEST_F(ScriptConverterTest, TheTypeTreeNamesTheEngineValuesAndACheckedReadFollowsIt)
{
    TypeTree tree;
    BuildTypeTree(*written, tree, 0);
    const std::string dump = DumpTypeTree(tree).c_str();
    for (const char* node : { "AnimationCurve curve", "GradientNEW gradient", "RectOffset offsets", "vector curves", "AnimationCurve data" })
        EXPECT_NE(dump.find(node), std::string::npos) << node << "\n" << dump;
    // The curve's field node: version 2 and the script field flag.
    const size_t curveNode = dump.find("AnimationCurve curve");
    ASSERT_NE(curveNode, std::string::npos);
    // Cuts the dump down to the curve's own line, so that a version or flag on another node cannot
    // satisfy the checks. Without a following newline, find gives npos and substr stops at the end
    // of the dump.
    const std::string curveLine = dump.substr(curveNode, dump.find('\n', curveNode) - curveNode);
    EXPECT_NE(curveLine.find("Version{2}"), std::string::npos) << curveLine;
    EXPECT_NE(curveLine.find("MetaFlag{800}"), std::string::npos) << curveLine;

    const dynamic_array<uint8_t> bytes = Written(*written);
    MemoryBlockReader stream(bytes.data(), bytes.size());
    TypeTreeCheckedReader reader(stream, 0, kMemDefault);
    // The layout has to be set before the transfer, since the reader looks up the behaviour's
    // fields in it as they come.
    reader.SetStoredLayout(tree, 0);
    read->VirtualTransfer(reader);
    Converted& copy = *InstanceOf<Converted>(read);
    ASSERT_NE(copy.offsets, nullptr);
    EXPECT_EQ(ValueOf<RectOffsetRecord>(copy.offsets).bottom, 4);
    ASSERT_NE(copy.curve, nullptr);
    EXPECT_EQ(ValueOf<AnimationCurve>(copy.curve).GetKeyCount(), 2);
    EXPECT_EQ(Vaxo::ArrayLength(copy.curves), 3);
}
}
