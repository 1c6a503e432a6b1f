/*
 * Checks how a font face's ascent, descent and line spacing are measured and how they get into
 * Font objects of a description. MeasureFontFace is tested directly on the bytes of an installed
 * face, then AddEmbeddedFontMetrics on parsed descriptions, which it changes in place. That second
 * step finds the face through an EmbeddedFiles, so a face must lie in the description's folder or
 * an allowed one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Runtime/Core/Files/RegularFileReader.h"
#include "Tools/DataBuilder/FontMetrics.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/DataBuilder/ParsedDescription.h"

namespace
{
// The tests need DejaVuSans.ttf installed here; the expected numbers hold for that face only.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

// A failed read is recorded but does not stop the caller, which then fails again when it measures
// what was returned.
std::string FaceBytes()
{
    std::string bytes, error;
    EXPECT_TRUE(ReadRegularFile(std::string(kFontFolder) + "/DejaVuSans.ttf", EmbeddedFiles::kDefaultMaxBytes, bytes, error)) << error;
    return bytes;
}

// DejaVu Sans: 2048 units per em, ascender 1901, descender -483, line height 2384.
TEST(FontMetrics, AFaceIsMeasuredAtThePixelSizeFromItsDesignUnits)
{
    const std::string bytes = FaceBytes();
    // Each value is design units times size over 2048, not rounded to whole pixels: at 16 the
    // ascent is 1901 * 16 / 2048 = 14.8515625 and the line spacing 2384 * 16 / 2048 = 18.625. The
    // descent stays negative, below the baseline.
    const struct
    {
        int32_t size;
        float ascent, descent, lineSpacing;
    } cases[] = {{16, 14.8515625f, -3.7734375f, 18.625f}, {32, 29.703125f, -7.546875f, 37.25f}, {10, 9.2822266f, -2.3583984f, 11.640625f}};
    for (const auto& c : cases)
    {
        FontFaceMetrics metrics;
        std::string error;
        ASSERT_TRUE(MeasureFontFace(bytes, c.size, metrics, error)) << error;
        EXPECT_NEAR(metrics.ascent, c.ascent, 1e-4f) << "size " << c.size;
        EXPECT_NEAR(metrics.descent, c.descent, 1e-4f) << "size " << c.size;
        EXPECT_NEAR(metrics.lineSpacing, c.lineSpacing, 1e-4f) << "size " << c.size;
        EXPECT_NEAR(metrics.ascent - metrics.descent, c.ascent - c.descent, 1e-4f);
    }
}

// Text and an empty string both have to end in a plain false, since a description can name any
// file as its face.
TEST(FontMetrics, BytesThatHoldNoFaceAreRefused)
{
    FontFaceMetrics metrics;
    std::string error;
    EXPECT_FALSE(MeasureFontFace("not a font at all", 16, metrics, error));
    EXPECT_EQ(error, "the file holds no scalable font face");
    EXPECT_FALSE(MeasureFontFace("", 16, metrics, error));
}

// Takes the font folder as the description's own folder, so the bare name "DejaVuSans.ttf"
// resolves.
EmbeddedFiles FontFiles()
{
    EmbeddedFiles files(kFontFolder);
    return files;
}

// Only a Font that embeds its face and says nothing of its ascent is measured; a described ascent,
// a face given inline and other classes keep their fields as written.
TEST(FontMetrics, OnlyFontsEmbeddingAFileWithoutAnAscentGainMetrics)
{
    // An object's index is its path ID less one. Objects 0 and 4 are to gain metrics; 1 has an
    // ascent, 2 an inline face and 3 another class.
    rapidjson::Document document = ParsedDescription(R"({"objects": [
        {"pathID": 1, "class": "Font", "fields": {"m_FontSize": 32, "m_FontData": {"file": "DejaVuSans.ttf"}}},
        {"pathID": 2, "class": "Font", "fields": {"m_Ascent": 5, "m_FontData": {"file": "DejaVuSans.ttf"}}},
        {"pathID": 3, "class": "Font", "fields": {"m_FontData": [1, 2, 3]}},
        {"pathID": 4, "class": "TextAsset", "fields": {"m_FontData": {"file": "DejaVuSans.ttf"}}},
        {"pathID": 5, "class": "Font", "fields": {"m_FontData": {"file": "DejaVuSans.ttf"}}}]})");
    std::string error;
    ASSERT_TRUE(AddEmbeddedFontMetrics(document, FontFiles(), error)) << error;
    const rapidjson::Value& objects = document["objects"];
    EXPECT_NEAR(objects[0]["fields"]["m_Ascent"].GetFloat(), 29.703125f, 1e-4f);
    EXPECT_NEAR(objects[0]["fields"]["m_Descent"].GetFloat(), -7.546875f, 1e-4f);
    EXPECT_NEAR(objects[0]["fields"]["m_LineSpacing"].GetFloat(), 37.25f, 1e-4f);
    // Still readable as an integer, so the described value was not overwritten by a measured
    // float. The missing m_Descent shows that one given ascent turns off all the measuring for
    // that font.
    EXPECT_EQ(objects[1]["fields"]["m_Ascent"].GetInt(), 5);
    EXPECT_FALSE(objects[1]["fields"].HasMember("m_Descent"));
    EXPECT_FALSE(objects[2]["fields"].HasMember("m_Ascent"));
    EXPECT_FALSE(objects[3]["fields"].HasMember("m_Ascent"));
    EXPECT_NEAR(objects[4]["fields"]["m_LineSpacing"].GetFloat(), 18.625f, 1e-4f) << "the class's default size is 16";
}

// The description's own folder holds a text file posing as a face; the system's font folder is allowed.
TEST(FontMetrics, AFaceFileThatCannotBeReadOrMeasuredFailsNamingTheObject)
{
    TemporaryFolder folder;
    std::ofstream(folder.Path() + "/Broken.ttf") << "not a font";
    EmbeddedFiles files(folder.Path());
    ASSERT_TRUE(files.AllowFolder(kFontFolder));
    // Errors are compared as prefixes: the first case stops where the reason for the unreadable
    // file begins. The number is the position in "objects", counting other classes too, so the
    // font with path ID 2 is object 1.
    const struct
    {
        const char* description;
        const char* error;
    } cases[] = {
        {R"({"objects": [{"pathID": 1, "class": "Font", "fields": {"m_FontData": {"file": "Missing.ttf"}}}]})", "object 0: \"m_FontData\": "},
        {R"({"objects": [{"pathID": 1, "class": "Shader"}, {"pathID": 2, "class": "Font", "fields": {"m_FontData": {"file": "Broken.ttf"}}}]})",
         "object 1: \"m_FontData\": the file holds no scalable font face"},
    };
    for (const auto& c : cases)
    {
        rapidjson::Document document = ParsedDescription(c.description);
        std::string error;
        EXPECT_FALSE(AddEmbeddedFontMetrics(document, files, error)) << c.description;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // The same files object succeeds with a face from the allowed folder, so the failures above
    // come from the faces and not from the setup.
    rapidjson::Document measured = ParsedDescription(R"({"objects": [{"pathID": 1, "class": "Font", "fields": {"m_FontData": {"file": "DejaVuSans.ttf"}}}]})");
    std::string error;
    EXPECT_TRUE(AddEmbeddedFontMetrics(measured, files, error)) << "a face in an allowed folder: " << error;
}
}
