/*
 * Supplies the bodies of the sample scripts' callbacks and describes every sample type to the
 * managed runtime under one image name. RegisterGoldenScripts is the entry point: it first
 * registers the enums, plain types and base class that Golden builds on, then the script classes
 * themselves. When the serializer runs a callback, it leaves a trace in one of two journals that
 * live as long as the program. Nothing here empties them, so a test that compares a whole journal
 * has to start from a cleared one.
 */
#include "GoldenScripts.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "ScriptingAPI/ISerializationCallbackReceiver.h"
#include "ScriptingAPI/QuorlEngineImage.h"

namespace goldenscripts
{
// Storage for the static member, whose address StaticField takes below. It belongs to no instance,
// so it is registered apart from the instance fields.
int32_t Golden::s_Count = 0;

// Returned by reference, so callbacks append to the same string that a test reads or clears.
// Entries run together in call order, each ending in a space: a Listener with value 3 that is
// written and then read leaves "item3:before item3:after ".
std::string& CallbackJournal()
{
    static std::string journal;
    return journal;
}

// The tag carries the value at the moment of the call. After a read, "item3:after " therefore also
// shows that value was filled in before the callback ran; a callback that came too early would
// note the old number.
void Listener::OnBeforeSerialize() { CallbackJournal() += "item" + std::to_string(value) + ":before "; }
void Listener::OnAfterDeserialize() { CallbackJournal() += "item" + std::to_string(value) + ":after "; }
void ListenerMark::OnBeforeSerialize() { CallbackJournal() += "mark" + std::to_string(value) + ":before "; }
void ListenerMark::OnAfterDeserialize()
{
    CallbackJournal() += "mark" + std::to_string(value) + ":after ";
    // restored is registered as NonSerialized, so stored data cannot supply it. A value of 4 gives
    // 40, and finding that 40 in the struct shows that the callback's change reached the struct
    // itself and not just a temporary copy.
    restored = value * 10;
}
// The script's own tag holds no value, so entries of two ListeningScript instances look alike.
void ListeningScript::OnBeforeSerialize() { CallbackJournal() += "script:before "; }
void ListeningScript::OnAfterDeserialize() { CallbackJournal() += "script:after "; }

// Holds plain pointers to the styles and does not own them. A style is listed once for each call,
// so a repeated callback shows up as a repeated pointer.
std::vector<JournaledStyle*>& StyleJournal()
{
    static std::vector<JournaledStyle*> journal;
    return journal;
}

// Registered below as the managed constructor; it passes straight on to the inherited Init.
void JournaledStyle::Construct() { Init(); }
void JournaledStyle::InternalOnAfterDeserialize() { StyleJournal().push_back(this); }

namespace
{
// For the plain classes and structs that are stored inside a script. The script classes themselves
// are registered without it.
constexpr uint32_t kSerializableClass = kVTypeAttrPublic | kVTypeAttrSerializable;

void RegisterGoldenParts(const char* image)
{
    // The three enums differ in width: four, one and two bytes. High is 200, which fits an
    // unsigned byte but would come back as -56 if the byte were read as signed.
    Vaxo::Enum<IntMood>(image, "Golden", "IntMood").Value("Calm", IntMood::Calm).Value("Wild", IntMood::Wild);
    Vaxo::Enum<ByteMood>(image, "Golden", "ByteMood").Value("Low", ByteMood::Low).Value("High", ByteMood::High);
    Vaxo::Enum<ShortMood>(image, "Golden", "ShortMood").Value("Flat", ShortMood::Flat).Value("Steep", ShortMood::Steep);
    // HoldsNoReferences is true for an int and a float. Giving Point a string or object field
    // would make that promise false, so the call would have to go.
    Vaxo::ValueType<Point>(image, "Golden", "Point").Field<&Point::x>("x").Field<&Point::y>("y").Flags(kSerializableClass).HoldsNoReferences();
    Vaxo::Class<Item>(image, "Golden", "Item").Field<&Item::count>("count").Field<&Item::name>("name").Field<&Item::self>("self").Flags(kSerializableClass);
    // extra is registered on SpecialItem alone, so it tells apart a write that follows the
    // object's real class from one that follows the declared field type Item.
    Vaxo::Class<SpecialItem, Item>(image, "Golden", "SpecialItem").Field<&SpecialItem::extra>("extra").Flags(kSerializableClass);
    Vaxo::Delegate<Callback>(image, "Golden", "Callback");
    Vaxo::Class<GoldenBase, scriptingtests::MonoBehaviour>(image, "Golden", "GoldenBase").Field<&GoldenBase::baseValue>("baseValue").Field<&GoldenBase::baseCount>("baseCount");
}
}

void RegisterGoldenScripts(const char* image)
{
    // Has to stay first: Golden names GoldenBase as its parent and uses the enums, Point, Item and
    // Callback as field types.
    RegisterGoldenParts(image);
    // SerializeField and NonSerialized apply to the field named just before them, so their place
    // in the chain matters. kept and secret are both private and differ only in that mark, which
    // makes them a pair: one stored, one left out.
    Vaxo::Class<Golden, GoldenBase>(image, "Golden", "Golden")
        .Field<&Golden::flag>("flag").Field<&Golden::letter>("letter").Field<&Golden::number>("number").Field<&Golden::small>("small")
        .Field<&Golden::big>("big").Field<&Golden::precise>("precise").Field<&Golden::ratio>("ratio").Field<&Golden::text>("text")
        .Field<&Golden::intMood>("intMood").Field<&Golden::byteMood>("byteMood").Field<&Golden::shortMood>("shortMood")
        .Field<&Golden::v2>("v2").Field<&Golden::v3>("v3").Field<&Golden::v4>("v4").Field<&Golden::rotation>("rotation")
        .Field<&Golden::rect>("rect").Field<&Golden::matrix>("matrix").Field<&Golden::bounds>("bounds").Field<&Golden::color>("color")
        .Field<&Golden::color32>("color32").Field<&Golden::mask>("mask").Field<&Golden::target>("target").Field<&Golden::buddy>("buddy")
        .Field<&Golden::numbers>("numbers").Field<&Golden::path>("path").Field<&Golden::names>("names").Field<&Golden::bytes>("bytes")
        .Field<&Golden::targets>("targets").Field<&Golden::item>("item").Field<&Golden::point>("point").Field<&Golden::items>("items")
        .Field<&Golden::points>("points")
        .Field<&Golden::kept>("kept", kVFieldAttrPrivate).SerializeField()
        .Field<&Golden::secret>("secret", kVFieldAttrPrivate)
        .Field<&Golden::frozen>("frozen", kVFieldAttrPublic | kVFieldAttrInitOnly)
        .Field<&Golden::transientValue>("transientValue").NonSerialized()
        .Field<&Golden::onDone>("onDone").Field<&Golden::table>("table").Field<&Golden::disposable>("disposable")
        .Field<&Golden::anything>("anything")
        .StaticField<&Golden::s_Count>("s_Count");
    // hiddenValue is private and has no SerializeField mark; the attribute on the class is what
    // gets it stored. The attribute's class is looked up while this line runs, so the engine image
    // must be available by then. Data written under the name "oldHidden" is also meant for this
    // field.
    Vaxo::Class<PrivateFields, scriptingtests::MonoBehaviour>(image, "Golden", "PrivateFields")
        .Field<&PrivateFields::hiddenValue>("hiddenValue", kVFieldAttrPrivate)
        .FormerlySerializedAs("oldHidden")
        .Attribute(GetManagedClassFromImage(OpenManagedAssembly(kQuorlEngineImage), "QuorlEngine", "SerializePrivateVariables"));
    Vaxo::Class<Listener>(image, "Golden", "Listener")
        .Field<&Listener::value>("value")
        .Flags(kSerializableClass)
        .Implements<QuorlEngine::ISerializationCallbackReceiver>()
        .Method<&Listener::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&Listener::OnAfterDeserialize>("OnAfterDeserialize");
    // The script and the Listener objects it holds all take part in the callbacks, so one journal
    // shows the order between the outer script and its nested and listed items.
    Vaxo::Class<ListeningScript, scriptingtests::MonoBehaviour>(image, "Golden", "ListeningScript")
        .Field<&ListeningScript::value>("value")
        .Field<&ListeningScript::nested>("nested")
        .Field<&ListeningScript::listeners>("listeners")
        .Implements<QuorlEngine::ISerializationCallbackReceiver>()
        .Method<&ListeningScript::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&ListeningScript::OnAfterDeserialize>("OnAfterDeserialize");
    // Two ints and no references, so HoldsNoReferences holds here too.
    Vaxo::ValueType<ListenerMark>(image, "Golden", "ListenerMark")
        .Field<&ListenerMark::value>("value")
        .Field<&ListenerMark::restored>("restored").NonSerialized()
        .Flags(kSerializableClass)
        .HoldsNoReferences()
        .Implements<QuorlEngine::ISerializationCallbackReceiver>()
        .Method<&ListenerMark::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&ListenerMark::OnAfterDeserialize>("OnAfterDeserialize");
    // The script has no callbacks of its own, so its journal entries come from the structs alone.
    Vaxo::Class<StructListeningScript, scriptingtests::MonoBehaviour>(image, "Golden", "StructListeningScript")
        .Field<&StructListeningScript::mark>("mark")
        .Field<&StructListeningScript::marks>("marks");
    Vaxo::Class<Holder>(image, "Golden", "Holder").Field<&Holder::link>("link").Flags(kSerializableClass);
    Vaxo::Class<Converted, scriptingtests::MonoBehaviour>(image, "Golden", "Converted")
        .Field<&Converted::curve>("curve").Field<&Converted::gradient>("gradient").Field<&Converted::offsets>("offsets").Field<&Converted::curves>("curves");
    // No interface is declared, unlike for the listeners: the registered name is what identifies
    // the callback.
    Vaxo::Class<JournaledStyle, QuorlEngine::GUIStyle>(image, "Golden", "JournaledStyle")
        .Constructor<&JournaledStyle::Construct>()
        .Method<&JournaledStyle::InternalOnAfterDeserialize>("InternalOnAfterDeserialize");
    Vaxo::Class<Styled, scriptingtests::MonoBehaviour>(image, "Golden", "Styled").Field<&Styled::style>("style").Field<&Styled::styles>("styles");
    // This class and CurrentLayout share their field names except for the first, while several
    // types differ: amount goes from float to int, spot from Vector2 to Vector3. Renaming a field
    // in just one of them would turn a conversion case into a missing-field case.
    Vaxo::Class<EarlierLayout, scriptingtests::MonoBehaviour>(image, "Golden", "EarlierLayout")
        .Field<&EarlierLayout::formerName>("formerName").Field<&EarlierLayout::amount>("amount").Field<&EarlierLayout::spot>("spot")
        .Field<&EarlierLayout::label>("label").Field<&EarlierLayout::counts>("counts").Field<&EarlierLayout::single>("single")
        .Field<&EarlierLayout::text>("text").Field<&EarlierLayout::path>("path").Field<&EarlierLayout::corners>("corners");
    Vaxo::Class<CurrentLayout, scriptingtests::MonoBehaviour>(image, "Golden", "CurrentLayout")
        .Field<&CurrentLayout::currentName>("currentName").Field<&CurrentLayout::amount>("amount").Field<&CurrentLayout::spot>("spot")
        .Field<&CurrentLayout::label>("label").Field<&CurrentLayout::counts>("counts").Field<&CurrentLayout::single>("single")
        .Field<&CurrentLayout::text>("text").Field<&CurrentLayout::path>("path").Field<&CurrentLayout::corners>("corners");
    Vaxo::Class<Linker, scriptingtests::MonoBehaviour>(image, "Golden", "Linker")
        .Field<&Linker::value>("value").Field<&Linker::link>("link").Field<&Linker::links>("links").Field<&Linker::holder>("holder");
    // Both halves are serializable, so following the declared types goes from CycleA to CycleB and
    // back without end unless the walk has a limit.
    Vaxo::Class<CycleA>(image, "Golden", "CycleA").Field<&CycleA::b>("b").Flags(kSerializableClass);
    Vaxo::Class<CycleB>(image, "Golden", "CycleB").Field<&CycleB::a>("a").Flags(kSerializableClass);
    Vaxo::Class<CycleScript, scriptingtests::MonoBehaviour>(image, "Golden", "CycleScript").Field<&CycleScript::a>("a");
    // next follows a one-byte field, so a reader that takes the wrong size for flag, or skips the
    // wrong padding, gets a wrong next.
    Vaxo::Class<SwappedFlag, scriptingtests::MonoBehaviour>(image, "Golden", "SwappedFlag").Field<&SwappedFlag::flag>("flag").Field<&SwappedFlag::next>("next");
    Vaxo::Class<SwappedDouble, scriptingtests::MonoBehaviour>(image, "Golden", "SwappedDouble").Field<&SwappedDouble::precise>("precise");
    Vaxo::Class<SwappedColor, scriptingtests::MonoBehaviour>(image, "Golden", "SwappedColor").Field<&SwappedColor::color>("color");
    // next stands between two arrays of varying length: a misread count or string length in names
    // shifts it and numbers as well.
    Vaxo::Class<SwappedArrays, scriptingtests::MonoBehaviour>(image, "Golden", "SwappedArrays")
        .Field<&SwappedArrays::names>("names").Field<&SwappedArrays::next>("next").Field<&SwappedArrays::numbers>("numbers");
}
}
