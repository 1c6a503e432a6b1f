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

template<class VisitFunction>
struct Walk
{
    GraphVisitor& visitor;
    VisitFunction visit;
    FrameData* frame;
    DirectorPlayer* player;
    int32_t outputIndex;

    void Visit(Playable* playable, Playable* parent, float weight)
    {
        if (playable == nullptr)
            return;
        if (parent == nullptr)
        {
            visitor.hash = 0;
            visitor.jobSafe = true;
        }
        if (visitor.askJobSafe && visitor.jobSafe && !playable->IsJobSafe())
            visitor.jobSafe = false;
        if (weight > 0.0f)
            visit(frame, playable, parent, player, outputIndex);
        // The count and the ports are read again at each step: a visit may change them.
        for (int32_t port = 0; port < playable->GetInputCount(); ++port)
        {
            const PlayablePort input = playable->GetPorts().inputs[port];
            Playable* source = input.playable;
            if (source == nullptr)
                continue;
            const uint64_t product = reinterpret_cast<uintptr_t>(source) * kConnectionHashFactor;
            visitor.hash ^= std::rotl(product, (port + 1) % 64);
            if (visitor.followPlaying && source->GetPlayState() == kPlayStatePlaying)
                Visit(source, playable, input.weight * weight);
            else if (input.weight > 0.0f)
                Visit(source, playable, input.weight * weight);
        }
    }
};
}

void GraphTraversal(GraphVisitor& visitor, FrameData* frame, Playable* root, DirectorPlayer* player, int32_t outputIndex, float weight)
{
    if (visitor.function == &PrepareVisit)
        Walk<DirectPrepareVisit> { visitor, {}, frame, player, outputIndex }.Visit(root, nullptr, weight);
    else
        Walk<GraphVisitFunction> { visitor, visitor.function, frame, player, outputIndex }.Visit(root, nullptr, weight);
}

GraphVisitor MakePrepareFrameVisitor()
{
    GraphVisitor visitor;
    visitor.function = &PrepareVisit;
    visitor.followPlaying = true;
    return visitor;
}
