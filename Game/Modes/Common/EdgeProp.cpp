/*
 * Spawns props along the screen's edges and later fades them away. Spawn finds the camera, lets
 * ChooseSpawn pick an edge with room and a point on it, makes the prop and enters it in that
 * edge's list. FadeOutAll walks the same lists, starts the fade of each prop that still exists and
 * empties them; from then on a prop's own Update dims it and destroys its object. The edge points
 * and the lists are static and shared by all props, so EnsureLists has to run before either is
 * touched.
 */
#include "Game/Modes/Common/EdgeProp.h"

#include <cstdio>

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
// The half turn about up: (0, 1, 0, 0) as a unit quaternion.
constexpr QuorlEngine::Quaternion kHalfTurn {0.0f, 1.0f, 0.0f, 0.0f};
// The two ends of an edge are neighbours, so edge e uses points 2 * e and 2 * e + 1: edge 2, the
// bottom, uses 4 and 5. The order must match the screen array in ComputeEdges.
enum EdgePoint : int32_t
{
    kTopStart,
    kTopEnd,
    kRightStart,
    kRightEnd,
    kBottomStart,
    kBottomEnd,
    kLeftStart,
    kLeftEnd,
};
}

void EdgeProp::InitStatics()
{
    edgePoints = Vaxo::NewArrayOf<Vector3>(2 * kEdges);
    edgeLists = Vaxo::NewArrayOf<VList<EdgeProp*>*>(kEdges);
    for (int32_t edge = 0; edge < kEdges; ++edge)
        Vaxo::ArrayAt<VList<EdgeProp*>*>(edgeLists, edge) = Vaxo::NewList<EdgeProp*>();
}

void EdgeProp::EnsureLists()
{
    // Made at the first use of a static member: a class constructor run at the first prop's
    // creation would replace the lists and the points taken before it.
    if (edgeLists == nullptr)
        InitStatics();
}

void EdgeProp::Spawn()
{
    EnsureLists();
    if (GameTuning::lowMemoryDevice)
        return;
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::Find(Vaxo::NewStringUtf8(Content::Objects::kMainCamera));
    QuorlEngine::Camera* camera = QuorlEngine::Object::op_Implicit(holder) ? holder->GetComponent<QuorlEngine::Camera>() : nullptr;
    if (!QuorlEngine::Object::op_Implicit(camera))
        return;
    const EdgeSpawn spawn = ChooseSpawn(camera);
    if (spawn.none)
        return;
    // Comes after the early returns, so nothing is heard when no prop is made.
    PlaySpawnSound();
    auto* made = QuorlEngine::CheckedCast<QuorlEngine::GameObject>(QuorlEngine::Object::Instantiate(Vaxo::Static<&GameState::propPrefab>(), spawn.position, kHalfTurn));
    QuorlEngine::Transform* turned = made->get_transform();
    turned->Rotate(turned->get_eulerAngles(), QuorlEngine::Random::Range(0.0f, 360.0f));
    if (spawn.edge >= 0 && spawn.edge < kEdges)
        EdgeList(spawn.edge)->Add(made->GetComponent<EdgeProp>());
    if (MessageDispatcher::traceDeliveries)
    {
        char line[80];
        std::snprintf(line, sizeof(line), "edge prop edge=%d at=%.2f,%.2f,%.2f", spawn.edge, static_cast<double>(spawn.position.x),
                      static_cast<double>(spawn.position.y), static_cast<double>(spawn.position.z));
        QuorlEngine::Debug::Log(Vaxo::NewStringUtf8(line));
    }
}

EdgeSpawn EdgeProp::ChooseSpawn(QuorlEngine::Camera* camera)
{
    EnsureLists();
    // Two equal ends of the top edge mean that the points have not been computed yet; ComputeEdges
    // normally sets them apart.
    if (Point(kTopStart) == Point(kTopEnd))
        ComputeEdges(camera);
    VList<int32_t>* candidates = Vaxo::NewList<int32_t>();
    // Only edges with room become candidates, so one draw is enough. If edges 1 and 2 are full,
    // the list is {0, 3} and the draw picks between those two.
    for (int32_t edge = 0; edge < kEdges; ++edge)
        if (EdgeList(edge)->get_Count() < kPerEdge)
            candidates->Add(edge);
    if (candidates->get_Count() == 0)
        return EdgeSpawn::None();
    const int32_t edge = candidates->get_Item(QuorlEngine::Random::RangeInt(0, candidates->get_Count()));
    // A random point of the edge's line. Along an edge only one screen axis changes, but which
    // world axes follow it depends on how the camera looks at the arena: from above, the left
    // and right edges run along the world's depth, so the point is taken along the whole line.
    const Vector3 start = Point(2 * edge), end = Point(2 * edge + 1);
    const Vector3 at = Vector3::Lerp(start, end, QuorlEngine::Random::Range(0.0f, 1.0f));
    return EdgeSpawn {at, edge, false};
}

void EdgeProp::ComputeEdges(QuorlEngine::Camera* camera)
{
    // The margin keeps props out of the corners and grows with the screen scale. At a scale of 1
    // and a width of 1080, the top edge runs from x = 200 to x = 880.
    const float m = ScreenMetrics::scale * kMarginPixels;
    const float w = static_cast<float>(QuorlEngine::Screen::get_width());
    const float h = static_cast<float>(QuorlEngine::Screen::get_height());
    const Vector3 screen[2 * kEdges] = {{m, h, kEdgeDepth}, {w - m, h, kEdgeDepth}, {w, h - m, kEdgeDepth}, {w, m, kEdgeDepth},
                                        {m, 0.0f, kEdgeDepth}, {w - m, 0.0f, kEdgeDepth}, {0.0f, h - m, kEdgeDepth}, {0.0f, m, kEdgeDepth}};
    for (int32_t i = 0; i < 2 * kEdges; ++i)
        Point(i) = camera->ScreenToWorldPoint(screen[i]);
}

void EdgeProp::PlaySpawnSound() { GameAudio::PlayClipPitched(Vaxo::Static<&GameState::propClipC>(), QuorlEngine::Random::Range(kPitchMin, kPitchMax)); }

void EdgeProp::FadeOutAll()
{
    EnsureLists();
    for (int32_t edge = 0; edge < kEdges; ++edge)
    {
        VList<EdgeProp*>* props = EdgeList(edge);
        // A listed prop may have been destroyed in the meantime, so each one is tested before its
        // fade starts.
        for (int32_t i = 0; i < props->get_Count(); ++i)
            if (EdgeProp* prop = props->get_Item(i); QuorlEngine::Object::op_Implicit(prop))
                prop->StartFade();
        // Emptying the list gives the edge its full room back at once, while the old props are
        // still fading on the screen.
        props->Clear();
    }
}

void EdgeProp::Awake()
{
    fading = false;
    QuorlEngine::Renderer* renderer = GetComponent<QuorlEngine::Renderer>();
    // Without a renderer the material stays null: Update then skips the dimming but still destroys
    // the prop on time.
    material = QuorlEngine::Object::op_Implicit(renderer) ? renderer->get_material() : nullptr;
}

void EdgeProp::StartFade()
{
    // Both times are fixed here on the game's elapsed time. A fade asked for at 10.0 begins at
    // 10.5 and the prop is destroyed at 12.3.
    fadeStart = Vaxo::Static<&GameState::elapsedTime>() + kFadeDelay;
    destroyTime = fadeStart + kFadeSeconds;
    fading = true;
}

void EdgeProp::Update()
{
    const float now = Vaxo::Static<&GameState::elapsedTime>();
    if (!fading || now < fadeStart)
        return;
    if (QuorlEngine::Object::op_Implicit(material))
    {
        QuorlEngine::Color color = material->get_color();
        // Each frame keeps nine tenths of the alpha, so it shrinks without reaching zero soon:
        // after ten frames about 0.35 is left. The clock test below, not the alpha, ends the prop.
        color.a *= kFadePerFrame;
        material->set_color(color);
    }
    if (now >= destroyTime)
        QuorlEngine::Object::Destroy(get_gameObject());
}

void RegisterEdgeProp(const char* image)
{
    using T = EdgeProp;
    Vaxo::Class<T, QuorlEngine::MonoBehaviour>(image, Content::Scripts::kNamespace, Content::FlowScripts::kEdgeProp)
        VAXO_FIELDS(T, fadeStart, destroyTime, material, fading)
        VAXO_STATIC_FIELDS(T, edgePoints, edgeLists)
        VAXO_METHODS(T, Spawn, PlaySpawnSound, FadeOutAll, StartFade);
}
}
