/*
 * Checks a property sheet that queues shader values and hands them to the device in one go. Added
 * values stay pending until Apply merges them, passes the sheet to the device and empties it for
 * the next use. The recording device keeps the sheets it was given, so the tests can look at what
 * arrived.
 */
#include <gtest/gtest.h>

#include "RecordingSheetDevice.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/RenderLoops/DevicePropertySheet.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

namespace
{
class DevicePropertySheetTest : public ::testing::Test
{
protected:
    RecordingSheetDevice m_Device;
    // Built from the device above, so it must stay declared after it.
    DevicePropertySheet m_Sheet{m_Device};
    const int32_t m_Color = FastPropertyName("_SheetTestColor").index;
    const int32_t m_Tint = FastPropertyName("_SheetTestTint").index;
};
}

TEST_F(DevicePropertySheetTest, PendingUntilAppliedThenEmpty)
{
    EXPECT_FALSE(m_Sheet.HasPendingValues());
    m_Sheet.AddVector(m_Color, Vector4f(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_TRUE(m_Sheet.HasPendingValues());
    // Queued, not yet in the sheet's ranges: no search or shift was made.
    EXPECT_TRUE(m_Sheet.GetSheet().HasDynamicEntries());
    EXPECT_EQ(m_Sheet.GetSheet().GetPropertyCount(), 0);
    m_Sheet.Apply();
    EXPECT_FALSE(m_Sheet.GetSheet().HasDynamicEntries());
    EXPECT_FALSE(m_Sheet.HasPendingValues());
    EXPECT_EQ(m_Sheet.GetSheet().GetValueSize(), 0u);
    EXPECT_EQ(m_Sheet.GetSheet().GetPropertyCount(), 0);
    // The sheet reads as empty by now, so the device's own record is what proves that it was
    // handed over.
    ASSERT_EQ(m_Device.applied.size(), 1u);
}

TEST_F(DevicePropertySheetTest, ANameAddedTwiceReachesTheDeviceTwiceInAppendOrderWithItsOwnValues)
{
    m_Sheet.AddVector(m_Color, Vector4f(1.0f, 0.0f, 0.0f, 0.0f));
    m_Sheet.AddVector(m_Tint, Vector4f(2.0f, 0.0f, 0.0f, 0.0f));
    // Adding a name again does not replace its first value; both entries survive the merge.
    m_Sheet.AddVector(m_Color, Vector4f(3.0f, 0.0f, 0.0f, 0.0f));
    m_Sheet.Apply();
    ASSERT_EQ(m_Device.applied.size(), 1u);
    const RecordingSheetDevice::AppliedSheet& sheet = m_Device.applied[0];
    ASSERT_EQ(sheet.size(), 3u);
    // The merge moves names, never values: each name still reads the value added with it.
    EXPECT_EQ(sheet[0].first, m_Color);
    EXPECT_FLOAT_EQ(sheet[0].second.x, 1.0f);
    EXPECT_EQ(sheet[1].first, m_Tint);
    EXPECT_FLOAT_EQ(sheet[1].second.x, 2.0f);
    EXPECT_EQ(sheet[2].first, m_Color);
    EXPECT_FLOAT_EQ(sheet[2].second.x, 3.0f);
}

TEST_F(DevicePropertySheetTest, AnEmptySheetIsNotHandedToTheDevice)
{
    m_Sheet.Apply();
    EXPECT_TRUE(m_Device.applied.empty());
}

TEST_F(DevicePropertySheetTest, BuiltinVectorsAlsoLandInTheDeviceBlock)
{
    const FastPropertyName lodFade("quorl_LODFade");
    ASSERT_TRUE(lodFade.IsBuiltin());
    m_Sheet.SetBuiltinVector(lodFade.index, Vector4f(0.5f, 0.5f, 0.0f, 0.0f));
    // This read comes before Apply: a builtin vector reaches the device block at once, and the
    // sheet later delivers it as one write as well.
    EXPECT_FLOAT_EQ(m_Device.GetBuiltinState().vectors[FastPropertyName::BuiltinIndex(lodFade.index)].x, 0.5f);
    m_Sheet.Apply();
    EXPECT_EQ(m_Device.WritesOf(lodFade.index).size(), 1u);
}
