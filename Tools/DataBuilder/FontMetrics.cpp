/*
 * Walks the description's objects, picks the fonts whose face is a file reference and adds
 * measured line metrics to their fields. EmbeddedFaceReference does the choosing; AddMetrics then
 * reads the file through the allowed folders, measures it, and changes the fields only once both
 * steps have succeeded. The first failure ends the walk, and objects handled before it keep their
 * new fields.
 */
#include "Tools/DataBuilder/FontMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
// FreeType's library and one face, closed in reverse order whatever the way out.
class OpenedFace
{
public:
    // FreeType reads the face from the caller's bytes without copying them, so the string must
    // outlive this object. A failure leaves the handle null, which the getters expose and the
    // destructor checks.
    explicit OpenedFace(const std::string& bytes)
    {
        if (FT_Init_FreeType(&m_Library) != 0)
        {
            m_Library = nullptr;
            return;
        }
        if (FT_New_Memory_Face(m_Library, reinterpret_cast<const FT_Byte*>(bytes.data()), static_cast<FT_Long>(bytes.size()), 0, &m_Face) != 0)
            m_Face = nullptr;
    }
    ~OpenedFace()
    {
        if (m_Face != nullptr)
            FT_Done_Face(m_Face);
        if (m_Library != nullptr)
            FT_Done_FreeType(m_Library);
    }
    // A copy would close the same handles twice.
    OpenedFace(const OpenedFace&) = delete;
    OpenedFace& operator=(const OpenedFace&) = delete;

    FT_Face Get() const { return m_Face; }
    bool HasLibrary() const { return m_Library != nullptr; }

private:
    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
};

// The described size, or the class's own default of 16 points when the description gives none.
int32_t DescribedFontSize(const rapidjson::Value& fields)
{
    constexpr int32_t kDefaultFontSize = 16;
    const auto size = fields.FindMember("m_FontSize");
    // A size that is zero, negative or not an integer also falls back to the default, so the
    // measurement always gets a positive one.
    return size != fields.MemberEnd() && size->value.IsInt() && size->value.GetInt() > 0 ? size->value.GetInt() : kDefaultFontSize;
}

// Returns the "file" value inside the object, or null when there is nothing to measure. Fields
// that already hold "m_Ascent" are passed over, so given metrics win and a second run adds
// nothing.
const rapidjson::Value* EmbeddedFaceReference(const rapidjson::Value& object)
{
    // The description's reader names an entry that is not an object; until then it holds no font.
    if (!object.IsObject())
        return nullptr;
    const auto className = object.FindMember("class");
    const auto fields = object.FindMember("fields");
    if (className == object.MemberEnd() || !className->value.IsString() || std::string(className->value.GetString()) != "Font" ||
        fields == object.MemberEnd() || !fields->value.IsObject() || fields->value.HasMember("m_Ascent"))
        return nullptr;
    const auto data = fields->value.FindMember("m_FontData");
    if (data == fields->value.MemberEnd() || !data->value.IsObject())
        return nullptr;
    const auto file = data->value.FindMember("file");
    return file != data->value.MemberEnd() && file->value.IsString() ? &file->value : nullptr;
}

bool AddMetrics(rapidjson::Value& fields, const std::string& path, const EmbeddedFiles& files, rapidjson::Document::AllocatorType& allocator,
                std::string& error)
{
    std::string bytes;
    FontFaceMetrics metrics;
    if (!files.Read(path, bytes, error) || !MeasureFontFace(bytes, DescribedFontSize(fields), metrics, error))
        return false;
    fields.AddMember("m_Ascent", metrics.ascent, allocator);
    fields.AddMember("m_Descent", metrics.descent, allocator);
    fields.AddMember("m_LineSpacing", metrics.lineSpacing, allocator);
    return true;
}
}

bool MeasureFontFace(const std::string& faceBytes, int32_t pixelSize, FontFaceMetrics& metrics, std::string& error)
{
    const OpenedFace face(faceBytes);
    if (!face.HasLibrary())
    {
        error = "FreeType cannot start";
        return false;
    }
    // The tests run left to right, so the later two never see a null face. A height of 0 makes
    // FreeType use the width for both directions.
    if (face.Get() == nullptr || !FT_IS_SCALABLE(face.Get()) || FT_Set_Pixel_Sizes(face.Get(), static_cast<FT_UInt>(pixelSize), 0) != 0)
    {
        error = "the file holds no scalable font face";
        return false;
    }
    // Design units scaled by the size's pixels per em, in single precision as the engine measures.
    const float scale = static_cast<float>(face.Get()->size->metrics.y_ppem) / static_cast<float>(face.Get()->units_per_EM);
    // At 16 pixels per em and 2048 units per em the scale is 1 / 128, so an ascender of 1900 units
    // becomes 14.84375 pixels.
    metrics.ascent = static_cast<float>(face.Get()->ascender) * scale;
    metrics.descent = static_cast<float>(face.Get()->descender) * scale;
    metrics.lineSpacing = static_cast<float>(face.Get()->height) * scale;
    return true;
}

bool AddEmbeddedFontMetrics(rapidjson::Document& document, const EmbeddedFiles& files, std::string& error)
{
    // A document without an array of objects is not an error here; it simply has no fonts to
    // measure.
    if (!document.IsObject() || !document.HasMember("objects") || !document["objects"].IsArray())
        return true;
    rapidjson::Value& objects = document["objects"];
    for (rapidjson::SizeType i = 0; i < objects.Size(); ++i)
    {
        const rapidjson::Value* path = EmbeddedFaceReference(objects[i]);
        // The path is copied into a std::string for the call, so it stays valid while AddMember
        // may move the members of the fields it came from.
        if (path != nullptr && !AddMetrics(objects[i]["fields"], path->GetString(), files, document.GetAllocator(), error))
        {
            error = "object " + std::to_string(i) + ": \"m_FontData\": " + error;
            return false;
        }
    }
    return true;
}
