/*
 * Checks that script fields of a GUI style class are stored as native styles and that each style
 * read gets its callback. The fixture installs a module that names JournaledStyle as the style
 * class, fills one Styled behaviour and leaves another as created. The callbacks append the style
 * to a shared journal, which SetUp empties last, so the tests can compare which styles were called
 * and in what order. Data passes through the plain reader, a byte-swapping reader fed by hand, a
 * reader led by a type tree, and a reference remapper.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleScriptConverter.h"
#include "Runtime/IMGUI/IMGUIBindings.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/IIMGUI.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/ScriptSerialization/TransferScriptInstance.h"
#include "Runtime/Serialize/Transfer/GenerateIDFunctor.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"
#include "Runtime/Serialize/TypeTree/TypeTreeDump.h"
#include "IMGUIInternalCalls.h"
#include "ScriptSerializationSupport.h"

// Script fields of the GUI module's style class: stored as the native style, converted through a
// temporary both ways, each style read hearing "InternalOnAfterDeserialize".
namespace
{
using namespace goldenscripts;
using namespace scriptsertests;

// The GUI module as the converter sees it, reporting the journaled test style as its style class.
class JournaledStyleModule final : public IIMGUI
{
public:
    // Nothing in these tests draws a GUI; the empty body is there to satisfy the interface.
    void AddGUIScript(BehaviourListNode&) override {}
    // This answer is what makes fields of type JournaledStyle count as styles for the converter.
    ManagedClassPtr GetGUIStyleClass() override { return VClassOf<JournaledStyle>::Get(); }
    ScriptCommandFunction GetGUIStyleCommand(uint8_t backend, bool element) override { return GetGUIStyleScriptCommand(backend, element); }
};

// Allocates and then runs the default constructor, so the style carries its default values before
// a test changes any of them.
JournaledStyle* NewStyle()
{
    auto* style = reinterpret_cast<JournaledStyle*>(NewManagedObject(VClassOf<JournaledStyle>::Get()));
    RunManagedDefaultConstructorLogged(reinterpret_cast<ManagedObjectPtr>(style));
    return style;
}

// Refers to the native style inside the managed object, so changes made through it are what the
// next write stores. The argument must not be null, which is why the tests assert the field first.
GUIStyle& NativeStyle(JournaledStyle* style)
{
    return *NativeRecordField<GUIStyle>(reinterpret_cast<ManagedObjectPtr>(style));
}

// Puts a separate style in each slot. A new array of references starts out with nulls, and the
// tests name and compare single elements.
VArrayOf<JournaledStyle*>* NewStyleArray(int32_t count)
{
    auto* styles = Vaxo::NewArrayOf<JournaledStyle*>(count);
    for (int32_t i = 0; i < count; ++i)
        Vaxo::ArrayAt<JournaledStyle*>(styles, i) = NewStyle();
    return styles;
}

JournaledStyle* StyleAt(VArrayOf<JournaledStyle*>* styles, int32_t index) { return Vaxo::ArrayAt<JournaledStyle*>(styles, index); }

dynamic_array<uint8_t> StyledBytes(::MonoBehaviour& behaviour)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(behaviour, bytes, 0);
    return bytes;
}

// Records the IDs in the order the transfer visits them and moves each real one by 100, so 17
// becomes 117. The none ID is returned unchanged, so an empty reference stays empty.
class StyleRemapFunctor : public GenerateIDFunctor
{
public:
    InstanceID VisitInstanceID(InstanceID id, TransferMetaFlags) override
    {
        seen.push_back(id);
        return id != kInstanceIDNone ? id + 100 : id;
    }
    // Keeps growing over all transfers that use this functor, so counts have to be checked before
    // the next one runs.
    std::vector<InstanceID> seen;
};

// A stream of the other byte order, written by hand.
struct BigEndianBytes
{
    // Sends the highest byte first, whatever the order of the host: 18 becomes 0, 0, 0, 18.
    void Int32(uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    // Reinterprets the bits instead of converting the number, then sends them in the same order as
    // an integer.
    void Float(float value) { Int32(std::bit_cast<uint32_t>(value)); }
    // A reference takes twelve bytes: the ID, then two zero words.
    void Reference(int32_t instanceID)
    {
        Int32(static_cast<uint32_t>(instanceID));
        Int32(0);
        Int32(0);
    }
    // Single bytes have no order to reverse, so text, flags and the filler after them go out as
    // given.
    void Bytes(std::initializer_list<uint8_t> values) { bytes.insert(bytes.end(), values); }

    std::vector<uint8_t> bytes;
};

// A Styled script's data: a style named "ab" whose hover text is blue, font 18, font size 12,
// word wrap on, content offset (5, 6), fixed width 7; no array elements.
std::vector<uint8_t> BigEndianStyledBytes()
{
    // The members have no names or tags in the stream, so the order of these calls is the layout;
    // one call too many or too few shifts everything after it. The result is 356 bytes long.
    BigEndianBytes out;
    // The length counts the two characters of the text; the two zeros that follow fill it up to a
    // multiple of four.
    out.Int32(2);
    out.Bytes({ 'a', 'b', 0, 0 });
    // Eight states of 28 bytes each: a background reference and a four-channel colour. State 1 is
    // hover and gets the blue text; state 7 is onFocused and gets background 17.
    for (int state = 0; state < 8; ++state)
    {
        out.Reference(state == 7 ? 17 : 0);
        const bool hover = state == 1;
        for (float channel : { 0.0f, 0.0f, hover ? 1.0f : 0.0f, 1.0f })
            out.Float(channel);
    }
    // Four groups of four sides. The third group is the padding and holds 1, 2, 3, 4, from left to
    // bottom; the others are zero.
    for (int offset = 0; offset < 4; ++offset)
        for (int side = 0; side < 4; ++side)
            out.Int32(offset == 2 ? side + 1 : 0);
    out.Reference(18);
    out.Int32(12);
    out.Int32(0);
    out.Int32(0);
    out.Bytes({ 1, 1, 0, 0 });
    out.Int32(0);
    out.Int32(0);
    out.Float(5.0f);
    out.Float(6.0f);
    out.Float(7.0f);
    out.Float(0.0f);
    // Stretch width is on and stretch height off, then two bytes of filler bring the style to a
    // multiple of four.
    out.Bytes({ 1, 0, 0, 0 });
    // The element count of the styles array, zero, ends the data.
    out.Int32(0);
    return out.bytes;
}

class ScriptGUIStyleConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureIMGUIInternalCalls();
        // Kept so that TearDown can put it back: the module installed here is a member of the
        // fixture and must not stay registered once the test object is gone.
        previousModule = GetIMGUIModule();
        SetIMGUIModule(&module);
        written = NewScriptBehaviour("Styled");
        Styled& source = *InstanceOf<Styled>(written);
        source.style = NewStyle();
        GUIStyle& style = NativeStyle(source.style);
        style.name = "box";
        style.hover.textColor = ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f);
        // Backgrounds and fonts are held as instance IDs, so plain numbers will do and no texture
        // or font has to exist.
        style.onFocused.background = 17;
        style.padding = RectOffsetRecord { 1, 2, 3, 4 };
        style.font = 18;
        style.fontSize = 12;
        style.wordWrap = true;
        style.stretchHeight = true;
        style.contentOffset = Vector2f(5.0f, 6.0f);
        source.styles = NewStyleArray(2);
        NativeStyle(StyleAt(source.styles, 0)).name = "first";
        NativeStyle(StyleAt(source.styles, 1)).name = "second";
        read = NewScriptBehaviour("Styled");
        // Comes last, so that the journal holds just what the test body causes.
        StyleJournal().clear();
    }
    void TearDown() override
    {
        Object::DestroyAndFree(read);
        Object::DestroyAndFree(written);
        // Put back after both behaviours are destroyed, so the test module is in place for as long
        // as they exist.
        SetIMGUIModule(previousModule);
    }

    JournaledStyleModule module;
    IIMGUI* previousModule = nullptr;
    ::MonoBehaviour* written = nullptr;
    ::MonoBehaviour* read = nullptr;
};

// The journal must list the field first and then the array elements by index, each once, and the
// pointers must be the very objects now in the fields and not temporaries.
TEST_F(ScriptGUIStyleConverterTest, ReadingMakesStylesWithEveryStoredMemberAndCallsEachOnceInOrder)
{
    ReadObjectFromBytes(*read, StyledBytes(*written), 0);
    Styled& copy = *InstanceOf<Styled>(read);
    ASSERT_NE(copy.style, nullptr);
    const GUIStyle& style = NativeStyle(copy.style);
    EXPECT_EQ(style.name, "box");
    EXPECT_EQ(style.hover.textColor.b, 0.75f);
    EXPECT_EQ(style.onFocused.background, 17);
    EXPECT_EQ(style.padding.bottom, 4);
    EXPECT_EQ(style.font, 18);
    EXPECT_EQ(style.fontSize, 12);
    EXPECT_TRUE(style.wordWrap);
    // SetUp does not set this one; it is true by default and has to come through the bytes as
    // well.
    EXPECT_TRUE(style.richText);
    EXPECT_TRUE(style.stretchHeight);
    EXPECT_EQ(style.contentOffset.y, 6.0f);
    ASSERT_EQ(Vaxo::ArrayLength(copy.styles), 2);
    EXPECT_EQ(NativeStyle(StyleAt(copy.styles, 1)).name, "second");
    const std::vector<JournaledStyle*> expected { copy.style, StyleAt(copy.styles, 0), StyleAt(copy.styles, 1) };
    EXPECT_EQ(StyleJournal(), expected);
}

// Reuse of an array depends on its length alone. Three slots for two stored styles lead to a new
// array with new elements, while two for two keep the array and its elements and overwrite their
// values.
TEST_F(ScriptGUIStyleConverterTest, AStoredArrayOfTwoReplacesAnArrayOfThreeAndKeepsAnArrayOfTwo)
{
    const dynamic_array<uint8_t> bytes = StyledBytes(*written);
    Styled& copy = *InstanceOf<Styled>(read);
    auto* three = NewStyleArray(3);
    copy.styles = three;
    ReadObjectFromBytes(*read, bytes, 0);
    ASSERT_NE(copy.styles, three);
    ASSERT_EQ(Vaxo::ArrayLength(copy.styles), 2);
    EXPECT_NE(StyleAt(copy.styles, 0), StyleAt(three, 0));

    auto* two = copy.styles;
    JournaledStyle* kept = StyleAt(two, 1);
    // Changed so that the old name coming back proves the kept element was filled again and not
    // skipped.
    NativeStyle(kept).name = "changed";
    ReadObjectFromBytes(*read, bytes, 0);
    EXPECT_EQ(copy.styles, two);
    EXPECT_EQ(StyleAt(copy.styles, 1), kept);
    EXPECT_EQ(NativeStyle(kept).name, "second");
}

// Numbers and references must have their bytes reversed, while the text and the flags must not.
// Values such as 5, 6, 7 and 12 would come out wrong if a member were missed.
TEST_F(ScriptGUIStyleConverterTest, ASwappedReadReversesEveryMemberButTheBytes)
{
    const std::vector<uint8_t> bytes = BigEndianStyledBytes();
    MemoryBlockReader stream(bytes.data(), bytes.size());
    SwappedStreamReadTransfer swapped(stream, kTransferNoOptions, kMemBaseObject);
    // Called directly on the script instance because the stream holds the script's fields alone,
    // without the component's own data that a read of the whole behaviour expects.
    TransferScriptInstance(swapped, read->GetInstance(), read->GetScriptClass(), read->GetScriptCache());
    EXPECT_FALSE(stream.HasFailed());
    Styled& copy = *InstanceOf<Styled>(read);
    ASSERT_NE(copy.style, nullptr);
    const GUIStyle& style = NativeStyle(copy.style);
    EXPECT_EQ(style.name, "ab");
    EXPECT_EQ(style.hover.textColor.b, 1.0f);
    EXPECT_EQ(style.onFocused.background, 17);
    EXPECT_EQ(std::make_tuple(style.padding.left, style.padding.bottom), std::make_tuple(1, 4));
    EXPECT_EQ(style.font, 18);
    EXPECT_EQ(style.fontSize, 12);
    EXPECT_TRUE(style.wordWrap);
    EXPECT_EQ(style.contentOffset.y, 6.0f);
    EXPECT_EQ(style.fixedWidth, 7.0f);
    EXPECT_TRUE(style.stretchWidth);
    EXPECT_FALSE(style.stretchHeight);
    // A stored count of zero makes an empty array and does not leave the field null.
    ASSERT_NE(copy.styles, nullptr);
    EXPECT_EQ(Vaxo::ArrayLength(copy.styles), 0);
    EXPECT_EQ(StyleJournal(), std::vector<JournaledStyle*> { copy.style });
}

// A style that was never set must be stored like a default one, and writing must not create it in
// the field. The fresh behaviour gets an empty array too, because an unset array is written in the
// same way.
TEST_F(ScriptGUIStyleConverterTest, ANullStyleIsWrittenAsAFreshStyleAndStaysNull)
{
    const dynamic_array<uint8_t> fromNull = StyledBytes(*read);
    Styled& empty = *InstanceOf<Styled>(read);
    EXPECT_EQ(empty.style, nullptr);

    ::MonoBehaviour* fresh = NewScriptBehaviour("Styled");
    Styled& made = *InstanceOf<Styled>(fresh);
    made.style = NewStyle();
    made.styles = Vaxo::NewArrayOf<JournaledStyle*>(0);
    const dynamic_array<uint8_t> fromFresh = StyledBytes(*fresh);
    EXPECT_EQ(std::vector<uint8_t>(fromNull.begin(), fromNull.end()), std::vector<uint8_t>(fromFresh.begin(), fromFresh.end()));
    Object::DestroyAndFree(fresh);
}

// Checks the remapper in two passes. The first changes the IDs in the filled behaviour, the second
// goes over the untouched one and has to leave a style in its null field.
TEST_F(ScriptGUIStyleConverterTest, RemapVisitsEveryBackgroundThenTheFontAndFillsANullField)
{
    StyleRemapFunctor functor;
    ReferenceRemapTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&functor);
    TransferScriptInstance(remap, written->GetInstance(), written->GetScriptClass(), written->GetScriptCache());
    // Eight backgrounds then the font, for the field and then for each element.
    ASSERT_EQ(functor.seen.size(), 27u);
    // The first nine belong to the field: seven empty backgrounds, then 17 from onFocused, the
    // last state, and 18 from the font.
    EXPECT_EQ(std::vector<InstanceID>(functor.seen.begin(), functor.seen.begin() + 9),
              (std::vector<InstanceID> { 0, 0, 0, 0, 0, 0, 0, 17, 18 }));
    Styled& source = *InstanceOf<Styled>(written);
    EXPECT_EQ(NativeStyle(source.style).onFocused.background, 117);
    EXPECT_EQ(NativeStyle(source.style).font, 118);
    // A remap calls the styles back just as a read does, once for each of the three.
    EXPECT_EQ(StyleJournal().size(), 3u);

    Styled& empty = *InstanceOf<Styled>(read);
    ReferenceRemapTransfer visit(0, false);
    visit.SetGenerateIDFunctor(&functor);
    TransferScriptInstance(visit, read->GetInstance(), read->GetScriptClass(), read->GetScriptCache());
    ASSERT_NE(empty.style, nullptr);
    EXPECT_EQ(NativeStyle(empty.style).name, "");
}

// The dump must show the style down to its nested members, for the field and for the array element
// alike. The same tree then leads a read of bytes from the same behaviour.
TEST_F(ScriptGUIStyleConverterTest, TheTypeTreeDescribesTheStyleAndACheckedReadFollowsIt)
{
    TypeTree tree;
    BuildTypeTree(*written, tree, 0);
    const std::string dump = DumpTypeTree(tree).c_str();
    for (const char* node : { "GUIStyle style", "GUIStyleState m_Normal", "PPtr<Texture2D> m_Background", "ColorRGBA m_TextColor",
                              "RectOffset m_Overflow", "PPtr<Font> m_Font", "Vector2f m_ContentOffset", "vector styles", "GUIStyle data" })
        EXPECT_NE(dump.find(node), std::string::npos) << node << "\n" << dump;

    const dynamic_array<uint8_t> bytes = StyledBytes(*written);
    MemoryBlockReader stream(bytes.data(), bytes.size());
    TypeTreeCheckedReader reader(stream, 0, kMemDefault);
    reader.SetStoredLayout(tree, 0);
    read->VirtualTransfer(reader);
    Styled& copy = *InstanceOf<Styled>(read);
    ASSERT_NE(copy.style, nullptr);
    EXPECT_EQ(NativeStyle(copy.style).name, "box");
    EXPECT_EQ(NativeStyle(copy.style).font, 18);
    ASSERT_EQ(Vaxo::ArrayLength(copy.styles), 2);
    // The checked read also calls each style once: the field and two elements.
    EXPECT_EQ(StyleJournal().size(), 3u);
}

// The stored layout comes from a class with other fields, so neither style nor styles is found in
// it. The field must stay null instead of getting a default style, and no callback may run.
TEST_F(ScriptGUIStyleConverterTest, ACheckedReadOfDataWithoutTheStyleFieldLeavesItAlone)
{
    ::MonoBehaviour* other = NewScriptBehaviour("Converted");
    TypeTree tree;
    BuildTypeTree(*other, tree, 0);
    const dynamic_array<uint8_t> bytes = StyledBytes(*other);
    MemoryBlockReader stream(bytes.data(), bytes.size());
    TypeTreeCheckedReader reader(stream, 0, kMemDefault);
    reader.SetStoredLayout(tree, 0);
    read->VirtualTransfer(reader);
    EXPECT_EQ(InstanceOf<Styled>(read)->style, nullptr);
    EXPECT_TRUE(StyleJournal().empty());
    Object::DestroyAndFree(other);
}
}
