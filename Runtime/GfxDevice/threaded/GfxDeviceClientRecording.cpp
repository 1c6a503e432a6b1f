// Display-list recording of the device client, and the creation of the device engine code
// records into.
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"

// Points the writer at a growable stream in place of the ring, so that the calls that follow are
// collected and not sent. Recordings do not nest: a second begin returns false and leaves the open
// one as it is.
bool GfxDeviceClient::BeginRecording()
{
    if (m_RecordingDepth > 0)
        return false;
    m_RecordingDepth = 1;
    std::copy(std::begin(m_StageActive), std::end(m_StageActive), std::begin(m_SavedStageActive));
    m_RecordingSetsShaders = false;
    m_RecordingNotReusable = false;
    m_RecordingStream.Create(ThreadedRingStream::kModeGrowable, 0);
    m_Writer.SetStream(&m_RecordingStream);
    // Without this the first draw of the list could match a draw already sent to the ring and be
    // written as a repeat, with no full draw before it in the list. EndRecording forgets the
    // inputs again for the opposite case.
    m_SentDrawInputs.Forget();
    m_Writer.SetInlineAllBlocks(true);
    // Every operation is written while recording, even without a worker thread.
    m_Serialize = true;
    return true;
}

// Closes the list and plays it once at once, whether or not it can be kept. False therefore has
// two meanings: no recording was open, or the list was played but cannot be reused. In both cases
// outList is null.
bool GfxDeviceClient::EndRecording(ThreadedDisplayList** outList, const ShaderPropertySheet* sheet)
{
    *outList = nullptr;
    if (m_RecordingDepth == 0)
        return false;
    Record(kGfxCmd_EndDisplayList);
    ThreadedDisplayList* list = new ThreadedDisplayList(m_RecordingStream.GetBuffer(), m_RecordingStream.GetUsedSize());
    list->setsShaders = m_RecordingSetsShaders;
    std::copy(std::begin(m_StageActive), std::end(m_StageActive), std::begin(list->stageFlags));
    list->stencilRefBits = m_StencilRefBits;
    const bool reusable = !m_RecordingNotReusable;
    m_RecordingStream.Destroy();
    m_RecordingDepth = 0;
    m_RecordingNotReusable = false;
    m_Writer.SetStream(&m_Ring);
    m_SentDrawInputs.Forget();
    m_Writer.SetInlineAllBlocks(false);
    // Back to the normal rule: calls are written only with a worker thread and while
    // m_OwnershipDepth is zero. This and the writer's stream are restored before the play, which
    // would otherwise still act as part of a recording.
    m_Serialize = m_Threaded && m_OwnershipDepth == 0;
    // The recording changed the client's mirror of the stages: the play below sets them again.
    std::copy(std::begin(m_SavedStageActive), std::end(m_SavedStageActive), std::begin(m_StageActive));
    list->Call(*this, sheet);
    if (!reusable)
    {
        list->Release();
        return false;
    }
    *outList = list;
    return true;
}

namespace
{
GfxDevice* CreateClient(GfxRendererKind kind, bool threaded, GfxRealDeviceFactory realFactory)
{
    PrintConsole("GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    SetGfxThreadingKind(threaded ? kGfxThreadingClientThreaded : kGfxThreadingClientNoThread);
    GfxDeviceClient* client = QUORL_NEW(GfxDeviceClient, kMemGfxDevice, threaded);
    if (client->Startup(kind, realFactory))
        return client;
    // The threading kind was set before the client was built, so a failed start-up has to put it
    // back.
    SetGfxThreadingKind(kGfxThreadingDirect);
    QUORL_DELETE(client, kMemGfxDevice);
    return nullptr;
}
}

// The real-device flag wins: with both flags set, no client is made and the threaded flag has no
// effect.
GfxDevice* CreateGfxDeviceWithClient(GfxRendererKind kind, uint32_t flags, GfxRealDeviceFactory realFactory)
{
    if ((flags & kGfxCreateRealDevice) != 0)
        return realFactory(kind);
    return CreateClient(kind, (flags & kGfxCreateThreaded) != 0, realFactory);
}
