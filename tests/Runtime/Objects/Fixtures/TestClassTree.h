#pragma once
// Stand-ins for engine classes of later subsystems, registered under their real ClassIDs and names
// beneath the build's real classes, so that derivation, lookup and post-load ordering can be tested
// across a deep class tree. Every stand-in records its post-load and consistency calls. Include in
// one source file per program.
#include <functional>
#include <vector>

#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/LevelGameManager.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Objects/Transform/RectTransform.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace testtree
{
struct HookCall
{
    InstanceID id;
    int mode; // -1 for CheckConsistency
    bool operator==(const HookCall&) const = default;
};

inline std::vector<HookCall>& HookLog()
{
    static std::vector<HookCall> log;
    return log;
}

// Run by every stand-in's OnPostLoad after it is logged, when set.
inline std::function<void(Object&)>& PostLoadAction()
{
    static std::function<void(Object&)> action;
    return action;
}

#define TEST_CLASS(Name, Base, ID)                                                         \
    class Name : public Base                                                               \
    {                                                                                      \
        QUORL_DECLARE_OBJECT_CLASS(Name, Base, ID)                                         \
        explicit Name(MemoryLabel label) : Base(label) {}                                  \
        void OnPostLoad(int mode) override                                                 \
        {                                                                                  \
            HookLog().push_back({GetInstanceID(), mode});                                  \
            if (PostLoadAction())                                                          \
                PostLoadAction()(*this);                                                   \
        }                                                                                  \
        void CheckConsistency() override { HookLog().push_back({GetInstanceID(), -1}); }   \
    };

// Takes ClassID 224 in place of the engine's RectTransform (and is one), so its hooks are recorded.
TEST_CLASS(RectTransform, UI::RectTransform, 224)
TEST_CLASS(Behaviour, ::Component, 8)
TEST_CLASS(Camera, Behaviour, 20)
TEST_CLASS(MonoBehaviour, Behaviour, 114)
TEST_CLASS(GUIElement, Behaviour, 133)
TEST_CLASS(GUITexture, GUIElement, 131)
TEST_CLASS(GUIText, GUIElement, 132)
TEST_CLASS(AudioBehaviour, Behaviour, 180)
TEST_CLASS(AudioListener, AudioBehaviour, 81)
TEST_CLASS(AudioSource, AudioBehaviour, 82)
TEST_CLASS(DirectorPlayer, Behaviour, 320)
TEST_CLASS(Animator, DirectorPlayer, 95)
TEST_CLASS(Rigidbody, ::Component, 54)
TEST_CLASS(MeshFilter, ::Component, 33)
TEST_CLASS(Material, ::NamedObject, 21)
TEST_CLASS(RenderSettings, LevelGameManager, 104)
#undef TEST_CLASS

// The build's classes first, then the stand-ins beneath them.
void RegisterTestClassTree();
}
