/*
 * Turns the platform's language list and the registered component's fallbacks into one ordered
 * list of tag texts. The joined text is split at commas, each piece goes through
 * LanguageTag::Parse, and GetPreferredTags lets each tag infer its script before it adds its
 * forms. Awake must have run for the fallbacks to count; until then the device languages stand
 * alone.
 */
#include "Game/FirstPass/DeviceLanguages.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/App/NSLocale.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Debug.h"

namespace Game
{
namespace
{
constexpr char kLogPrefix[] = "Device languages: ";

// Parse gives null for an empty text or one without a language, so such entries, like the gap in
// "en,,fr", are dropped here.
void AppendParsed(VList<LanguageTag*>* tags, VString* text)
{
    if (LanguageTag* tag = LanguageTag::Parse(text))
        tags->Add(tag);
}

std::string Trimmed(const std::string& text)
{
    constexpr const char* kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    // For " fr " the first kept index is 1 and the last 2, which makes the length 2.
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}
}

char* GetDevicePreferredLanguages()
{
    std::string joined;
    for (const std::string& language : NSLocale::PreferredLanguages())
        joined += (joined.empty() ? "" : ",") + language;
    return joined.empty() ? nullptr : strdup(joined.c_str());
}

void DeviceLanguages::Awake()
{
    if (QuorlEngine::Object::op_Implicit(instance))
        return;
    instance = this;
    // Both names now refer to one list, so AddFallback also changes the component's own
    // fallbackTags.
    fallbacks = fallbackTags;
}

void DeviceLanguages::AddFallback(VString* tag)
{
    if (fallbacks == nullptr)
        Vaxo::RaiseNullReferenceException();
    fallbacks->Add(tag);
}

VString* DeviceLanguages::GetLanguagesText()
{
    char* native = GetDevicePreferredLanguages();
    if (native == nullptr)
        return nullptr;
    VString* text = Vaxo::NewStringUtf8(native);
    std::free(native);
    return text;
}

VList<LanguageTag*>* DeviceLanguages::ParseTags()
{
    VList<LanguageTag*>* tags = Vaxo::NewList<LanguageTag*>();
    VString* text = GetLanguagesText();
    if (text != nullptr && text->length > 0)
    {
        const std::string joined = Vaxo::StringToUtf8(text);
        QuorlEngine::Debug::Log(kLogPrefix + joined);
        size_t start = 0;
        for (size_t comma; (comma = joined.find(',', start)) != std::string::npos; start = comma + 1)
            AppendParsed(tags, Vaxo::NewStringUtf8(Trimmed(joined.substr(start, comma - start)).c_str()));
        // The loop stops at the last comma, so the piece after it, or the whole text when there is
        // no comma, is added here.
        AppendParsed(tags, Vaxo::NewStringUtf8(Trimmed(joined.substr(start)).c_str()));
    }
    if (fallbacks != nullptr)
        for (int32_t i = 0; i < fallbacks->get_Count(); ++i)
            AppendParsed(tags, fallbacks->get_Item(i));
    return tags;
}

VList<VString*>* DeviceLanguages::GetPreferredTags()
{
    VList<VString*>* result = Vaxo::NewList<VString*>();
    VList<LanguageTag*>* tags = ParseTags();
    for (int32_t i = 0; i < tags->get_Count(); ++i)
    {
        // The script has to be inferred first, because AppendForms adds the scripted forms only
        // when one is set.
        tags->get_Item(i)->InferScript();
        tags->get_Item(i)->AppendForms(result);
    }
    return result;
}

void RegisterDeviceLanguagesClass(const char* image)
{
    using D = DeviceLanguages;
    Vaxo::Class<D, QuorlEngine::MonoBehaviour>(image, "Game", "DeviceLanguages")
        DEVICE_LANGUAGES_STORED_FIELDS(VAXO_FIELDS)
        VAXO_STATIC_FIELDS(D, instance, fallbacks)
        VAXO_METHODS(D, Awake, AddFallback, GetLanguagesText, ParseTags, GetPreferredTags);
}
}
