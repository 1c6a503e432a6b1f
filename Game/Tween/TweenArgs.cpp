/*
 * A tween's settings travel from the caller to its runner in an argument table. A list of keys and
 * values becomes a table, normalizing gives it lower-case keys and float numbers, and a runner
 * later finds its table in the shared registry by target and copies the settings into its fields.
 * Those reads demand exactly boxed types, so a table holding int or double numbers must be
 * normalized before a runner reads it. The easing function is chosen last, from the easing just
 * read.
 */
#include "Game/Tween/TweenArgs.h"

#include <cmath>

#include "Game/Tween/TweenDefaults.h"
#include "Game/Tween/TweenMessages.h"
#include "Game/Tween/TweenRunner.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoEnumParse.h"
#include "Platform/Vaxo/VaxoStringMembers.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/PhysicsClasses.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
namespace
{
using namespace TweenKeys;

TweenArgs* NewTable() { return static_cast<TweenArgs*>(Vaxo::New<VSystemHashtable>()); }


// An enumeration key: the boxed member, or a member name in any letter case; else a warning and
// the fallback.
template<class E, const char* K>
E ReadEnumArg(TweenArgs* args, E absent, E unreadable, const char* warning)
{
    if (!HasArg<K>(args))
        return absent;
    // The key is present from here on, so a null, a value of another type and an unknown name end
    // in the warning; only a missing key gives the absent value silently.
    VObject* value = ArgValue<K>(args);
    if (IsBoxed<E>(value))
        return *static_cast<const E*>(Vaxo::Unbox(value));
    int64_t member = 0;
    if (value != nullptr && value->klass == Vaxo::ClassOfType<VString*>()
        && Vaxo::TryParseEnum(Vaxo::ClassOfType<E>(), static_cast<VString*>(value), true, &member))
        return static_cast<E>(member);
    QuorlEngine::Debug::LogWarning(warning);
    return unreadable;
}

VString* ReadTextArg(TweenArgs* args, VString* key) { return static_cast<VString*>(Vaxo::CastClass(args->get_Item(key), Vaxo::ClassOfType<VString*>())); }
}

TweenArgs* TweenRunner::MakeArgs(VArrayOf<VObject*>* pairs)
{
    Vaxo::CheckNotNull(pairs);
    const int32_t length = Vaxo::ArrayLengthOrZero(pairs);
    TweenArgs* table = NewTable();
    // An odd count means a key without a value: 3 items log an error and give null, so callers
    // must expect a null table.
    if (length % 2 != 0)
    {
        QuorlEngine::Debug::LogError(TweenMessages::kOddPairList);
        return nullptr;
    }
    // Items 0 and 1 form the first entry, 2 and 3 the second. A Hashtable's Add raises on a null
    // or repeated key.
    for (int32_t i = 0; i < length; i += 2)
        table->Add(Vaxo::ArrayAt<VObject*>(pairs, i), Vaxo::ArrayAt<VObject*>(pairs, i + 1));
    return table;
}

TweenArgs* MakeArgsFrom(std::initializer_list<VObject*> pairs)
{
    VArrayOf<VObject*>* items = Vaxo::NewArrayOf<VObject*>(static_cast<int32_t>(pairs.size()));
    int32_t i = 0;
    for (VObject* item : pairs)
        Vaxo::ArrayAt<VObject*>(items, i++) = item;
    return TweenRunner::MakeArgs(items);
}

TweenArgs* TweenRunner::NormalizeArgs(TweenArgs* tweenArgs)
{
    Vaxo::CheckNotNull(tweenArgs);
    // The walk goes over a copy because the loop writes to the caller's table, and a Hashtable
    // must not change while it is enumerated. The caller's own int and double values thus turn
    // into floats, 2 into 2.0f, as the float reads need; an int above 16777216 may be rounded.
    TweenArgs* scratch = tweenArgs->Clone();
    scratch->ForEachEntry([tweenArgs](VObject* key, VObject* value) {
        if (IsBoxed<int32_t>(value))
            tweenArgs->set_Item(key, BoxArg(static_cast<float>(UnboxExactly<int32_t>(value))));
        else if (IsBoxed<double>(value))
            tweenArgs->set_Item(key, BoxArg(static_cast<float>(UnboxExactly<double>(value))));
    });
    TweenArgs* normalized = NewTable();
    tweenArgs->ForEachEntry([normalized](VObject* key, VObject* value) {
        VString* text = static_cast<VStringMembers*>(Vaxo::ObjectToString(key))->ToLower();
        // Keys that differ only in letter case, such as Delay and delay, meet here and make Add
        // raise.
        normalized->Add(text, value);
    });
    return normalized;
}

VString* TweenRunner::MakeTweenId()
{
    static constexpr char kIdCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";
    static_assert(sizeof(kIdCharacters) - 1 == 61);
    constexpr int32_t kIdLength = 15;
    char16_t id[kIdLength];
    // Whether or not the upper bound 60 can be drawn, the index stays inside the 61 characters.
    // Ids already in use are not checked.
    for (int32_t i = 0; i < kIdLength; ++i)
        id[i] = static_cast<char16_t>(kIdCharacters[static_cast<int32_t>(std::floor(static_cast<float>(QuorlEngine::Random::RangeInt(0, 60))))]);
    return Vaxo::NewString(id, kIdLength);
}

void TweenRunner::ReadArgs()
{
    GameObject* own = get_gameObject();
    // The first table whose target is this object wins, so registry order decides when an object
    // has several. Without a match args keeps what it held, and if that is null the other fields
    // stay untouched.
    for (int32_t i = 0; registry != nullptr && i < registry->get_Count(); ++i)
    {
        auto* table = static_cast<TweenArgs*>(registry->get_Item(i));
        auto* target = static_cast<QuorlEngine::Object*>(Vaxo::IsInstance(ArgValue<kTarget>(table), Vaxo::ClassOfType<GameObject*>()));
        if (target != nullptr && QuorlEngine::Object::op_Equality(target, own))
        {
            args = table;
            break;
        }
    }
    if (args == nullptr)
        return;
    id = ReadTextArg(args, Key<kId>());
    family = ReadTextArg(args, Key<kFamily>());
    name = ReadTextArg(args, Key<kName>());
    operation = ReadTextArg(args, Key<kOperation>());
    duration = ReadArgOr<float, kDuration>(args, TweenDefaults::duration);
    usePhysicsStep = QuorlEngine::Object::op_Implicit(GetComponent<QuorlEngine::Rigidbody>());
    delay = ReadArgOr<float, kDelay>(args, TweenDefaults::delay);
    // A missing key takes the default colour property, but an unreadable value takes MainColor.
    colorProperty = ReadEnumArg<ColorPropertyName, kColorProperty>(args, static_cast<ColorPropertyName>(TweenDefaults::colorProperty),
                                                                   ColorPropertyName::MainColor, TweenMessages::kUnreadableColorProperty);
    loopMode = ReadEnumArg<LoopMode, kLoopMode>(args, LoopMode::None, LoopMode::None, TweenMessages::kUnreadableLoopMode);
    easing = ReadEnumArg<EasingCurve, kEasing>(args, static_cast<EasingCurve>(TweenDefaults::easing), static_cast<EasingCurve>(TweenDefaults::easing),
                                               TweenMessages::kUnreadableEasing);
    space = ReadEnumArg<QuorlEngine::Space, kSpace>(args, static_cast<QuorlEngine::Space>(TweenDefaults::space),
                                                    static_cast<QuorlEngine::Space>(TweenDefaults::space), TweenMessages::kUnreadableSpace);
    useLocalSpace = ReadArgOr<bool, kLocal>(args, TweenDefaults::local);
    unscaledTime = ReadArgOr<bool, kRealTime>(args, TweenDefaults::realTime);
    SelectEasing();
}

void TweenRunner::SelectEasing()
{
    // A null curve changes nothing, so selectedEasing still names the curve in
    // selectedEasingFunction.
    if (EasingFunction* curve = EasingCurves::NewEasingFunction(static_cast<int32_t>(easing)))
    {
        easingFunction = selectedEasingFunction = curve;
        selectedEasing = static_cast<int32_t>(easing);
    }
}
}
