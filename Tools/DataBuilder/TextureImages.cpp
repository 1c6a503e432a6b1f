/*
 * Replaces the "image" member of Texture2D objects in a JSON description with the texture fields
 * it stands for. AddTextureImages walks the "objects" array and hands each match to StoreImage,
 * which reads the file, decodes it to RGBA pixels and runs the encoder that the kStoredFormats
 * entry names. The encoded bytes and the fields that describe them then go into the object's
 * "fields". All changes are made in place with the document's own allocator.
 */
#include "Tools/DataBuilder/TextureImages.h"

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Image/JpegDecoder.h"
#include "Runtime/Image/PngDecoder.h"
#include "Runtime/Image/TextureFormat.h"
#include "Tools/DataBuilder/AstcEncoder.h"
#include "Tools/DataBuilder/Etc1Encoder.h"
#include "Tools/DataBuilder/NamedEntry.h"

namespace
{
struct DecodedImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows bottom first
};

// By the file's signature: PNG's eight bytes or JPEG's start-of-image marker.
std::unique_ptr<ImageDecoder> DecoderFor(const std::string& bytes)
{
    // The size test comes before memcmp, so a file shorter than the signature is never read past
    // its end.
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0)
        return std::make_unique<PngDecoder>();
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8)
        return std::make_unique<JpegDecoder>();
    return nullptr;
}

bool DecodeImage(const std::string& bytes, DecodedImage& image)
{
    std::unique_ptr<ImageDecoder> decoder = DecoderFor(bytes);
    if (decoder == nullptr)
        return false;
    decoder->SetMemorySource(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (decoder->HasFailed() || decoder->GetWidth() <= 0 || decoder->GetHeight() <= 0)
        return false;
    image.width = decoder->GetWidth();
    image.height = decoder->GetHeight();
    // The cast makes the whole product a size_t: 40000 x 20000 x 4 is 3,200,000,000, which would
    // overflow a 32-bit int.
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    decoder->Decode(image.rgba.data(), image.width * 4, true, kTexFormatRGBA32);
    return !decoder->HasFailed();
}

// A new format needs an entry here and its name in StoreImage's error message, which lists the
// formats by hand.
struct StoredFormat
{
    const char* name;
    TextureFormat format;
    std::vector<uint8_t> (*encode)(const DecodedImage& image);
};

std::vector<uint8_t> AsPixels(const DecodedImage& image) { return image.rgba; }
std::vector<uint8_t> AsEtc1(const DecodedImage& image) { return EncodeEtc1Image(image.rgba.data(), image.width, image.height); }
std::vector<uint8_t> AsAstc(const DecodedImage& image) { return EncodeAstc4x4Image(image.rgba.data(), image.width, image.height); }

constexpr StoredFormat kStoredFormats[] = {
    {"RGBA32", kTexFormatRGBA32, &AsPixels},
    {"ETC_RGB4", kTexFormatETC_RGB4, &AsEtc1},
    {"ASTC_RGB_4x4", kTexFormatASTC_RGB_4x4, &AsAstc},
};

// Objects of another class, or without a string "class", are skipped without an error and keep
// their "image" member.
bool IsTextureWithImage(const rapidjson::Value& object)
{
    if (!object.IsObject() || !object.HasMember("image"))
        return false;
    const auto className = object.FindMember("class");
    return className != object.MemberEnd() && className->value.IsString() && std::strcmp(className->value.GetString(), "Texture2D") == 0;
}

// Assignment and AddMember both move the value. The name is stored as a pointer, not copied, so it
// must outlive the document; the callers pass string literals.
void SetField(rapidjson::Value& fields, const char* name, rapidjson::Value value, rapidjson::Document::AllocatorType& allocator)
{
    if (fields.HasMember(name))
        fields[name] = value;
    else
        fields.AddMember(rapidjson::StringRef(name), value, allocator);
}

bool StoreImage(rapidjson::Value& object, const EmbeddedFiles& files, rapidjson::Document::AllocatorType& allocator, std::string& error)
{
    const rapidjson::Value& image = object["image"];
    const auto file = image.IsObject() ? image.FindMember("file") : image.MemberEnd();
    if (!image.IsObject() || file == image.MemberEnd() || !file->value.IsString())
        return (error = "\"image\" needs a \"file\" string"), false;
    const StoredFormat* stored = FindNamedEntry(image, "format", kStoredFormats);
    if (stored == nullptr)
        return (error = "\"image\" needs a \"format\" of RGBA32, ETC_RGB4 or ASTC_RGB_4x4"), false;
    std::string bytes;
    DecodedImage decoded;
    if (!files.Read(file->value.GetString(), bytes, error))
        return false;
    if (!DecodeImage(bytes, decoded))
        return (error = std::string("\"image\": ") + file->value.GetString() + " is no PNG or JPEG image"), false;
    // An empty result is the encoder's sign of failure. Decoded pixels are not empty here, since
    // DecodeImage refuses a zero width or height.
    const std::vector<uint8_t> data = stored->encode(decoded);
    if (data.empty())
        return (error = std::string("\"image\": ") + file->value.GetString() + " cannot be stored as " + stored->name), false;
    // The failure returns are all above, so a refused object is left unchanged. Adding a member
    // can move the object's members in memory, so image and file must not be used from here on,
    // and fields is looked up only afterwards.
    if (!object.HasMember("fields"))
        object.AddMember("fields", rapidjson::Value(rapidjson::kObjectType), allocator);
    rapidjson::Value& fields = object["fields"];
    rapidjson::Value imageData(rapidjson::kArrayType);
    // One JSON number per byte: a 2x2 image as RGBA32 gives 16 elements, and m_CompleteImageSize
    // is 16.
    for (uint8_t byte : data)
        imageData.PushBack(byte, allocator);
    SetField(fields, "m_Width", rapidjson::Value(decoded.width), allocator);
    SetField(fields, "m_Height", rapidjson::Value(decoded.height), allocator);
    SetField(fields, "m_TextureFormat", rapidjson::Value(stored->format), allocator);
    SetField(fields, "m_CompleteImageSize", rapidjson::Value(static_cast<unsigned>(data.size())), allocator);
    SetField(fields, "m_MipCount", rapidjson::Value(1), allocator);
    SetField(fields, "m_ImageCount", rapidjson::Value(1), allocator);
    SetField(fields, "m_TextureDimension", rapidjson::Value(2), allocator);
    SetField(fields, "image data", std::move(imageData), allocator);
    object.RemoveMember("image");
    return true;
}
}

bool AddTextureImages(rapidjson::Document& document, const EmbeddedFiles& files, std::string& error)
{
    // A description without an "objects" array is not an error here; there is just nothing to
    // convert.
    if (!document.IsObject() || !document.HasMember("objects") || !document["objects"].IsArray())
        return true;
    rapidjson::Value& objects = document["objects"];
    for (rapidjson::SizeType i = 0; i < objects.Size(); ++i)
        if (IsTextureWithImage(objects[i]) && !StoreImage(objects[i], files, document.GetAllocator(), error))
        {
            // Stops at the first failure; objects before it are already converted in the document.
            error = "object " + std::to_string(i) + ": " + error;
            return false;
        }
    return true;
}
