/*
 * Plays two prop sounds and a fuse through a small state machine driven by game time. Update
 * handles one step per frame, and each step waits for a time or for an object to disappear before
 * it moves on. The moment the fuse is lit is the zero point for both the second prop and the
 * fuse's end. The fuse's end is checked apart from the steps and closes the sequence from
 * whichever step it has reached.
 */
#include "Tools/DemoBundle/ComponentsDemo.h"

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Transform.h"

using namespace Vaxo::Literals;
using Game::GameState;
using QuorlEngine::GameObject;

namespace
{
// Both delays count from the lighting of the fuse: lit at 12.0, the second prop starts at 13.0 and
// the fuse goes out at 17.0.
constexpr float kSecondPropDelay = 1.0f;
constexpr float kFuseSeconds = 5.0f;
// Out of every camera's view: the other demos' pictures stay as they are.
const QuorlEngine::Vector3 kOutOfView {0.0f, -1000.0f, 0.0f};

// The steps run in this order, though the fuse's end can jump from a later one straight to kDone.
enum Step : int32_t
{
    kWaiting,
    kFirstSounding,
    kSecondStarting,
    kSecondSounding,
    kPropsGone,
    kDone,
};

GameObject* LoadPrefab(const char* path) { return QuorlEngine::Resources::Load<GameObject>(Vaxo::NewStringUtf8(path)); }

// The holder fields are never reset to null here, so a pointer comparison could not show that the
// engine has destroyed the object; its own conversion to bool does.
bool Gone(GameObject* object) { return !QuorlEngine::Object::op_Implicit(object); }

void Log(VString* text) { QuorlEngine::Debug::Log(text); }
}

// The prop sound removes its prop's parent when it ends, so each prop stands under a holder.
GameObject* Demo::ComponentsDemo::SpawnProp(const char* holderName)
{
    GameObject* holder = GameObject::New(Vaxo::NewStringUtf8(holderName));
    holder->get_transform()->set_position(kOutOfView);
    auto* prop = static_cast<GameObject*>(QuorlEngine::Object::Instantiate(LoadPrefab(Content::Prefabs::kPropModel)));
    // False keeps the prop's local placement, so it moves out of view with its holder instead of
    // staying at its world position.
    prop->get_transform()->SetParent(holder->get_transform(), false);
    return holder;
}

void Demo::ComponentsDemo::LightFuse()
{
    fuse = static_cast<GameObject*>(QuorlEngine::Object::Instantiate(LoadPrefab(Content::Prefabs::kProp)));
    fuse->get_transform()->set_position(kOutOfView);
    litTime = GameState::elapsedTime;
    Log(Vaxo::Format(u"ComponentsDemo: a fuse is lit at game time {0:F2}"_vs, litTime));
}

void Demo::ComponentsDemo::Update()
{
    const float now = GameState::elapsedTime;
    switch (step)
    {
        case kWaiting:
            // Returns instead of breaking, because litTime is not set yet and the fuse check below
            // the switch depends on it.
            if (Game::GameAudio::channel7 == nullptr)
                return;
            firstHolder = SpawnProp("Components Demo Prop 1");
            Log(Vaxo::Format(u"ComponentsDemo: the first prop sounds from game time {0:F2}"_vs, now));
            LightFuse();
            step = kFirstSounding;
            return;
        case kFirstSounding:
            if (now < litTime + kSecondPropDelay)
                break;
            secondHolder = SpawnProp("Components Demo Prop 2");
            secondTime = now;
            Log(Vaxo::Format(u"ComponentsDemo: the second prop sounds from game time {0:F2}"_vs, now));
            // A step of its own lets a frame pass, so the second prop's start can run before the
            // first holder is examined.
            step = kSecondStarting;
            break;
        case kSecondStarting:
            // The second prop's start has run: it stopped the first, whose holder goes with it.
            Log(Gone(firstHolder) ? u"ComponentsDemo: the first prop stopped and went when the second started"_vs
                                  : u"ComponentsDemo: the first prop still sounds beside the second"_vs);
            step = kSecondSounding;
            break;
        case kSecondSounding:
            // The sound's length is not known here, so the end is recognised by the holder's
            // disappearance.
            if (!Gone(secondHolder))
                break;
            Log(Vaxo::Format(u"ComponentsDemo: both props are gone, the second after {0:F2} s of game time"_vs, now - secondTime));
            step = kPropsGone;
            break;
        default: break;
    }
    // Runs after the switch in the same frame. If the second prop still sounds at this point,
    // kDone ends the wait and its closing line is not logged. The test for kDone keeps the fuse
    // from being destroyed twice.
    if (step != kDone && now >= litTime + kFuseSeconds)
    {
        QuorlEngine::Object::Destroy(fuse);
        Log(u"ComponentsDemo: the fuse is put out"_vs);
        step = kDone;
    }
}

// All six fields are running state, so none is serialized.
void Demo::RegisterComponentsDemo(const char* image)
{
    using D = ComponentsDemo;
    Vaxo::Class<D, QuorlEngine::MonoBehaviour>(image, "Demo", "ComponentsDemo")
        .Field<&D::firstHolder>("firstHolder", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::secondHolder>("secondHolder", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::fuse>("fuse", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::litTime>("litTime", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::secondTime>("secondTime", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::step>("step", kVFieldAttrPrivate)
        .NonSerialized();
}
