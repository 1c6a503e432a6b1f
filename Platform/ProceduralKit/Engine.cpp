/*
 * Turns linked graph data into RGBA8 images with mip levels, driven by the host through calls that
 * return a status. A handle keeps the parsed data, a record per declared input and a queue of
 * output uids: inputs are set by visible index, outputs are queued, and a start call evaluates the
 * queue. Evaluation reads inputs through two functions bound to the handle, caches plain outputs
 * for that run, rearranges channels for reformatted ones and hands the pixels to the output
 * callback. A context holds the host's callbacks and must outlive its handles, which it counts.
 */
#include "Platform/ProceduralKit/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "Platform/ProceduralKit/GraphEvaluation.h"
#include "Platform/ProceduralKit/PackageFormat.h"

namespace ProceduralKit
{
struct EngineContext
{
    EngineCallbacks callbacks;
    // Live handles; the context refuses to be released until this is back to 0.
    int handleCount = 0;
};

struct HandleInput
{
    uint32_t uid = 0;
    uint32_t type = 0;
    InputValue defaultValue{};
    InputValue value{};
    ImageInputDesc image;
    std::string name;
    bool fixed = false;
};

struct EngineHandle
{
    EngineContext* context = nullptr;
    LinkedData linked;
    std::vector<HandleInput> inputs;   // every input of every graph
    std::vector<size_t> visibleInputs; // indices into inputs, fixed ones left out
    std::vector<uint32_t> queuedOutputs;
    BudgetRecord budget{};
    // True while a start runs, so a callback that tries to start, flush or release the same handle
    // gets kStatusBusy.
    bool computing = false;
};

namespace
{
// 12 gives 4096 texels a side, which fits the 16-bit width and height of an output image; a float
// image of 4096 x 4096 already takes 256 MiB.
constexpr uint32_t kLargestOutputSizeLog2 = 12;
constexpr uint32_t kDefaultOutputSizeLog2 = 8;

const Graph* GraphOfOutput(const LinkedData& linked, uint32_t uid, const PackageOutput** output)
{
    for (const Graph& graph : linked.graphs)
        for (const PackageOutput& candidate : graph.outputs)
            if (candidate.uid == uid)
            {
                *output = &candidate;
                return &graph;
            }
    return nullptr;
}

const ReformattedOutput* FindReformatted(const LinkedData& linked, uint32_t uid)
{
    for (const ReformattedOutput& output : linked.reformattedOutputs)
        if (output.uid == uid)
            return &output;
    return nullptr;
}

HandleInput* FindHandleInput(EngineHandle& handle, uint32_t uid)
{
    for (HandleInput& input : handle.inputs)
        if (input.uid == uid)
            return &input;
    return nullptr;
}

// Programs work in floats. An integer input holding 3 must become 3.0f, as its raw bits read as a
// float would be a tiny number close to 0.
InputValue ValueAsFloats(const HandleInput& input)
{
    if (!IsIntegerInput(input.type))
        return input.value;
    InputValue floats;
    for (int i = 0; i < 4; ++i)
        floats.f[i] = static_cast<float>(input.value.i[i]);
    return floats;
}

// "$outputsize", two integers, holds log2 of width and height. Declared as another type its value
// is no size (a float's bits read as integers would ask for the largest): the default holds.
void GraphOutputSize(EngineHandle& handle, const Graph& graph, uint32_t& width, uint32_t& height)
{
    uint32_t log2Width = kDefaultOutputSizeLog2, log2Height = kDefaultOutputSizeLog2;
    for (const PackageInput& declared : graph.inputs)
        if (declared.name == "$outputsize" && declared.type == kInputInteger2)
        {
            // Not null: BuildInputs made a record for every declared input, fixed ones included.
            const HandleInput* input = FindHandleInput(handle, declared.uid);
            // The clamp bounds the shift below: 9 gives 512 texels, 20 is cut to 12 and gives
            // 4096, and -1 is raised to 0 and gives 1.
            log2Width = static_cast<uint32_t>(std::clamp<int32_t>(input->value.i[0], 0, kLargestOutputSizeLog2));
            log2Height = static_cast<uint32_t>(std::clamp<int32_t>(input->value.i[1], 0, kLargestOutputSizeLog2));
        }
    width = 1u << log2Width;
    height = 1u << log2Height;
}

// Both functions hold a reference to the handle, so they must not outlive it. A uid without a
// record yields an empty value or image rather than an error.
GraphInputs InputsOf(EngineHandle& handle)
{
    GraphInputs inputs;
    inputs.value = [&handle](uint32_t uid) {
        const HandleInput* input = FindHandleInput(handle, uid);
        return input ? ValueAsFloats(*input) : InputValue{};
    };
    inputs.image = [&handle](uint32_t uid) {
        HandleInput* input = FindHandleInput(handle, uid);
        if (input == nullptr)
            return ImageInputDesc{};
        // The host writes straight into the handle's own description, so what it fills in stays
        // there for later reads.
        const EngineCallbacks& callbacks = handle.context->callbacks;
        if (callbacks.imageInput != nullptr)
            callbacks.imageInput(&handle, uid, input->image, callbacks.userData);
        return input->image;
    };
    return inputs;
}

// Evaluates outputs for one run. A new one is made at each start, as its cached images would be
// stale once an input changes.
class OutputEvaluator
{
public:
    explicit OutputEvaluator(EngineHandle& handle) : m_Handle(handle), m_Inputs(InputsOf(handle)) {}

    // A plain output's image; evaluated once per run however many outputs read it.
    const FloatImage* Plain(uint32_t uid)
    {
        auto found = m_Evaluated.find(uid);
        if (found != m_Evaluated.end())
            return &found->second;
        const PackageOutput* output = nullptr;
        const Graph* graph = GraphOfOutput(m_Handle.linked, uid, &output);
        if (graph == nullptr)
            return nullptr;
        uint32_t width, height;
        GraphOutputSize(m_Handle, *graph, width, height);
        // A map's nodes stay where they are when others are added, so pointers returned earlier
        // remain valid; Reformatted holds up to four at once.
        return &m_Evaluated.emplace(uid, EvaluateProgram(output->program, width, height, m_Inputs)).first->second;
    }

    std::optional<FloatImage> Reformatted(const ReformattedOutput& output)
    {
        // Sources are looked up among plain outputs, so a reformatted output cannot feed another.
        // One missing source drops the whole image.
        const FloatImage* sources[4];
        for (int channel = 0; channel < 4; ++channel)
            if ((sources[channel] = Plain(output.channelMap.entries[channel].sourceUid)) == nullptr)
                return std::nullopt;
        // A copy, which gives the result the size of the first source; the cached image must stay
        // unchanged because other channels and outputs may read it.
        FloatImage image = *sources[0];
        for (uint32_t y = 0; y < image.height; ++y)
            for (uint32_t x = 0; x < image.width; ++x)
                for (int channel = 0; channel < 4; ++channel)
                    image.At(x, y)[channel] = MappedChannel(output.channelMap, channel, *sources[channel], image, x, y);
        return image;
    }

private:
    // Sources of another size (an alpha source from another graph) are sampled at the nearest texel.
    static float MappedChannel(const ChannelMap& map, int channel, const FloatImage& source, const FloatImage& destination,
                               uint32_t x, uint32_t y)
    {
        const ChannelEntry& entry = map.entries[channel];
        // Multiplies before dividing: x = 5 in a 256-wide result with a 64-wide source gives 5 *
        // 64 / 256 = 1. As x is below the destination width, sx stays below the source width.
        const uint32_t sx = static_cast<uint32_t>(static_cast<uint64_t>(x) * source.width / destination.width);
        const uint32_t sy = static_cast<uint32_t>(static_cast<uint64_t>(y) * source.height / destination.height);
        const float value = source.At(sx, sy)[entry.sourceChannel];
        // Levels map 0..1 to levelMin..levelMax: with 1 and 0 the channel is inverted, 0.25
        // becoming 0.75.
        return map.levelsUsed != 0 ? entry.levelMin + (entry.levelMax - entry.levelMin) * value : value;
    }

    EngineHandle& m_Handle;
    GraphInputs m_Inputs;
    std::map<uint32_t, FloatImage> m_Evaluated;
};

uint8_t FloatToUnorm8(float value)
{
    // Rounds to the nearest step, so 0.5 gives 127.5 and then 128; values outside 0..1 saturate
    // instead of wrapping in the byte.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void* AllocateOutputPixels(const EngineCallbacks& callbacks, size_t bytes)
{
    if (callbacks.allocate != nullptr)
        return callbacks.allocate(bytes, 16, callbacks.userData);
    // aligned_alloc wants a size that is a multiple of the alignment: 20 bytes become 32.
    return std::aligned_alloc(16, (bytes + 15) / 16 * 16);
}

// Each level is the 2x2 box average of the one above it.
void FillMipChain(uint8_t* pixels, uint32_t width, uint32_t height, uint32_t levels)
{
    uint8_t* source = pixels;
    uint32_t w = width, h = height;
    for (uint32_t level = 1; level < levels; ++level)
    {
        const uint32_t nw = std::max(w >> 1, 1u), nh = std::max(h >> 1, 1u);
        uint8_t* destination = source + static_cast<size_t>(w) * h * 4;
        for (uint32_t y = 0; y < nh; ++y)
            for (uint32_t x = 0; x < nw; ++x)
                for (int channel = 0; channel < 4; ++channel)
                {
                    // A side already down to 1 has no second texel; the clamp reads the same one
                    // twice, so a 4x1 level averages pairs along x.
                    const uint32_t x0 = std::min(x * 2, w - 1), x1 = std::min(x * 2 + 1, w - 1);
                    const uint32_t y0 = std::min(y * 2, h - 1), y1 = std::min(y * 2 + 1, h - 1);
                    const uint32_t sum = source[(y0 * w + x0) * 4 + channel] + source[(y0 * w + x1) * 4 + channel] +
                                         source[(y1 * w + x0) * 4 + channel] + source[(y1 * w + x1) * 4 + channel];
                    // Adding 2 rounds to nearest: a sum of 7 gives 2, not 1.
                    destination[(y * nw + x) * 4 + channel] = static_cast<uint8_t>((sum + 2) / 4);
                }
        source = destination;
        w = nw;
        h = nh;
    }
}

int DeliverImage(EngineHandle& handle, uint32_t uid, const FloatImage& image, uint32_t mipmaps)
{
    const uint32_t fullChain = FullMipCount(image.width, image.height);
    const uint32_t levels = mipmaps == 0 ? fullChain : std::min(mipmaps, fullChain);
    OutputImage output;
    output.byteCount = RGBA8ChainSize(image.width, image.height, levels);
    output.pixels = static_cast<uint8_t*>(AllocateOutputPixels(handle.context->callbacks, output.byteCount));
    if (output.pixels == nullptr)
        return kStatusOutOfMemory;
    for (size_t i = 0; i < image.texels.size(); ++i)
        output.pixels[i] = FloatToUnorm8(image.texels[i]);
    FillMipChain(output.pixels, image.width, image.height, levels);
    output.width = static_cast<uint16_t>(image.width);
    output.height = static_cast<uint16_t>(image.height);
    // A full chain is reported as 0, the same convention as the request, even when it was asked
    // for by its exact length.
    output.mipCount = static_cast<uint8_t>(levels == fullChain ? 0 : levels);
    const EngineCallbacks& callbacks = handle.context->callbacks;
    if (callbacks.output != nullptr)
        callbacks.output(&handle, uid, output, callbacks.userData);
    return kStatusOk;
}

int ComputeOutput(EngineHandle& handle, OutputEvaluator& evaluator, uint32_t uid)
{
    // Reformatted outputs are looked up first, so one that shares a uid with a plain output takes
    // its place.
    if (const ReformattedOutput* reformatted = FindReformatted(handle.linked, uid))
    {
        std::optional<FloatImage> image = evaluator.Reformatted(*reformatted);
        return image ? DeliverImage(handle, uid, *image, reformatted->mipmaps) : kStatusUnknownUid;
    }
    const FloatImage* image = evaluator.Plain(uid);
    return image ? DeliverImage(handle, uid, *image, 0) : kStatusUnknownUid;
}

bool OutputExists(const EngineHandle& handle, uint32_t uid)
{
    const PackageOutput* output = nullptr;
    return FindReformatted(handle.linked, uid) != nullptr || GraphOfOutput(handle.linked, uid, &output) != nullptr;
}

void BuildInputs(EngineHandle& handle)
{
    for (const Graph& graph : handle.linked.graphs)
        for (const PackageInput& declared : graph.inputs)
        {
            HandleInput input;
            input.uid = declared.uid;
            input.type = declared.type;
            input.defaultValue = input.value = declared.defaultValue;
            input.name = declared.name;
            for (const FixedInput& fixed : handle.linked.fixedInputs)
                if (fixed.uid == declared.uid)
                {
                    input.fixed = true;
                    input.value = fixed.value;
                }
            // Taken before the push below, size() is the index this input is about to get. Indices
            // are stored because pointers would break when the vector grows.
            if (!input.fixed)
                handle.visibleInputs.push_back(handle.inputs.size());
            handle.inputs.push_back(input);
        }
}
}

int substanceContextInit(EngineContext** context, const EngineCallbacks& callbacks)
{
    if (context == nullptr)
        return kStatusInvalidArgument;
    *context = new EngineContext();
    (*context)->callbacks = callbacks;
    return kStatusOk;
}

int substanceContextRelease(EngineContext* context)
{
    if (context == nullptr)
        return kStatusInvalidArgument;
    if (context->handleCount != 0)
        return kStatusBusy;
    delete context;
    return kStatusOk;
}

int substanceHandleInit(EngineHandle** handle, EngineContext* context, const void* linkedData, size_t byteCount, void*)
{
    if (handle == nullptr || context == nullptr || linkedData == nullptr)
        return kStatusInvalidArgument;
    // The data must start on an 8-byte boundary; a host that loads it into a byte buffer has to
    // align it.
    if (reinterpret_cast<uintptr_t>(linkedData) % 8 != 0)
        return kStatusInvalidArgument;
    // Parsing comes before anything is created, so a bad format leaves the handle pointer and the
    // context's count untouched.
    std::optional<LinkedData> linked = ReadLinkedData(static_cast<const uint8_t*>(linkedData), byteCount);
    if (!linked)
        return kStatusBadFormat;
    auto* created = new EngineHandle();
    created->context = context;
    created->linked = std::move(*linked);
    BuildInputs(*created);
    ++context->handleCount;
    *handle = created;
    return kStatusOk;
}

int substanceHandleGetInputDesc(EngineHandle* handle, uint32_t index, InputDesc* desc)
{
    if (handle == nullptr || desc == nullptr)
        return kStatusInvalidArgument;
    if (index >= handle->visibleInputs.size())
        return kStatusOutOfRange;
    // index counts visible inputs: with inputs A, B (fixed) and C, index 1 is C.
    const HandleInput& input = handle->inputs[handle->visibleInputs[index]];
    desc->uid = input.uid;
    desc->type = input.type;
    desc->defaultValue = input.defaultValue;
    return kStatusOk;
}

int substanceHandlePushSetInput(EngineHandle* handle, uint32_t flags, uint32_t index, uint32_t type, const void* value, void*)
{
    if (handle == nullptr)
        return kStatusInvalidArgument;
    if (index >= handle->visibleInputs.size())
        return kStatusOutOfRange;
    HandleInput& input = handle->inputs[handle->visibleInputs[index]];
    if (type != input.type)
        return kStatusInvalidArgument;
    // A hint is checked but stores nothing, so its value may be null.
    if (flags == kPushHint)
        return kStatusOk;
    if (flags != kPushValue || value == nullptr)
        return kStatusInvalidArgument;
    // For number inputs the copy takes a whole InputValue, so the caller must supply all four
    // components even for a narrower type.
    if (type == kInputImage)
        input.image = *static_cast<const ImageInputDesc*>(value);
    else if (IsFloatInput(type) || IsIntegerInput(type))
        std::memcpy(&input.value, value, sizeof(InputValue));
    else
        return kStatusUnsupported;
    return kStatusOk;
}

int substanceHandlePushOutputs(EngineHandle* handle, uint32_t flags, const uint32_t* uids, uint32_t count, uint32_t)
{
    if (handle == nullptr || (uids == nullptr && count != 0))
        return kStatusInvalidArgument;
    if (flags != kPushOutputUids && flags != kPushOutputHints)
        return kStatusInvalidArgument;
    // All uids are checked before one is queued, so a failed call leaves the queue as it was.
    for (uint32_t i = 0; i < count; ++i)
        if (!OutputExists(*handle, uids[i]))
            return kStatusUnknownUid;
    if (flags == kPushOutputHints)
        return kStatusOk;
    for (uint32_t i = 0; i < count; ++i)
        if (std::find(handle->queuedOutputs.begin(), handle->queuedOutputs.end(), uids[i]) == handle->queuedOutputs.end())
            handle->queuedOutputs.push_back(uids[i]);
    return kStatusOk;
}

int substanceHandlePushMemoryBudget(EngineHandle* handle, uint32_t, const uint8_t* record, void*, uint32_t)
{
    if (handle == nullptr || record == nullptr)
        return kStatusInvalidArgument;
    // record must hold kBudgetRecordSize bytes. They are stored for substanceHandleBudgetRecord
    // and do not limit the evaluation.
    std::copy(record, record + kBudgetRecordSize, handle->budget.begin());
    return kStatusOk;
}

int substanceHandleStart(EngineHandle* handle, uint32_t flags)
{
    if (handle == nullptr || flags != 0)
        return kStatusInvalidArgument;
    if (handle->computing)
        return kStatusBusy;
    handle->computing = true;
    OutputEvaluator evaluator(*handle);
    int status = kStatusOk;
    // The queue is taken over before any callback runs: outputs pushed from a callback wait for
    // the next start and do not disturb this loop.
    const std::vector<uint32_t> outputs = std::move(handle->queuedOutputs);
    handle->queuedOutputs.clear();
    // The first failure ends the run; outputs after it are no longer queued, while those delivered
    // before it stand.
    for (uint32_t uid : outputs)
        if ((status = ComputeOutput(*handle, evaluator, uid)) != kStatusOk)
            break;
    handle->computing = false;
    return status;
}

int substanceHandleFlush(EngineHandle* handle)
{
    if (handle == nullptr)
        return kStatusInvalidArgument;
    if (handle->computing)
        return kStatusBusy;
    handle->queuedOutputs.clear();
    return kStatusOk;
}

int substanceHandleRelease(EngineHandle* handle)
{
    if (handle == nullptr)
        return kStatusInvalidArgument;
    if (handle->computing)
        return kStatusBusy;
    --handle->context->handleCount;
    delete handle;
    return kStatusOk;
}

const BudgetRecord* substanceHandleBudgetRecord(const EngineHandle* handle)
{
    return handle ? &handle->budget : nullptr;
}
}
