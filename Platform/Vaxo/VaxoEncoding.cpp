/*
 * Converts between managed strings and UTF-8 byte arrays for the managed Encoding class. Text goes
 * through a native buffer into a new byte array, and bytes come back through a range check that
 * the whole-array form shares. The conversions read nothing from the encoding object itself.
 * get_UTF8 finds its class by name, so the registration at the end has to run before it.
 */
#include "Platform/Vaxo/VaxoEncoding.h"

#include <cstring>
#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoUtf.h"

VSystemEncoding* VSystemEncoding::get_UTF8()
{
    // Built on the first call; later calls answer the same object.
    static VSystemEncoding* const utf8
        = Vaxo::KeptForever(static_cast<VSystemEncoding*>(Vaxo::NewObject(Vaxo::FindClassInCoreLibrary("System.Text", "UTF8Encoding"))));
    return utf8;
}

VArrayOf<uint8_t>* VSystemEncoding::GetBytes(VString* text)
{
    if (text == nullptr)
        Vaxo::RaiseArgumentNullException("s");
    std::string bytes;
    Vaxo::AppendUtf16AsUtf8(Vaxo::StringChars(text), static_cast<size_t>(text->length), bytes);
    // The array can be sized only after converting: "é" is one UTF-16 unit but two bytes.
    auto* array = Vaxo::NewArrayOf<uint8_t>(static_cast<int32_t>(bytes.size()));
    std::memcpy(VArrayElements<uint8_t>(array), bytes.data(), bytes.size());
    return array;
}

VString* VSystemEncoding::GetString(VArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Vaxo::RaiseArgumentNullException("bytes");
    return GetStringRange(bytes, 0, bytes->length);
}

VString* VSystemEncoding::GetStringRange(VArrayOf<uint8_t>* bytes, int32_t index, int32_t count)
{
    if (bytes == nullptr)
        Vaxo::RaiseArgumentNullException("bytes");
    // Subtracting avoids the overflow that index + count could have. With length 10 and index 4, a
    // count of 7 exceeds 6 and raises.
    if (index < 0 || count < 0 || count > bytes->length - index)
        Vaxo::RaiseArgumentOutOfRange(index < 0 ? "index" : "count");
    return Vaxo::NewStringUtf8(reinterpret_cast<const char*>(VArrayElements<uint8_t>(bytes)) + index, static_cast<size_t>(count));
}

namespace Vaxo
{
void RegisterEncodingClasses(const char* image)
{
    VClass* encoding = Class<VSystemEncoding>(image, "System.Text", "Encoding")
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract)
        .Method<&VSystemEncoding::get_UTF8>("get_UTF8")
        .Method<&VSystemEncoding::GetBytes>("GetBytes")
        .Method<&VSystemEncoding::GetString>("GetString")
        .Method<&VSystemEncoding::GetStringRange>("GetString")
        .Get();
    DerivedClass<VSystemEncoding>(encoding, image, "System.Text", "UTF8Encoding");
}
}
