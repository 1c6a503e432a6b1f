/*
 * Builds the managed sections of a multipart form body and registers their interface and class
 * with the scripting runtime. A section only carries its four values; nothing here encodes or
 * checks them.
 */
#include "ScriptingAPI/Networking/FormSections.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace QuorlEngine::Networking
{
// A plain form field is a section whose file name and content type are both null.
MultipartFormSection* MultipartFormSection::New(VString* name, VArrayOf<uint8_t>* data) { return New(name, data, nullptr, nullptr); }

// Keeps the references as given, so a later change to the bytes of data shows in the section too.
MultipartFormSection* MultipartFormSection::New(VString* name, VArrayOf<uint8_t>* data, VString* fileName, VString* contentType)
{
    auto* section = static_cast<MultipartFormSection*>(Vaxo::NewObject(VClassOf<MultipartFormSection>::Get()));
    section->name = name;
    section->data = data;
    section->file = fileName;
    section->type = contentType;
    return section;
}

void RegisterFormSectionClasses(const char* image)
{
    constexpr const char* kNamespace = "QuorlEngine.Networking";
    // These four names must stay equal to the Virtual names of the class below, because a managed
    // class meets an interface by member name and signature.
    Vaxo::Interface<IFormSection>(image, kNamespace, "IFormSection")
        .Abstract<&IFormSection::get_sectionName>("get_sectionName")
        .Abstract<&IFormSection::get_sectionData>("get_sectionData")
        .Abstract<&IFormSection::get_fileName>("get_fileName")
        .Abstract<&IFormSection::get_contentType>("get_contentType");
    Vaxo::Class<MultipartFormSection>(image, kNamespace, "MultipartFormSection")
        .Implements<IFormSection>()
        .Field<&MultipartFormSection::name>("name", kVFieldAttrPrivate)
        .Field<&MultipartFormSection::data>("data", kVFieldAttrPrivate)
        .Field<&MultipartFormSection::file>("file", kVFieldAttrPrivate)
        .Field<&MultipartFormSection::type>("type", kVFieldAttrPrivate)
        .Virtual<&MultipartFormSection::get_sectionName>("get_sectionName")
        .Virtual<&MultipartFormSection::get_sectionData>("get_sectionData")
        .Virtual<&MultipartFormSection::get_fileName>("get_fileName")
        .Virtual<&MultipartFormSection::get_contentType>("get_contentType");
}
}
