#include "ScriptingAPI/WWWPostForm.h"

#include <string>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/FormBodyLiterals.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/WWWEscaper.h"

namespace QuorlEngine
{
namespace
{
using namespace FormBodyLiterals;

constexpr char kDispositionStart[] = "Content-disposition: form-data; name=\"";
constexpr char kEncodedWordStart[] = "=?";
constexpr char kEncodedWordMarker[] = "?Q?";
constexpr char kEncodedWordEnd[] = "?=";
constexpr char kUtf8WebName[] = "utf-8";
constexpr char kFieldType[] = "text/plain; charset=utf-8";
constexpr char kDefaultFileType[] = "application/octet-stream";

// A name as it stands when it is plain ASCII, otherwise as an RFC 2047 encoded word.
std::string EncodedName(VString* name)
{
    const std::string utf8 = Vaxo::StringToUtf8(name);
    if (WWWEscaper::SevenBitClean(name) && utf8.find(kEncodedWordStart) == std::string::npos)
        return utf8;
    return std::string(kEncodedWordStart) + kUtf8WebName + kEncodedWordMarker + Vaxo::StringToUtf8(WWWEscaper::QPEncode(name)) + kEncodedWordEnd;
}

std::string MultipartBody(WWWPostForm& form)
{
    const std::string boundary = ByteArrayText(form.boundary);
    std::string body;
    for (int32_t i = 0; i < form.formData->get_Count(); ++i)
    {
        body += std::string(kLineBreak) + kDelimiterPrefix + boundary + kLineBreak;
        body += kContentTypeLineStart + Vaxo::StringToUtf8(form.types->get_Item(i)) + kLineBreak;
        body += kDispositionStart + EncodedName(form.fieldNames->get_Item(i)) + kClosingQuote;
        if (VString* fileName = form.fileNames->get_Item(i))
            body += kFileNameParameter + EncodedName(fileName) + kClosingQuote;
        body += std::string(kLineBreak) + kLineBreak + ByteArrayText(form.formData->get_Item(i));
    }
    body += std::string(kLineBreak) + kDelimiterPrefix + boundary + kDelimiterPrefix + kLineBreak;
    return body;
}

std::string UrlEncodedBody(WWWPostForm& form)
{
    std::string body;
    for (int32_t i = 0; i < form.formData->get_Count(); ++i)
    {
        if (i > 0)
            body += kPairSeparator;
        body += ByteArrayText(WWWEscaper::URLEncode(Utf8Bytes(form.fieldNames->get_Item(i))));
        body += kKeyValueSeparator;
        body += ByteArrayText(WWWEscaper::URLEncode(form.formData->get_Item(i)));
    }
    return body;
}
}

void WWWPostForm::Init()
{
    formData = Vaxo::NewList<VArrayOf<uint8_t>*>();
    fieldNames = Vaxo::NewList<VString*>();
    fileNames = Vaxo::NewList<VString*>();
    types = Vaxo::NewList<VString*>();
    boundary = Networking::QuorlWebRequest::MakeFormBoundary();
}

WWWPostForm* WWWPostForm::New()
{
    auto* form = static_cast<WWWPostForm*>(Vaxo::NewObject(VClassOf<WWWPostForm>::Get()));
    Vaxo::RunDefaultConstructor(form);
    return form;
}

void WWWPostForm::AddField(VString* fieldName, VString* value)
{
    Vaxo::CheckNotNull(fieldName);
    fieldNames->Add(fieldName);
    fileNames->Add(nullptr);
    formData->Add(Utf8Bytes(value));
    types->Add(Vaxo::NewStringUtf8(kFieldType));
}

void WWWPostForm::AddBinaryData(VString* fieldName, VArrayOf<uint8_t>* contents, VString* fileName, VString* mimeType)
{
    Vaxo::CheckNotNull(fieldName);
    Vaxo::CheckNotNull(contents);
    containsFiles = true;
    fieldNames->Add(fieldName);
    fileNames->Add(fileName);
    formData->Add(contents);
    types->Add(mimeType != nullptr ? mimeType : Vaxo::NewStringUtf8(kDefaultFileType));
}

VDictionary<VString*, VString*>* WWWPostForm::get_headers()
{
    auto* headers = Vaxo::NewDictionary<VString*, VString*>();
    const std::string type = containsFiles ? kMultipartFormType + std::string(kClosingQuote) + ByteArrayText(boundary) + kClosingQuote : std::string(kUrlEncodedFormType);
    headers->set_Item(Vaxo::NewStringUtf8(kContentTypeHeader), Vaxo::NewStringUtf8(type.c_str()));
    return headers;
}

VArrayOf<uint8_t>* WWWPostForm::get_data()
{
    Vaxo::CheckNotNull(formData);
    Vaxo::CheckNotNull(fieldNames);
    Vaxo::CheckNotNull(fileNames);
    Vaxo::CheckNotNull(types);
    if (containsFiles)
    {
        const std::string body = MultipartBody(*this);
        return NewByteArray(body.data(), body.size());
    }
    const std::string body = UrlEncodedBody(*this);
    return NewByteArray(body.data(), body.size());
}

void RegisterWWWPostFormClass(const char* image)
{
    Vaxo::Class<WWWPostForm>(image, "QuorlEngine", "WWWPostForm")
        .Field<&WWWPostForm::formData>("formData", kVFieldAttrPrivate)
        .Field<&WWWPostForm::fieldNames>("fieldNames", kVFieldAttrPrivate)
        .Field<&WWWPostForm::fileNames>("fileNames", kVFieldAttrPrivate)
        .Field<&WWWPostForm::types>("types", kVFieldAttrPrivate)
        .Field<&WWWPostForm::boundary>("boundary", kVFieldAttrPrivate)
        .Field<&WWWPostForm::containsFiles>("containsFiles", kVFieldAttrPrivate)
        .Constructor<&WWWPostForm::Init>()
        .Method<&WWWPostForm::AddField>("AddField")
        .Method<&WWWPostForm::AddBinaryData>("AddBinaryData")
        .Method<&WWWPostForm::get_headers>("get_headers")
        .Method<&WWWPostForm::get_data>("get_data");
}
}
