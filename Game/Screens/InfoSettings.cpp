/*
 * Serves the settings component kept in a resource prefab and turns its data into display texts.
 * Instance hands out the shared component, whose entry list the name and clean-up methods work on.
 * The label and the stamp each have a stored text, which the getters return and fill when it is
 * empty. These texts do not follow their sources by themselves: after a change of number or label
 * BuildLabelText has to run again, and an update call has to renew the stamp.
 */
#include "Game/Screens/InfoSettings.h"

#include <string>

#include "Game/Content/ContentNames.h"
#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStringMembers.h"
#include "Platform/Vaxo/VaxoTimeZoneInfo.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Resources.h"

namespace Game
{
namespace
{
VString* Concat(VString* a, VString* b) { return Vaxo::StringConcat(a, b); }

VString* Formatted(VDateTime time)
{
    VSystemDateTime date {};
    date.value = time;
    return date.ToStringWithFormat(GameText<InfoStampFormatText>());
}

// Searched from the last zone of the list to the first.
VSystemTimeZoneInfo* FindZone(VString* id)
{
    // An id that no zone carries gives null, which UpdateStampTextAt takes as its sign to fall
    // back to universal time. Should two zones share an id, the later one in the list wins.
    VList<VSystemTimeZoneInfo*>* zones = VSystemTimeZoneInfo::GetSystemTimeZones();
    for (int32_t i = zones->get_Count() - 1; i >= 0; --i)
        if (Vaxo::StringEquals(zones->get_Item(i)->get_Id(), id))
            return zones->get_Item(i);
    return nullptr;
}
}

void InfoSettings::Init() { labelText = GameText<InfoLabelDefaultText>(); }

InfoSettings* InfoSettings::Instance()
{
    // The test uses the engine object's own conversion instead of comparing the pointer with null,
    // because a destroyed component can leave a pointer that is not null.
    if (!QuorlEngine::Object::op_Implicit(cached))
    {
        auto* prefab = QuorlEngine::Resources::Load<QuorlEngine::GameObject>(Vaxo::NewStringUtf8(Content::Prefabs::kInfoSettings));
        Vaxo::CheckNotNull(prefab);
        // The component is taken from the prefab itself without instantiating it, so callers share
        // one object and a field changed through one of them shows for the others.
        cached = prefab->GetComponent<InfoSettings>();
    }
    return cached;
}

bool InfoSettings::IsBlank(InfoEntry* entry)
{
    // The null test must come first, since the name is read right after it. A name of three spaces
    // passes here but trims to length 0 below, so it counts as blank too.
    if (entry == nullptr || VStringMembers::IsNullOrEmpty(entry->name))
        return true;
    return static_cast<VStringMembers*>(entry->name)->Trim()->length == 0;
}

int32_t InfoSettings::RemoveBlankEntries()
{
    if (entries == nullptr || entries->get_Count() == 0)
        return 0;
    // IsBlank is static, so the delegate is bound without a target and one instance serves all
    // later calls.
    if (blankTest == nullptr)
        blankTest = Vaxo::Bind<VPredicate<InfoEntry*>, &InfoSettings::IsBlank>(nullptr);
    return entries->RemoveAll(blankTest);
}

VString* InfoSettings::EnabledNames()
{
    // Null stands for a missing or empty list. A list whose entries are all disabled does not end
    // here: it yields the start text below with no name added.
    if (entries == nullptr || entries->get_Count() == 0)
        return nullptr;
    VString* separator = GameText<InfoNamesSeparatorText>();
    VString* names = Vaxo::GetEmptyString();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        InfoEntry* entry = entries->get_Item(i);
        if (entry != nullptr && entry->enabled)
            names = Concat(Concat(names, entry->name), separator);
    }
    auto* text = static_cast<VStringMembers*>(names);
    if (text->EndsWith(separator))
        return text->SubstringOfLength(0, text->length - 1);
    return names;
}

VString* InfoSettings::BuildLabelText()
{
    const std::string digits = std::to_string(number);
    // With label "Round" and number 12 the stored text is "Round", the separator, then "12".
    labelText = Concat(Concat(label, GameText<InfoLabelSeparatorText>()), Vaxo::NewStringUtf8(digits.c_str()));
    return labelText;
}

VString* InfoSettings::GetLabelText() { return VStringMembers::IsNullOrEmpty(labelText) ? BuildLabelText() : labelText; }

VString* InfoSettings::GetStampText()
{
    if (VStringMembers::IsNullOrEmpty(stampText))
        stampText = GameText<InfoStampDefaultText>();
    return stampText;
}

VString* InfoSettings::UpdateStampText() { return UpdateStampTextAt(GameText<InfoTimeZoneText>(), VSystemDateTime::get_UtcNow()); }

VString* InfoSettings::UpdateStampTextAt(VString* zoneId, VDateTime utc)
{
    VSystemTimeZoneInfo* zone = FindZone(zoneId);
    // The conversion expects universal time, so the caller must not shift the instant beforehand.
    // Without a zone it is formatted as it came, and the prefix tells the two cases apart.
    if (zone != nullptr)
        stampText = Formatted(VSystemTimeZoneInfo::ConvertTimeFromUtc(utc, zone));
    else
        stampText = Concat(GameText<InfoStampUtcPrefixText>(), Formatted(utc));
    return stampText;
}

void RegisterInfoSettingsClasses(const char* image)
{
    Vaxo::Class<InfoEntry>(image, "Game", "InfoEntry")
        .Flags(kVTypeAttrPublic | kVTypeAttrSerializable)
        INFO_ENTRY_STORED_FIELDS(VAXO_FIELDS);
    using T = InfoSettings;
    // The two statics are declared apart from the stored list: they are caches filled at run time,
    // and adding them to the list would change the stored format.
    Vaxo::Class<T, QuorlEngine::MonoBehaviour>(image, "Game", "InfoSettings")
        INFO_SETTINGS_STORED_FIELDS(VAXO_FIELDS)
        .StaticField<&T::cached>("cached", kVFieldAttrPrivate)
        .StaticField<&T::blankTest>("blankTest", kVFieldAttrPrivate)
        VAXO_METHODS(T, Init, Instance, RemoveBlankEntries, EnabledNames, BuildLabelText, GetLabelText, GetStampText)
        VAXO_METHODS(T, UpdateStampText, UpdateStampTextAt, IsBlank);
}
}
