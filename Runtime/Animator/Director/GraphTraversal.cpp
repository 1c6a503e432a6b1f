#include "Runtime/Animator/Director/GraphTraversal.h"

#include <bit>

#include "Runtime/Animator/Director/Playable.h"

namespace
{
constexpr uint64_t kConnectionHashFactor = 0x106689D45497FDB5ull;

void PrepareVisit(FrameData* frame, Playable* playable, Playable*, DirectorPlayer*, int32_t)
{
    playable->PrepareFrame(*frame);
}

// The director's visit, called directly rather than through the visitor's function pointer: every
// phase walks every node of every tree with it.
struct DirectPrepareVisit
{
    void operator()(FrameData* frame, Playable* playable, Playable*, DirectorPlayer*, int32_t) const { playable->PrepareFrame(*frame); }
};

// The visitor's settings are copied in and the hash is handed back up the recursion rather than
// kept in the visitor: every node of every tree goes through here each phase.
template<class VisitFunction>
struct Walk
{
    VisitFunction visit;
    FrameData* frame;
    DirectorPlayer* player;
    int32_t outputIndex;
    bool followPlaying;
    bool askJobSafe;
    bool jobSafe = true;

    // Returns the hash of the connections below playable (never null).
    uint64_t Visit(Playable* playable, Playable* parent, float weight)
    {
        if (askJobSafe && jobSafe && !playable->IsJobSafe())
            jobSafe = false;
        if (weight > 0.0f)
            visit(frame, playable, parent, player, outputIndex);
        uint64_t hash = 0;
        // The count and the ports are read again at each step: a visit may change them.
        for (int32_t port = 0; port < playable->GetInputCount(); ++port)
        {
            const PlayablePort input = playable->GetPorts().inputs[port];
            Playable* source = input.playable;
            if (source == nullptr)
                continue;
            const uint64_t product = reinterpret_cast<uintptr_t>(source) * kConnectionHashFactor;
            hash ^= std::rotl(product, (port + 1) % 64);
            if ((followPlaying && source->GetPlayState() == kPlayStatePlaying) || input.weight > 0.0f)
                hash ^= Visit(source, playable, input.weight * weight);
        }
        return hash;
    }
};

template<class VisitFunction>
void WalkFromRoot(GraphVisitor& visitor, VisitFunction visit, FrameData* frame, Playable* root, DirectorPlayer* player, int32_t outputIndex,
                  float weight)
{
    Walk<VisitFunction> walk { visit, frame, player, outputIndex, visitor.followPlaying, visitor.askJobSafe };
    visitor.hash = walk.Visit(root, nullptr, weight);
    visitor.jobSafe = walk.jobSafe;
}
}

void GraphTraversal(GraphVisitor& visitor, FrameData* frame, Playable* root, DirectorPlayer* player, int32_t outputIndex, float weight)
{
    if (root == nullptr)
        return;
    if (visitor.function == &PrepareVisit)
        WalkFromRoot(visitor, DirectPrepareVisit {}, frame, root, player, outputIndex, weight);
    else
        WalkFromRoot(visitor, visitor.function, frame, root, player, outputIndex, weight);
}

GraphVisitor MakePrepareFrameVisitor()
{
    GraphVisitor visitor;
    visitor.function = &PrepareVisit;
    visitor.followPlaying = true;
    return visitor;
}
