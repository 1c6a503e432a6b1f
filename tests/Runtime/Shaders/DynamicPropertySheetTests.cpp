/*
 * Exercises how DynamicPropertySheet queues shader properties and merges them into its per-kind
 * ranges. Most helpers bypass the value buffer: LoadRanges builds exact ranges from a flat block,
 * QueueRaw pushes entries straight onto the pending list, and NamesOf and BoundariesOf turn the
 * result into plain lists. The merge tests compare order, boundaries, storage capacity and
 * ownership after MergePendingProperties. The later fixture queues real values and reads them back
 * through the sheet's lookups, with a sheet filled by ordinary setters as its reference.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/Properties/DynamicPropertySheet.h"
#include "tests/Runtime/Shaders/ShaderTestEnvironment.h"

namespace
{
using Sheet = ShaderPropertySheet;

struct RawProperty
{
    int32_t kind;
    int32_t name;
};

// Lays out a sheet's ranges directly (names as given, each descriptor 100 + its name), so a case
// can state exact indices without the texture companions a real texture would add.
void LoadRanges(DynamicPropertySheet& sheet, const std::vector<RawProperty>& properties)
{
    // The flat layout is six boundaries, then the names, then as many descriptors, then two
    // trailing words left at zero.
    std::vector<int32_t> block(6 + 2 * properties.size() + 2, 0);
    // Each property raises the boundaries after its own kind, so boundary k counts the properties
    // of kinds below k. Kinds 0, 1, 1 and 3 give 0, 1, 3, 3, 4, 4.
    for (const RawProperty& property : properties)
        for (int boundary = property.kind + 1; boundary <= Sheet::kRangeCount; ++boundary)
            ++block[size_t(boundary)];
    // Names are written in the order given, so callers must list properties by ascending kind or
    // the names will not match the boundaries.
    for (size_t i = 0; i < properties.size(); ++i)
    {
        block[6 + i] = properties[i].name;
        block[6 + properties.size() + i] = 100 + properties[i].name;
    }
    Sheet view;
    ASSERT_TRUE(view.ReadFlat(block.data(), block.size() * sizeof(int32_t)));
    sheet.Assign(view);
}

std::vector<int32_t> NamesOf(const Sheet& sheet)
{
    std::vector<int32_t> names;
    for (int32_t i = 0; i < sheet.GetPropertyCount(); ++i)
        names.push_back(sheet.GetNameAt(i));
    return names;
}

// Lists the start of each range followed by the total count, six numbers in all. An empty range
// shows up as two equal neighbours.
std::vector<int32_t> BoundariesOf(const Sheet& sheet)
{
    std::vector<int32_t> boundaries;
    for (int range = 0; range < Sheet::kRangeCount; ++range)
        boundaries.push_back(sheet.GetRangeBegin(range));
    boundaries.push_back(sheet.GetPropertyCount());
    return boundaries;
}

// Skips QueueProperty and its check of the kind, and stores no value bytes. The descriptor is
// derived from the name, so a test can tell whether the two arrays moved together.
void QueueRaw(DynamicPropertySheet& sheet, int32_t kind, int32_t name)
{
    sheet.GetPendingProperties().push_back({ kind, name, uint32_t(100 + name) });
}

enum : int32_t { A = 1, B, C, D, E, F, G, T };

TEST(DynamicPropertySheetMerge, PendingEntriesJoinTheirRangesBehindTheOldOnesInQueueOrder)
{
    DynamicPropertySheet sheet(kMemShader);
    LoadRanges(sheet, { { 0, A }, { 1, B }, { 1, C }, { 3, T } });
    ASSERT_EQ((std::vector<int32_t> { 0, 1, 3, 3, 4, 4 }), BoundariesOf(sheet));
    QueueRaw(sheet, 1, D);
    QueueRaw(sheet, 0, E);
    QueueRaw(sheet, 2, F);
    QueueRaw(sheet, 1, G);
    EXPECT_TRUE(sheet.HasDynamicEntries());

    // Kind 0 becomes A, E, kind 1 becomes B, C, D, G, and kind 2, empty until now, takes F. That
    // pushes T from index 3 to index 7, although its own range gained nothing.
    sheet.MergePendingProperties();
    EXPECT_EQ((std::vector<int32_t> { A, E, B, C, D, G, F, T }), NamesOf(sheet));
    EXPECT_EQ((std::vector<int32_t> { 0, 2, 6, 7, 8, 8 }), BoundariesOf(sheet));
    // Names and descriptors are parallel arrays, so a shift applied to just one of them would show
    // here as a mismatched pair.
    for (int32_t i = 0; i < sheet.GetPropertyCount(); ++i)
        EXPECT_EQ(uint32_t(100 + sheet.GetNameAt(i)), sheet.GetDescriptorAt(i)) << "index " << i;
    EXPECT_FALSE(sheet.HasDynamicEntries());
}

TEST(DynamicPropertySheetMerge, AnEmptyQueueOrASecondMergeChangesNothing)
{
    DynamicPropertySheet sheet(kMemShader);
    LoadRanges(sheet, { { 0, A }, { 1, B }, { 3, T }, { 4, C } });
    std::vector<int32_t> names = NamesOf(sheet);
    std::vector<int32_t> boundaries = BoundariesOf(sheet);
    sheet.MergePendingProperties();
    EXPECT_EQ(names, NamesOf(sheet));
    EXPECT_EQ(boundaries, BoundariesOf(sheet));

    QueueRaw(sheet, 2, F);
    QueueRaw(sheet, 2, G);
    sheet.MergePendingProperties();
    names = NamesOf(sheet);
    boundaries = BoundariesOf(sheet);
    EXPECT_EQ((std::vector<int32_t> { A, B, F, G, T, C }), names);
    // The merge empties the queue but keeps its storage, so the capacity still covers the two
    // entries and a second, empty merge must leave it alone.
    size_t queueCapacity = sheet.GetPendingProperties().capacity();
    EXPECT_GE(queueCapacity, 2u);
    sheet.MergePendingProperties();
    EXPECT_EQ(names, NamesOf(sheet));
    EXPECT_EQ(boundaries, BoundariesOf(sheet));
    EXPECT_EQ(queueCapacity, sheet.GetPendingProperties().capacity());
}

TEST(DynamicPropertySheetMerge, AnEmptySheetTakesTheQueueGroupedByKind)
{
    DynamicPropertySheet sheet(kMemShader);
    for (RawProperty entry : std::vector<RawProperty> { { 2, A }, { 1, B }, { 0, C }, { 2, D }, { 0, E }, { 1, F } })
        QueueRaw(sheet, entry.kind, entry.name);
    sheet.MergePendingProperties();
    // Grouping is stable: C was queued before E, B before F and A before D, and each pair keeps
    // that order within its kind.
    EXPECT_EQ((std::vector<int32_t> { C, E, B, F, A, D }), NamesOf(sheet));
    EXPECT_EQ((std::vector<int32_t> { 0, 2, 4, 6, 6, 6 }), BoundariesOf(sheet));
}

TEST(DynamicPropertySheetMerge, KindsOutsideFloatsVectorsAndMatricesAreRefused)
{
    DynamicPropertySheet sheet(kMemShader);
    LoadRanges(sheet, { { 1, B }, { 3, T } });
    Vector4f value(1, 2, 3, 4);
    // Kinds 3 and 4 are real ranges of a sheet, yet they cannot be queued, while -1 and 7 name no
    // range at all. The zero value size below shows that a refused call leaves no bytes behind.
    for (int32_t kind : { -1, 3, 4, 7 })
        EXPECT_FALSE(sheet.QueueProperty(kind, D, &value, sizeof(value))) << kind;
    EXPECT_FALSE(sheet.HasDynamicEntries());
    EXPECT_EQ(0u, sheet.GetValueSize());

    // Entries pushed onto the queue directly are dropped by the merge, not written past the ranges.
    QueueRaw(sheet, 3, D);
    QueueRaw(sheet, 1, E);
    QueueRaw(sheet, -2, F);
    QueueRaw(sheet, 5, G);
    // Of the four entries only E, of kind 1, survives. The dropped ones must not count towards the
    // new size either, so the total is 3 and T moves by one place, not four.
    sheet.MergePendingProperties();
    EXPECT_EQ((std::vector<int32_t> { B, E, T }), NamesOf(sheet));
    EXPECT_EQ((std::vector<int32_t> { 0, 0, 2, 2, 3, 3 }), BoundariesOf(sheet));
    EXPECT_FALSE(sheet.HasDynamicEntries());
}

// Sees the capacity of the names and descriptors.
class CapacitySheet : public DynamicPropertySheet
{
public:
    CapacitySheet() : DynamicPropertySheet(kMemShader) {}
    size_t NameCapacity() const { return m_Names.capacity(); }
    size_t DescriptorCapacity() const { return m_Descriptors.capacity(); }
};

TEST(DynamicPropertySheetMerge, ArraysGrowOnceToTheExactCountAndNeverShrink)
{
    CapacitySheet sheet;
    LoadRanges(sheet, { { 0, A }, { 1, B } });
    for (int32_t name : { C, D, E })
        QueueRaw(sheet, 1, name);
    sheet.MergePendingProperties();
    // Two loaded plus three queued properties make 5, so the merge has to size both arrays from
    // the final count rather than with spare room.
    EXPECT_EQ(5u, sheet.NameCapacity());
    EXPECT_EQ(5u, sheet.DescriptorCapacity());

    // A sheet with room for every property keeps its storage.
    sheet.Clear(true);
    sheet.ReserveProperties(64);
    // The names run from 1 to 6, so the remainder by 3 sends C and F to kind 0, A and D to kind 1,
    // and B and E to kind 2. G and T then join kind 0 behind F, which shifts the other four
    // without a reallocation.
    for (int32_t name : { A, B, C, D, E, F })
        QueueRaw(sheet, name % 3, name);
    sheet.MergePendingProperties();
    for (int32_t name : { G, T })
        QueueRaw(sheet, 0, name);
    sheet.MergePendingProperties();
    EXPECT_EQ((std::vector<int32_t> { C, F, G, T, A, D, B, E }), NamesOf(sheet));
    EXPECT_EQ(64u, sheet.NameCapacity());
    EXPECT_EQ(64u, sheet.DescriptorCapacity());
}

// Ranges held in memory the sheet does not own (a flat block viewed in place) are copied before
// the merge writes.
TEST(DynamicPropertySheetMerge, RangesViewedInPlaceAreCopiedBeforeTheyGrow)
{
    // Range 0 holds A and range 1 holds B, with descriptors 101 and 102. The block must outlive
    // the sheet's use of it, because the sheet reads it in place.
    std::vector<int32_t> block { 0, 1, 2, 2, 2, 2, A, B, 101, 102, 0, 0 };
    std::vector<int32_t> original = block;
    DynamicPropertySheet sheet(kMemShader);
    ASSERT_TRUE(sheet.ReadFlat(block.data(), block.size() * sizeof(int32_t)));
    QueueRaw(sheet, 0, C);
    sheet.MergePendingProperties();
    // C goes between A and B, so a merge done in place would overwrite B's slot in the block. The
    // comparison with the saved copy catches that.
    EXPECT_EQ((std::vector<int32_t> { A, C, B }), NamesOf(sheet));
    EXPECT_EQ(original, block);
}

class DynamicPropertySheetValues : public shadertest::ShaderNamesTest
{
};

// Per-draw values queued and merged read back through the sheet's own lookups exactly as the
// same values set one by one would.
TEST_F(DynamicPropertySheetValues, MergedValuesAreFoundByTheLookupsLikeValuesSetOneByOne)
{
    DynamicPropertySheet sheet(kMemShader);
    Sheet reference(kMemShader);
    sheet.SetVector(Id("_Color"), Vector4f(9, 9, 9, 9));
    reference.SetVector(Id("_Color"), Vector4f(9, 9, 9, 9));
    // The 48 names are dealt out in turn, 16 to each kind, so queue order interleaves the kinds
    // and the merge has to separate them.
    for (int i = 0; i < 48; ++i)
    {
        std::string name = "_Dyn" + std::to_string(i);
        float f = float(i);
        Vector4f v(f, f + 1, f + 2, f + 3);
        Matrix4x4f m;
        m.SetIdentity();
        m.Get(0, 3) = f;
        switch (i % 3)
        {
            case 0:
                ASSERT_TRUE(sheet.QueueProperty(Sheet::kRangeFloat, Id(name.c_str()), &f, sizeof(f)));
                reference.SetFloat(Id(name.c_str()), f);
                break;
            case 1:
                ASSERT_TRUE(sheet.QueueProperty(Sheet::kRangeVector, Id(name.c_str()), &v, sizeof(v)));
                reference.SetVector(Id(name.c_str()), v);
                break;
            default:
                ASSERT_TRUE(sheet.QueueProperty(Sheet::kRangeMatrix, Id(name.c_str()), &m, sizeof(m)));
                reference.SetMatrix(Id(name.c_str()), m);
                break;
        }
    }
    // The same name queued again sits behind the first; the lookup finds the older value.
    Vector4f shadow(-1, -1, -1, -1);
    ASSERT_TRUE(sheet.QueueProperty(Sheet::kRangeVector, Id("_Color"), &shadow, sizeof(shadow)));
    sheet.MergePendingProperties();

    // The reference holds _Color and the 48 generated names, 49 in all. The sheet has one more,
    // the repeated _Color.
    EXPECT_EQ(reference.GetPropertyCount() + 1, sheet.GetPropertyCount());
    for (int range = 0; range < Sheet::kRangeCount; ++range)
        for (int32_t i = reference.GetRangeBegin(range); i < reference.GetRangeEnd(range); ++i)
        {
            int32_t name = reference.GetNameAt(i);
            int32_t found = sheet.FindPropertyInRange(name, range);
            // Positions are compared relative to the start of their range, because the repeated
            // _Color shifts the absolute indices of whatever follows the vectors.
            ASSERT_EQ(i - reference.GetRangeBegin(range), found - sheet.GetRangeBegin(range)) << FastPropertyName::GetName(name);
            // The 64 bytes stand for a matrix. The reference was given just floats, vectors and
            // matrices, so its remaining ranges are empty and never reach this line.
            uint32_t bytes = range == Sheet::kRangeFloat ? 4 : range == Sheet::kRangeVector ? 16 : 64;
            EXPECT_EQ(0, std::memcmp(reference.GetValueData() + reference.GetValueOffsetAt(i),
                                     sheet.GetValueData() + sheet.GetValueOffsetAt(found), bytes))
                << FastPropertyName::GetName(name);
        }
    EXPECT_EQ(Id("_Color"), sheet.GetNameAt(sheet.GetRangeEnd(Sheet::kRangeVector) - 1));
    EXPECT_EQ(Vector4f(9, 9, 9, 9), sheet.ValueAt<Vector4f>(uint32_t(sheet.FindVectorValueOffset(Id("_Color")))));
}

// A per-draw value written twice before the merge reaches the draw with its second value, once.
TEST_F(DynamicPropertySheetValues, AValueQueuedOrReplacedTwiceKeepsItsLastValueInOneEntry)
{
    DynamicPropertySheet sheet(kMemShader);
    const Vector4f reset(0, 0, 0, 0);
    const Vector4f node(0.2f, 0.3f, 0.4f, 1.0f);
    ASSERT_TRUE(sheet.QueueOrReplaceProperty(Sheet::kRangeVector, Id("quorl_SHAr"), &reset, sizeof(reset)));
    // Replacement needs both the kind and the name to match, so this float becomes a second entry,
    // while the next call overwrites the vector queued first.
    ASSERT_TRUE(sheet.QueueOrReplaceProperty(Sheet::kRangeFloat, Id("quorl_SHAr"), &reset.x, sizeof(float)));
    ASSERT_TRUE(sheet.QueueOrReplaceProperty(Sheet::kRangeVector, Id("quorl_SHAr"), &node, sizeof(node)));
    sheet.MergePendingProperties();

    EXPECT_EQ(2, sheet.GetPropertyCount()) << "one vector and, of another kind, one float";
    EXPECT_EQ(node, sheet.ValueAt<Vector4f>(uint32_t(sheet.FindVectorValueOffset(Id("quorl_SHAr")))));
}
}
