#include <string>

#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoUri.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/FormBodyLiterals.h"
#include "ScriptingAPI/Networking/FormSections.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/WWWEscaper.h"

// The form bodies a request posts: URL-encoded fields and multipart sections.
namespace QuorlEngine::Networking
{
namespace
{
constexpr int32_t kBoundaryLength = 40;
using namespace FormBodyLiterals;

constexpr char kDispositionHeader[] = "Content-Disposition: ";
// Files are sections of the form too (RFC 7578): fields and files are both "form-data".
constexpr char kFormDataDisposition[] = "form-data";
constexpr char kNameParameter[] = "; name=\"";
// Room for the headers of one section beyond its data.
constexpr int32_t kSectionOverhead = 64;

std::string Utf8(VString* text) { return Vaxo::StringToUtf8(text); }

std::string SectionHeaders(VObject* section)
{
    VString* name = Vaxo::Virtual<&IFormSection::get_sectionName>::Call(section);
    VString* fileName = Vaxo::Virtual<&IFormSection::get_fileName>::Call(section);
    VString* contentType = Vaxo::Virtual<&IFormSection::get_contentType>::Call(section);
    std::string headers = kDispositionHeader;
    headers += kFormDataDisposition;
    if (Vaxo::StringLength(name) != 0)
        headers += kNameParameter + Utf8(name) + kClosingQuote;
    if (Vaxo::StringLength(fileName) != 0)
        headers += kFileNameParameter + Utf8(fileName) + kClosingQuote;
    headers += kLineBreak;
    if (Vaxo::StringLength(contentType) != 0)
        headers += kContentTypeLineStart + Utf8(contentType) + kLineBreak;
    return headers;
}
}

VArrayOf<uint8_t>* QuorlWebRequest::MakeFormBoundary()
{
    VArrayOf<uint8_t>* boundary = Vaxo::NewArrayOf<uint8_t>(kBoundaryLength);
    for (int32_t i = 0; i < kBoundaryLength; ++i)
    {
        int32_t value = Random::RangeInt(48, 110);
        if (value >= 58)
        {
            value += 7;
            if (value > 90)
                value += 6;
        }
        VArrayElements<uint8_t>(boundary)[i] = static_cast<uint8_t>(value);
    }
    return boundary;
}

VArrayOf<uint8_t>* QuorlWebRequest::EncodeFormFields(VDictionary<VString*, VString*>* fields)
{
    Vaxo::CheckNotNull(fields);
    std::string text;
    for (const VKeyValuePair<VString*, VString*>& field : *fields)
    {
        if (!text.empty())
            text += kPairSeparator;
        text += Utf8(Vaxo::EscapeUriDataString(field.key)) + kKeyValueSeparator + Utf8(Vaxo::EscapeUriDataString(field.value));
    }
    return NewByteArray(text.data(), text.size());
}

// Each section: "--" boundary, line break, its headers, a blank line, its data; a line break
// between sections and "--" boundary "--" line break after the last, so any multipart parser
// reads the body (RFC 2046).
VArrayOf<uint8_t>* QuorlWebRequest::EncodeMultipartSections(VList<VObject*>* sections, VArrayOf<uint8_t>* boundary)
{
    Vaxo::CheckNotNull(sections);
    Vaxo::CheckNotNull(boundary);
    const std::string delimiter = kDelimiterPrefix + ByteArrayText(boundary);
    size_t capacity = 0;
    for (int32_t i = 0; i < sections->get_Count(); ++i)
        capacity += static_cast<size_t>(Vaxo::ArrayLengthOrZero(Vaxo::Virtual<&IFormSection::get_sectionData>::Call(sections->get_Item(i))) + kSectionOverhead);
    std::string body;
    body.reserve(capacity + delimiter.size() * 2);
    for (int32_t i = 0; i < sections->get_Count(); ++i)
    {
        VObject* section = sections->get_Item(i);
        Vaxo::CheckNotNull(section);
        if (i > 0)
            body += kLineBreak;
        body += delimiter + kLineBreak + SectionHeaders(section) + kLineBreak;
        VArrayOf<uint8_t>* data = Vaxo::Virtual<&IFormSection::get_sectionData>::Call(section);
        if (data != nullptr)
            body.append(reinterpret_cast<const char*>(VArrayElements<uint8_t>(data)), static_cast<size_t>(data->length));
    }
    if (sections->get_Count() > 0)
        body += kLineBreak;
    body += delimiter + kDelimiterPrefix + kLineBreak;
    return NewByteArray(body.data(), body.size());
}
}
