/*
 * Keeps one entry per context handle and tracks which is current and which came first. Entries
 * live behind unique pointers and are not erased here, so the raw current and master pointers
 * survive growth of the map.
 */
#include "Runtime/GfxDevice/opengles/GlContextTable.h"

#include "Runtime/GfxDevice/opengles/GlApi.h"

void GlContextTable::MakeCurrent(int handle)
{
    // Handle 1 is an alias once a master exists; before that it gets an ordinary entry and becomes
    // the master itself.
    if (handle == kMasterHandle && m_Master != nullptr)
        return MakeMasterCurrent();
    std::unique_ptr<Context>& slot = m_Contexts[handle];
    if (slot == nullptr)
    {
        slot = std::make_unique<Context>();
        slot->record.handle = handle;
    }
    m_Current = slot.get();
    if (m_Master == nullptr)
        m_Master = m_Current;
}

void GlContextTable::MakeMasterCurrent()
{
    if (m_Master != nullptr)
        m_Current = m_Master;
}

const GlContextTable::Context* GlContextTable::Find(int handle) const
{
    const auto found = m_Contexts.find(handle);
    return found != m_Contexts.end() ? found->second.get() : nullptr;
}

void GlContextTable::ForgetSurface(GlApi& api, const RenderSurfaceRef* surface)
{
    for (auto& [handle, context] : m_Contexts)
    {
        if (context.get() == m_Current)
            context->framebuffers.ForgetSurface(api, surface, context->record.defaultFramebuffer);
        else
            context->framebuffers.ReleaseSurface(surface, context->orphanedFramebuffers);
    }
}

void GlContextTable::DeleteOrphanedFramebuffers(GlApi& api)
{
    for (uint32_t& framebuffer : m_Current->orphanedFramebuffers)
        api.DeleteFramebuffer(framebuffer, m_Current->record.defaultFramebuffer);
    m_Current->orphanedFramebuffers.clear();
}

void GlContextTable::ForgetAll()
{
    for (auto& [handle, context] : m_Contexts)
    {
        context->framebuffers.Forget();
        context->orphanedFramebuffers.clear();
        // Zero means no vertex array object; the handle and default framebuffer keep their values.
        context->record.vertexArray = 0;
    }
}
