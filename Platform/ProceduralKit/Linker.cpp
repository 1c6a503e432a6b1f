#include "Platform/ProceduralKit/Linker.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "Platform/ProceduralKit/PackageFormat.h"

namespace ProceduralKit
{
struct LinkerContext
{
    UidRenumberedCallback uidRenumbered = nullptr;
    int handleCount = 0;
};

struct LinkerHandle
{
    LinkerContext* context = nullptr;
    LinkedData linked;
    std::set<uint32_t> usedUids;
    bool selectionMade = false;
    std::set<uint32_t> selectedUids;
    std::vector<uint8_t> linkedBytes;
};

namespace
{
uint32_t NextFreeUid(const LinkerHandle& handle)
{
    return handle.usedUids.empty() ? 1 : *handle.usedUids.rbegin() + 1;
}

// Gives a colliding UID the next free number and tells the host through slot 4.
uint32_t ClaimUid(LinkerHandle& handle, uint32_t uid, uint32_t kind)
{
    if (handle.usedUids.count(uid) != 0)
    {
        const uint32_t renumbered = NextFreeUid(handle);
        if (handle.context->uidRenumbered != nullptr)
            handle.context->uidRenumbered(kind, uid, renumbered);
        uid = renumbered;
    }
    handle.usedUids.insert(uid);
    return uid;
}

void ClaimGraphUids(LinkerHandle& handle, Graph& graph)
{
    std::map<uint32_t, uint32_t> inputRenumbering;
    for (PackageInput& input : graph.inputs)
    {
        const uint32_t claimed = ClaimUid(handle, input.uid, kRenumberedInput);
        inputRenumbering[input.uid] = claimed;
        input.uid = claimed;
    }
    for (PackageOutput& output : graph.outputs)
    {
        output.uid = ClaimUid(handle, output.uid, kRenumberedOutput);
        for (Node& node : output.program)
            for (int argument = 0; argument < 3; ++argument)
                if (NodeArgumentIsInputUid(node, argument) && inputRenumbering.count(node.args[argument]) != 0)
                    node.args[argument] = inputRenumbering[node.args[argument]];
    }
}

bool LinkedHasOutput(const LinkedData& linked, uint32_t uid)
{
    for (const Graph& graph : linked.graphs)
        for (const PackageOutput& output : graph.outputs)
            if (output.uid == uid)
                return true;
    return false;
}

bool LinkedHasInput(const LinkedData& linked, uint32_t uid)
{
    for (const Graph& graph : linked.graphs)
        for (const PackageInput& input : graph.inputs)
            if (input.uid == uid)
                return true;
    return false;
}

bool ReformatSourcesSelected(const ReformattedOutput& output, const std::set<uint32_t>& selected)
{
    return std::all_of(std::begin(output.channelMap.entries), std::end(output.channelMap.entries),
                       [&](const ChannelEntry& entry) { return selected.count(entry.sourceUid) != 0; });
}

// Keeps the selected outputs, the reformatted outputs built from them and the sources those need.
LinkedData SelectedLinkedPart(const LinkerHandle& handle)
{
    LinkedData result = handle.linked;
    if (!handle.selectionMade)
        return result;
    std::erase_if(result.reformattedOutputs,
                  [&](const ReformattedOutput& output) { return !ReformatSourcesSelected(output, handle.selectedUids); });
    for (Graph& graph : result.graphs)
        std::erase_if(graph.outputs,
                      [&](const PackageOutput& output) { return handle.selectedUids.count(output.uid) == 0; });
    return result;
}
}

int substanceLinkerContextInit(LinkerContext** context, uint32_t apiVersion, uint32_t targetCode)
{
    if (context == nullptr)
        return kStatusInvalidArgument;
    if (apiVersion != kLinkerApiVersion || targetCode != kLinkerTargetCode)
        return kStatusBadVersion;
    *context = new LinkerContext();
    return kStatusOk;
}

int substanceLinkerContextSetCallback(LinkerContext* context, int slot, UidRenumberedCallback callback)
{
    if (context == nullptr)
        return kStatusInvalidArgument;
    if (slot != kLinkerCallbackUidRenumbered)
        return kStatusUnsupported;
    context->uidRenumbered = callback;
    return kStatusOk;
}

int substanceLinkerContextRelease(LinkerContext* context)
{
    if (context == nullptr)
        return kStatusInvalidArgument;
    if (context->handleCount != 0)
        return kStatusBusy;
    delete context;
    return kStatusOk;
}

int substanceLinkerHandleInit(LinkerHandle** handle, LinkerContext* context)
{
    if (handle == nullptr || context == nullptr)
        return kStatusInvalidArgument;
    *handle = new LinkerHandle();
    (*handle)->context = context;
    ++context->handleCount;
    return kStatusOk;
}

int substanceLinkerHandlePushAssemblyMemory(LinkerHandle* handle, const void* bytes, size_t byteCount)
{
    if (handle == nullptr || bytes == nullptr)
        return kStatusInvalidArgument;
    std::optional<Package> package = ReadPackage(static_cast<const uint8_t*>(bytes), byteCount);
    if (!package)
        return kStatusBadFormat;
    for (Graph& graph : package->graphs)
    {
        ClaimGraphUids(*handle, graph);
        handle->linked.graphs.push_back(std::move(graph));
    }
    return kStatusOk;
}

int substanceLinkerHandleCreateReformattedOutput(LinkerHandle* handle, uint32_t* newUid, uint32_t pixelFormat,
                                                 uint32_t mipmaps, uint32_t version, const ChannelMap* channelMap)
{
    if (handle == nullptr || newUid == nullptr || channelMap == nullptr || version != 2)
        return kStatusInvalidArgument;
    for (const ChannelEntry& entry : channelMap->entries)
    {
        if (entry.sourceChannel < 0 || entry.sourceChannel > 3)
            return kStatusInvalidArgument;
        if (!LinkedHasOutput(handle->linked, entry.sourceUid))
            return kStatusUnknownUid;
    }
    ReformattedOutput output;
    output.uid = NextFreeUid(*handle);
    output.pixelFormat = pixelFormat;
    output.mipmaps = mipmaps;
    output.channelMap = *channelMap;
    handle->usedUids.insert(output.uid);
    handle->linked.reformattedOutputs.push_back(output);
    *newUid = output.uid;
    return kStatusOk;
}

int substanceLinkerHandleFixInput(LinkerHandle* handle, uint32_t inputUid, const int32_t value[4])
{
    if (handle == nullptr || value == nullptr)
        return kStatusInvalidArgument;
    if (!LinkedHasInput(handle->linked, inputUid))
        return kStatusUnknownUid;
    FixedInput fixed;
    fixed.uid = inputUid;
    std::copy(value, value + 4, fixed.value.i);
    std::erase_if(handle->linked.fixedInputs, [&](const FixedInput& other) { return other.uid == inputUid; });
    handle->linked.fixedInputs.push_back(fixed);
    return kStatusOk;
}

int substanceLinkerHandleSelectOutputs(LinkerHandle* handle, int mode, uint32_t uid)
{
    if (handle == nullptr)
        return kStatusInvalidArgument;
    if (mode == kSelectClear && uid == 0)
    {
        handle->selectionMade = true;
        handle->selectedUids.clear();
        return kStatusOk;
    }
    if (mode != kSelectOne)
        return kStatusInvalidArgument;
    if (!LinkedHasOutput(handle->linked, uid))
        return kStatusUnknownUid;
    handle->selectionMade = true;
    handle->selectedUids.insert(uid);
    return kStatusOk;
}

int substanceLinkerHandleLink(LinkerHandle* handle, const uint8_t** data, size_t* byteCount)
{
    if (handle == nullptr || data == nullptr || byteCount == nullptr)
        return kStatusInvalidArgument;
    if (handle->linked.graphs.empty())
        return kStatusInvalidArgument;
    handle->linkedBytes = WriteLinkedData(SelectedLinkedPart(*handle));
    *data = handle->linkedBytes.data();
    *byteCount = handle->linkedBytes.size();
    return kStatusOk;
}

int substanceLinkerHandleRelease(LinkerHandle* handle)
{
    if (handle == nullptr)
        return kStatusInvalidArgument;
    --handle->context->handleCount;
    delete handle;
    return kStatusOk;
}
}
