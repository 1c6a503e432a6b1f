#pragma once
// Stand-ins for the component classes of later subsystems, registered under their real ClassIDs so
// that requirements, conflicts, message inheritance and hierarchies can be tested. Every stand-in
// writes its callbacks into one journal.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/Transform/RectTransform.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace scenetest
{
struct JournalEntry
{
    InstanceID id;
    std::string event;
    bool operator==(const JournalEntry&) const = default;
};

inline void PrintTo(const JournalEntry& entry, std::ostream* out)
{
    *out << "{" << entry.id << ", " << entry.event << "}";
}

inline std::vector<JournalEntry>& Journal()
{
    static std::vector<JournalEntry> journal;
    return journal;
}

inline void Record(const Object& object, const std::string& event)
{
    Journal().push_back({object.GetInstanceID(), event});
}

class Behaviour;
// Run by every stand-in's Deactivate after it is recorded, when set.
inline std::function<void(Behaviour&, int mode)>& DeactivateAction()
{
    static std::function<void(Behaviour&, int)> action;
    return action;
}

#define SCENE_TEST_COMPONENT(Name, Base, ID)                                                          \
    class Name : public Base                                                                          \
    {                                                                                                 \
        QUORL_DECLARE_OBJECT_CLASS(Name, Base, ID)                                                    \
        explicit Name(MemoryLabel label) : Base(label) {}                                             \
    };

// Records activation, deactivation, destruction and event-mask changes; the mask it reports is settable.
class Behaviour : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(Behaviour, Component, 8)
    explicit Behaviour(MemoryLabel label) : Component(label) {}

    void OnPostLoad(int mode) override { Record(*this, "PostLoad " + std::to_string(mode)); }
    void Deactivate(int mode) override;
    void WillDestroyComponent() override;
    uint32_t GetEventMask() const override { return eventMask; }
    void OnEventMaskChanged(uint32_t mask) override { Record(*this, "Mask " + std::to_string(mask)); }

    uint32_t eventMask = 0;
};

// The engine's own: re-parenting and transform merging treat ClassID 224 as the real class.
using RectTransform = UI::RectTransform;
SCENE_TEST_COMPONENT(Camera, Behaviour, 20)
SCENE_TEST_COMPONENT(GUILayer, Behaviour, 92)
SCENE_TEST_COMPONENT(Light, Behaviour, 108)
SCENE_TEST_COMPONENT(Renderer, Behaviour, 25)
SCENE_TEST_COMPONENT(MeshRenderer, Renderer, 23)
SCENE_TEST_COMPONENT(MeshFilter, Behaviour, 33)
SCENE_TEST_COMPONENT(Collider, Behaviour, 56)
SCENE_TEST_COMPONENT(MeshCollider, Collider, 64)
SCENE_TEST_COMPONENT(BoxCollider, Collider, 65)
SCENE_TEST_COMPONENT(Rigidbody, Behaviour, 54)
SCENE_TEST_COMPONENT(Rigidbody2D, Behaviour, 50)
SCENE_TEST_COMPONENT(AudioBehaviour, Behaviour, 180)
SCENE_TEST_COMPONENT(AudioListener, AudioBehaviour, 81)
SCENE_TEST_COMPONENT(AudioSource, AudioBehaviour, 82)
SCENE_TEST_COMPONENT(AudioLowPassFilter, Behaviour, 169)
SCENE_TEST_COMPONENT(MonoBehaviour, Behaviour, 114)
#undef SCENE_TEST_COMPONENT

class Texture2D : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(Texture2D, NamedObject, 28)
    explicit Texture2D(MemoryLabel label) : NamedObject(label) {}
};

// Registers the build's classes and the stand-ins and runs the class callbacks. Once per test program.
void SetUpSceneTestClasses();

// Records "Message <name>"; with a component as data, " (listed)" or " (unlisted)" after it for
// whether the receiver's game object still lists that component.
void RecordMessage(Object* receiver, int messageIndex, MessageData* data);
// Makes the engine's table again with the stand-ins' handlers: Renderer handles "OnLayersChanged",
// MeshFilter "OnDidAddComponent" and "OnDidRemoveComponent", all with RecordMessage.
void InstallStandardMessageTable();
}
