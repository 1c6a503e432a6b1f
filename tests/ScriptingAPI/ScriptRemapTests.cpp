/*
 * Runs the reference remap over the serialized fields of script instances and checks which
 * instance IDs it visits and what it stores back. A recording functor notes the IDs in order and
 * answers from a map, so a test can swap one object for another or for none. The write-back switch
 * decides whether those answers reach the fields. Scenes are made of real behaviours, whose
 * managed objects serve as the references, and the last test follows the serialization callbacks
 * through a shared journal.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/ScriptSerialization/TransferScriptInstance.h"
#include "Runtime/Serialize/Transfer/GenerateIDFunctor.h"
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"
#include "ScriptSerializationSupport.h"

namespace
{
using namespace goldenscripts;
using namespace scriptsertests;

// Records every identifier it is handed (with its meta flags) and answers from its mapping.
class RecordingRemapFunctor : public GenerateIDFunctor
{
public:
    // An ID without a mapping is returned unchanged, so with an empty map a write-back keeps the
    // references to living objects.
    InstanceID VisitInstanceID(InstanceID id, TransferMetaFlags metaFlags) override
    {
        seen.emplace_back(id, metaFlags);
        const auto found = mapping.find(id);
        return found != mapping.end() ? found->second : id;
    }

    std::vector<std::pair<InstanceID, TransferMetaFlags>> seen;
    std::map<InstanceID, InstanceID> mapping;
};

// A remap pass over the behaviour's script fields alone.
void RemapScriptFields(::MonoBehaviour& behaviour, RecordingRemapFunctor& functor, bool writeBack)
{
    ReferenceRemapTransfer remap(0, writeBack);
    remap.SetGenerateIDFunctor(&functor);
    TransferScriptInstance(remap, behaviour.GetInstance(), behaviour.GetScriptClass(), behaviour.GetScriptCache());
}

std::vector<InstanceID> SeenIDs(const RecordingRemapFunctor& functor)
{
    std::vector<InstanceID> ids;
    for (const auto& [id, flags] : functor.seen)
        ids.push_back(id);
    return ids;
}

// Gives the managed object behind a native behaviour, the form in which a script field holds its
// reference.
scriptingtests::MonoBehaviour* ManagedOf(::MonoBehaviour* behaviour)
{
    return reinterpret_cast<scriptingtests::MonoBehaviour*>(behaviour->GetInstance());
}

// A linker and two behaviours it can point at.
struct RemapScene
{
    RemapScene()
    {
        first = NewScriptBehaviour("PrivateFields");
        second = NewScriptBehaviour("PrivateFields");
        linker = NewScriptBehaviour("Linker");
    }
    ~RemapScene()
    {
        // A test may destroy first itself and must then set the pointer to null, or it would be
        // freed twice here.
        Object::DestroyAndFree(linker);
        if (first != nullptr)
            Object::DestroyAndFree(first);
        Object::DestroyAndFree(second);
    }
    Linker& Script() const { return *InstanceOf<Linker>(linker); }

    ::MonoBehaviour* first;
    ::MonoBehaviour* second;
    ::MonoBehaviour* linker;
};

// Besides recording no ID, the pass with write-back must leave an ordinary number as it found it.
TEST(ScriptSerializationRemap, AScriptWithoutReferencesNeverCallsTheFunctor)
{
    ::MonoBehaviour* numbers = NewScriptBehaviour("PrivateFields");
    InstanceOf<PrivateFields>(numbers)->hiddenValue = 5;
    RecordingRemapFunctor functor;
    RemapScriptFields(*numbers, functor, true);
    EXPECT_TRUE(functor.seen.empty());
    EXPECT_EQ(InstanceOf<PrivateFields>(numbers)->hiddenValue, 5);
    Object::DestroyAndFree(numbers);
}

TEST(ScriptSerializationRemap, WriteBackPointsFieldsAndElementsAtTheFunctorsObjects)
{
    RemapScene scene;
    Linker& script = scene.Script();
    script.link = ManagedOf(scene.first);
    // Element 1 is never assigned and stays null between two set references.
    script.links = Vaxo::NewArrayOf<scriptingtests::MonoBehaviour*>(3);
    VArrayElements<scriptingtests::MonoBehaviour*>(script.links)[0] = ManagedOf(scene.first);
    VArrayElements<scriptingtests::MonoBehaviour*>(script.links)[2] = ManagedOf(scene.second);
    RecordingRemapFunctor functor;
    // Only first has a mapping, so references to second come back as they are.
    functor.mapping[scene.first->GetInstanceID()] = scene.second->GetInstanceID();
    RemapScriptFields(*scene.linker, functor, true);

    // Field order; the null middle element passes 0; the null nested class is created and visited.
    const InstanceID first = scene.first->GetInstanceID();
    const InstanceID second = scene.second->GetInstanceID();
    // In order: the link, the three array elements, and the link of the holder that the pass
    // creates. With first mapped to second, the stored link and element 0 both end up at second.
    EXPECT_EQ(SeenIDs(functor), (std::vector<InstanceID> { first, first, kInstanceIDNone, second, kInstanceIDNone }));
    for (const auto& [id, flags] : functor.seen)
        EXPECT_EQ(flags & kScriptFieldMetaFlag, kScriptFieldMetaFlag) << id;
    EXPECT_EQ(script.link, ManagedOf(scene.second));
    ASSERT_EQ(Vaxo::ArrayLength(script.links), 3);
    EXPECT_EQ(VArrayElements<scriptingtests::MonoBehaviour*>(script.links)[0], ManagedOf(scene.second));
    EXPECT_EQ(VArrayElements<scriptingtests::MonoBehaviour*>(script.links)[1], nullptr);
    // The holder was null before the pass. Write-back leaves a new one in the field, with a null
    // link.
    ASSERT_NE(script.holder, nullptr);
    EXPECT_EQ(script.holder->link, nullptr);
}

// Without write-back the functor's answers are dropped, but a destroyed object's reference still
// becomes null and a null array stays null; with write-back a null array becomes an empty one.
TEST(ScriptSerializationRemap, WithoutWriteBackOnlyDestroyedReferencesChange)
{
    RemapScene scene;
    Linker& script = scene.Script();
    script.link = ManagedOf(scene.first);
    script.holder = static_cast<Holder*>(Vaxo::NewObject(VClassOf<Holder>::Get()));
    script.holder->link = ManagedOf(scene.second);
    // Destroys the native object while the script field still refers to its managed counterpart.
    // Clearing the pointer tells the scene's destructor to skip it.
    Object::DestroyAndFree(scene.first);
    scene.first = nullptr;
    RecordingRemapFunctor functor;
    functor.mapping[scene.second->GetInstanceID()] = kInstanceIDNone;
    RemapScriptFields(*scene.linker, functor, false);
    // The dead link is offered as no ID at all, not as the ID it used to have. The null array
    // contributes no entry.
    EXPECT_EQ(SeenIDs(functor), (std::vector<InstanceID> { kInstanceIDNone, scene.second->GetInstanceID() }));
    EXPECT_EQ(script.link, nullptr);
    // The functor answered with no ID for second, but without write-back the field keeps its
    // object.
    EXPECT_EQ(script.holder->link, ManagedOf(scene.second));
    EXPECT_EQ(script.links, nullptr);

    // The same functor and fields again, now with write-back, so the differences below come from
    // the switch alone.
    RemapScriptFields(*scene.linker, functor, true);
    EXPECT_EQ(script.holder->link, nullptr);   // the functor's 0 stores null
    ASSERT_NE(script.links, nullptr);
    EXPECT_EQ(Vaxo::ArrayLength(script.links), 0);
}

// Remap is a write that also hears OnAfterDeserialize when it writes back.
TEST(ScriptSerializationRemap, CallbacksRunAsForAWriteAndAfterDeserializeOnlyWithWriteBack)
{
    ::MonoBehaviour* behaviour = NewScriptBehaviour("ListeningScript");
    ListeningScript& script = *InstanceOf<ListeningScript>(behaviour);
    script.nested = static_cast<Listener*>(Vaxo::NewObject(VClassOf<Listener>::Get()));
    // The value appears in the journal entries, where this listener is called item1.
    script.nested->value = 1;
    RecordingRemapFunctor functor;
    CallbackJournal().clear();
    RemapScriptFields(*behaviour, functor, false);
    // The outer script hears the call before its nested object does.
    EXPECT_EQ(CallbackJournal(), "script:before item1:before ");
    CallbackJournal().clear();
    RemapScriptFields(*behaviour, functor, true);
    // After the write-back the order turns round: the nested object is told first, so the outer
    // script hears of it once its parts are complete.
    EXPECT_EQ(CallbackJournal(), "script:before item1:before item1:after script:after ");
    EXPECT_TRUE(functor.seen.empty());
    Object::DestroyAndFree(behaviour);
}
}
