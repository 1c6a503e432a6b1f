/*
 * Fills the GL function pointers of GlApi for the current context. LoadEntryPoints first loads the
 * core names, then offers vendor-suffixed variants to the same members, so that the rest of the
 * device can call one pointer whatever extension supplied it. Names go through a replaceable
 * resolver; the default one asks the platform library first and then the context's extension
 * lookup, which it uses only for names in the table below. Most variants fill only empty members,
 * so the order of the load calls sets which one wins.
 */
#include <cstring>

#include "Platform/GLES/GlLibrary.h"
#include "Platform/GLES/GlesContext.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"

namespace
{
// The extensions that define each vendor-suffixed function the loader asks for. The platform's
// extension lookup answers a do-nothing function for any name, so a suffixed name is taken from
// it only when the context lists an extension that defines it.
struct SuffixedEntryPoint
{
    // The exact string passed to the loader, suffix included, since the lookup compares whole
    // names.
    const char* name;
    // One listed extension is enough. Rows that name fewer than three leave the remaining pointers
    // null.
    const char* extensions[3];
};
// A suffixed name without a row here resolves only if the platform library exports it, so a new
// vendor variant needs a row as well as a load call.
constexpr SuffixedEntryPoint kSuffixedEntryPoints[] = {
    {"glBufferStorageEXT", {"GL_EXT_buffer_storage"}},
    {"glRenderbufferStorageMultisampleEXT", {"GL_EXT_multisampled_render_to_texture", "GL_EXT_framebuffer_multisample"}},
    {"glFramebufferTexture2DMultisampleEXT", {"GL_EXT_multisampled_render_to_texture"}},
    {"glRenderbufferStorageMultisampleIMG", {"GL_IMG_multisampled_render_to_texture"}},
    {"glFramebufferTexture2DMultisampleIMG", {"GL_IMG_multisampled_render_to_texture"}},
    {"glRenderbufferStorageMultisampleAPPLE", {"GL_APPLE_framebuffer_multisample"}},
    {"glResolveMultisampleFramebufferAPPLE", {"GL_APPLE_framebuffer_multisample"}},
    {"glRenderbufferStorageMultisampleNV", {"GL_NV_framebuffer_multisample"}},
    {"glDebugMessageControlKHR", {"GL_KHR_debug"}},
    {"glDebugMessageCallbackKHR", {"GL_KHR_debug"}},
    {"glDebugMessageInsertKHR", {"GL_KHR_debug"}},
    {"glObjectLabelKHR", {"GL_KHR_debug"}},
    {"glGetObjectLabelKHR", {"GL_KHR_debug"}},
    {"glPushDebugGroupKHR", {"GL_KHR_debug"}},
    {"glPopDebugGroupKHR", {"GL_KHR_debug"}},
    {"glDebugMessageControlARB", {"GL_ARB_debug_output"}},
    {"glDebugMessageCallbackARB", {"GL_ARB_debug_output"}},
    {"glDebugMessageInsertARB", {"GL_ARB_debug_output"}},
    {"glPushGroupMarkerEXT", {"GL_EXT_debug_marker"}},
    {"glPopGroupMarkerEXT", {"GL_EXT_debug_marker"}},
    {"glLabelObjectEXT", {"GL_EXT_debug_label"}},
    {"glGetObjectLabelEXT", {"GL_EXT_debug_label"}},
    {"glGenQueriesEXT", {"GL_EXT_disjoint_timer_query", "GL_EXT_occlusion_query_boolean"}},
    {"glDeleteQueriesEXT", {"GL_EXT_disjoint_timer_query", "GL_EXT_occlusion_query_boolean"}},
    {"glQueryCounterEXT", {"GL_EXT_disjoint_timer_query"}},
    {"glGetQueryObjectui64vEXT", {"GL_EXT_disjoint_timer_query"}},
    {"glQueryCounterNV", {"GL_NV_timer_query"}},
    {"glGetQueryObjectui64vNV", {"GL_NV_timer_query"}},
    {"glTexImage3DOES", {"GL_OES_texture_3D"}},
    {"glTexSubImage3DOES", {"GL_OES_texture_3D"}},
    {"glBindVertexArrayOES", {"GL_OES_vertex_array_object"}},
    {"glDeleteVertexArraysOES", {"GL_OES_vertex_array_object"}},
    {"glGenVertexArraysOES", {"GL_OES_vertex_array_object"}},
    {"glDrawBuffersEXT", {"GL_EXT_draw_buffers"}},
    {"glDrawBuffersNV", {"GL_NV_draw_buffers"}},
    {"glReadBufferNV", {"GL_NV_read_buffer"}},
    {"glBlitFramebufferNV", {"GL_NV_framebuffer_blit"}},
    {"glDiscardFramebufferEXT", {"GL_EXT_discard_framebuffer"}},
    {"glMapBufferRangeEXT", {"GL_EXT_map_buffer_range"}},
    {"glFlushMappedBufferRangeEXT", {"GL_EXT_map_buffer_range"}},
    {"glUnmapBufferOES", {"GL_OES_mapbuffer"}},
    {"glUnmapBufferEXT", {"GL_EXT_map_buffer_range"}},
    {"glMapBufferOES", {"GL_OES_mapbuffer"}},
    {"glGetProgramBinaryOES", {"GL_OES_get_program_binary"}},
    {"glProgramBinaryOES", {"GL_OES_get_program_binary"}},
    {"glCopyImageSubDataOES", {"GL_OES_copy_image"}},
    {"glCopyImageSubDataEXT", {"GL_EXT_copy_image"}},
    {"glPatchParameteriOES", {"GL_OES_tessellation_shader"}},
    {"glPatchParameterfvOES", {"GL_OES_tessellation_shader"}},
    {"glPatchParameteriEXT", {"GL_EXT_tessellation_shader"}},
    {"glPatchParameterfvEXT", {"GL_EXT_tessellation_shader"}},
    {"glDrawElementsBaseVertexOES", {"GL_OES_draw_elements_base_vertex"}},
    {"glDrawElementsInstancedBaseVertexOES", {"GL_OES_draw_elements_base_vertex"}},
    {"glDrawElementsBaseVertexEXT", {"GL_EXT_draw_elements_base_vertex"}},
    {"glDrawElementsInstancedBaseVertexEXT", {"GL_EXT_draw_elements_base_vertex"}},
    {"glTexPageCommitmentARB", {"GL_ARB_sparse_texture"}},
    {"glTexPageCommitmentEXT", {"GL_EXT_sparse_texture"}},
    {"glTexStorage2DEXT", {"GL_EXT_texture_storage"}},
    {"glTexStorage3DEXT", {"GL_EXT_texture_storage"}},
    {"glBlendBarrierKHR", {"GL_KHR_blend_equation_advanced"}},
    {"glBlendBarrierNV", {"GL_NV_blend_equation_advanced"}},
};

// Null is the normal answer for unsuffixed names, which have no row.
const SuffixedEntryPoint* FindSuffixedEntryPoint(const char* name)
{
    for (const SuffixedEntryPoint& entry : kSuffixedEntryPoints)
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}

// For "glTexImage3DOES" the library is asked first; if it has no such function, the row is found
// and the context lookup is used only when GL_OES_texture_3D is listed. For "glBufferStorage"
// there is no row, so a failed library lookup ends in null.
void* ResolveOnPlatform(const GlApi& api, const char* name)
{
    if (void* function = LookupGlEntryPoint(name))
        return function;
    const SuffixedEntryPoint* suffixed = FindSuffixedEntryPoint(name);
    if (suffixed == nullptr)
        return nullptr;
    // The null test skips the unused slots of a row, which must not reach HasExtension.
    for (const char* extension : suffixed->extensions)
        if (extension != nullptr && api.HasExtension(extension))
            return GlesGetProcAddress(name);
    return nullptr;
}

// Null selects ResolveOnPlatform. The value is shared by all GlApi objects, not kept per context.
GlEntryPointResolver s_Resolver = nullptr;

// Looks one name up for the loader.
class EntryPointLoader
{
public:
    // The resolver is chosen once here, so one load uses the same resolver from start to end.
    explicit EntryPointLoader(GlApi& api) : m_Api(api), m_Resolve(s_Resolver ? s_Resolver : &ResolveOnPlatform) {}

    template<class Member>
    void Core(Member& member, const char* name)
    {
        // Assigns a null result too, so loading again for another context clears a pointer that
        // context cannot supply.
        member = reinterpret_cast<Member>(m_Resolve(m_Api, name));
    }

    // Fills the member only while it is empty.
    template<class Member>
    void IfEmpty(Member& member, const char* name)
    {
        void* function = m_Resolve(m_Api, name);
        // The first variant that resolves wins, which is why calls for the same member must stand
        // in order of preference. A failed lookup leaves the member as it was.
        if (member == nullptr && function != nullptr)
            member = reinterpret_cast<Member>(function);
    }

    // Overwrites the member whenever the name resolves.
    template<class Member>
    void Always(Member& member, const char* name)
    {
        // A name that does not resolve keeps the earlier pointer, so trying an overriding variant
        // cannot lose a working one.
        if (void* function = m_Resolve(m_Api, name))
            member = reinterpret_cast<Member>(function);
    }

private:
    GlApi& m_Api;
    GlEntryPointResolver m_Resolve;
};

// The first of two alternative extensions that is listed (the second is asked only without the
// first), or null.
const char* FirstListed(const GlApi& api, const char* first, const char* second)
{
    if (api.HasExtension(first))
        return first;
    return api.HasExtension(second) ? second : nullptr;
}

// Compares contents rather than pointers, and a null listed name matches nothing.
bool Is(const char* listed, const char* extension)
{
    return listed != nullptr && std::strcmp(listed, extension) == 0;
}
} // namespace

// Takes effect at the next LoadEntryPoints; pointers already loaded stay. Passing null brings back
// the platform lookup.
void SetGlEntryPointResolver(GlEntryPointResolver resolver)
{
    s_Resolver = resolver;
}

void* LookupGlEntryPoint(const char* name)
{
    return FindGlFunction(name);
}

// Needs the target context current, because the extension list decides which variants are taken.
// The core pass must come first: it overwrites its members unconditionally and would wipe out
// variants loaded before it.
void GlApi::LoadEntryPoints(GlContextLevel level)
{
    // The extensions are those of the context the entry points are loaded for.
    m_ExtensionsRead = false;
    EntryPointLoader load(*this);
// The macro turns each list entry into a member and its own spelling as the lookup string: an
// entry glFlush would become load.Core(glFlush, "glFlush"). The type argument is not used here.
#define QUORL_GL_LOAD_CORE(name, type) load.Core(name, #name);
    QUORL_GL_CORE_ENTRY_POINTS(QUORL_GL_LOAD_CORE)
#undef QUORL_GL_LOAD_CORE

    // Vendor variants, in the order their precedence needs.
    load.IfEmpty(glBufferStorage, "glBufferStorage");
    // Has an effect only when the unsuffixed name above did not resolve.
    load.IfEmpty(glBufferStorage, "glBufferStorageEXT");
    // The one variant that replaces a pointer already loaded, the core one included. The IMG,
    // APPLE and NV forms further down only fill a gap, so they lose to both.
    load.Always(glRenderbufferStorageMultisample, "glRenderbufferStorageMultisampleEXT");
    load.IfEmpty(glFramebufferTexture2DMultisample, "glFramebufferTexture2DMultisampleEXT");
    load.IfEmpty(glRenderbufferStorageMultisample, "glRenderbufferStorageMultisampleIMG");
    load.IfEmpty(glFramebufferTexture2DMultisample, "glFramebufferTexture2DMultisampleIMG");
    load.IfEmpty(glRenderbufferStorageMultisample, "glRenderbufferStorageMultisampleAPPLE");
    load.IfEmpty(glResolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE");
    load.IfEmpty(glRenderbufferStorageMultisample, "glRenderbufferStorageMultisampleNV");
    // Level 5 (OpenGL 2.1) and level 0 lie outside both ranges, so they skip this block and can
    // get debug functions only from the ARB names below.
    if (IsEsLevel(level) || IsDesktopLevel(level))
    {
        // GL_KHR_debug gives its functions a KHR suffix on ES but none on desktop GL, hence the
        // two spellings.
        const bool es = IsEsLevel(level);
        load.IfEmpty(glDebugMessageControl, es ? "glDebugMessageControlKHR" : "glDebugMessageControl");
        load.IfEmpty(glDebugMessageCallback, es ? "glDebugMessageCallbackKHR" : "glDebugMessageCallback");
        load.IfEmpty(glDebugMessageInsert, es ? "glDebugMessageInsertKHR" : "glDebugMessageInsert");
        load.IfEmpty(glObjectLabel, es ? "glObjectLabelKHR" : "glObjectLabel");
        load.IfEmpty(glGetObjectLabel, es ? "glGetObjectLabelKHR" : "glGetObjectLabel");
        load.IfEmpty(glPushDebugGroup, es ? "glPushDebugGroupKHR" : "glPushDebugGroup");
        load.IfEmpty(glPopDebugGroup, es ? "glPopDebugGroupKHR" : "glPopDebugGroup");
    }
    // Fallback for members the block above left empty. GL_ARB_debug_output has no labels or debug
    // groups, so only three functions have an ARB form.
    load.IfEmpty(glDebugMessageControl, "glDebugMessageControlARB");
    load.IfEmpty(glDebugMessageCallback, "glDebugMessageCallbackARB");
    load.IfEmpty(glDebugMessageInsert, "glDebugMessageInsertARB");
    // The EXT markers and labels take different parameters from the KHR debug functions, so they
    // have members of their own instead of serving as fallbacks.
    load.IfEmpty(glPushGroupMarkerEXT, "glPushGroupMarkerEXT");
    load.IfEmpty(glPopGroupMarkerEXT, "glPopGroupMarkerEXT");
    load.IfEmpty(glLabelObjectEXT, "glLabelObjectEXT");
    load.IfEmpty(glGetObjectLabelEXT, "glGetObjectLabelEXT");
    load.IfEmpty(glGenQueries, "glGenQueriesEXT");
    load.IfEmpty(glDeleteQueries, "glDeleteQueriesEXT");
    load.IfEmpty(glQueryCounter, "glQueryCounterEXT");
    load.IfEmpty(glGetQueryObjectui64v, "glGetQueryObjectui64vEXT");
    load.IfEmpty(glGenQueries, "glGenQueriesEXT");
    load.IfEmpty(glDeleteQueries, "glDeleteQueriesEXT");
    // The NV timer functions fill only what the EXT names left empty.
    load.IfEmpty(glQueryCounter, "glQueryCounterNV");
    load.IfEmpty(glGetQueryObjectui64v, "glGetQueryObjectui64vNV");

    // Variants that only a listed extension brings.
    if (HasExtension("GL_OES_texture_3D"))
    {
        // The extension test around these calls also covers names the platform library exports,
        // which ResolveOnPlatform returns without looking at the extension list.
        load.IfEmpty(glTexImage3D, "glTexImage3DOES");
        load.IfEmpty(glTexSubImage3D, "glTexSubImage3DOES");
    }
    if (HasExtension("GL_OES_vertex_array_object"))
    {
        load.IfEmpty(glBindVertexArray, "glBindVertexArrayOES");
        load.IfEmpty(glDeleteVertexArrays, "glDeleteVertexArraysOES");
        load.IfEmpty(glGenVertexArrays, "glGenVertexArraysOES");
    }
    // Only one of the two names is tried: if the EXT extension is listed but its function does not
    // resolve, the NV one is not asked for.
    if (const char* drawBuffers = FirstListed(*this, "GL_EXT_draw_buffers", "GL_NV_draw_buffers"))
        load.IfEmpty(glDrawBuffers, Is(drawBuffers, "GL_EXT_draw_buffers") ? "glDrawBuffersEXT" : "glDrawBuffersNV");
    if (HasExtension("GL_NV_read_buffer"))
        load.IfEmpty(glReadBuffer, "glReadBufferNV");
    if (HasExtension("GL_NV_framebuffer_blit"))
        load.IfEmpty(glBlitFramebuffer, "glBlitFramebufferNV");
    // glDiscardFramebufferEXT takes the same parameters as glInvalidateFramebuffer, so it can
    // stand in the same member.
    if (HasExtension("GL_EXT_discard_framebuffer"))
        load.IfEmpty(glInvalidateFramebuffer, "glDiscardFramebufferEXT");
    if (HasExtension("GL_EXT_map_buffer_range"))
    {
        load.IfEmpty(glMapBufferRange, "glMapBufferRangeEXT");
        load.IfEmpty(glFlushMappedBufferRange, "glFlushMappedBufferRangeEXT");
        load.IfEmpty(glUnmapBuffer, "glUnmapBufferOES");
        load.IfEmpty(glUnmapBuffer, "glUnmapBufferEXT");
    }
    // The extension that brings glMapBufferOES is registered as "GL_OES_mapbuffer"; capability
    // detection reports buffer mapping by that name, so the loader asks for the same one.
    if (HasExtension("GL_OES_mapbuffer"))
    {
        load.IfEmpty(glMapBuffer, "glMapBufferOES");
        // Matters when GL_EXT_map_buffer_range is not listed, as the block above is then skipped;
        // a member already filled is kept.
        load.IfEmpty(glUnmapBuffer, "glUnmapBufferOES");
    }
    if (HasExtension("GL_OES_get_program_binary"))
    {
        load.IfEmpty(glGetProgramBinary, "glGetProgramBinaryOES");
        load.IfEmpty(glProgramBinary, "glProgramBinaryOES");
    }
    // On a context that lists only GL_EXT_copy_image, FirstListed returns that name, the
    // comparison with the OES name is false, and glCopyImageSubDataEXT is loaded.
    if (const char* copyImage = FirstListed(*this, "GL_OES_copy_image", "GL_EXT_copy_image"))
        load.IfEmpty(glCopyImageSubData, Is(copyImage, "GL_OES_copy_image") ? "glCopyImageSubDataOES" : "glCopyImageSubDataEXT");
    if (const char* tessellation = FirstListed(*this, "GL_OES_tessellation_shader", "GL_EXT_tessellation_shader"))
    {
        // One flag picks both names, so the two patch functions are requested from the same
        // extension.
        const bool oes = Is(tessellation, "GL_OES_tessellation_shader");
        load.IfEmpty(glPatchParameteri, oes ? "glPatchParameteriOES" : "glPatchParameteriEXT");
        load.IfEmpty(glPatchParameterfv, oes ? "glPatchParameterfvOES" : "glPatchParameterfvEXT");
    }
    if (const char* baseVertex = FirstListed(*this, "GL_OES_draw_elements_base_vertex", "GL_EXT_draw_elements_base_vertex"))
    {
        // As with tessellation, the plain and instanced draws are requested from one extension,
        // OES before EXT.
        const bool oes = Is(baseVertex, "GL_OES_draw_elements_base_vertex");
        load.IfEmpty(glDrawElementsBaseVertex, oes ? "glDrawElementsBaseVertexOES" : "glDrawElementsBaseVertexEXT");
        load.IfEmpty(glDrawElementsInstancedBaseVertex,
                     oes ? "glDrawElementsInstancedBaseVertexOES" : "glDrawElementsInstancedBaseVertexEXT");
    }
    // The ARB form is preferred, and the EXT form is considered only when the ARB extension is not
    // listed.
    if (const char* sparse = FirstListed(*this, "GL_ARB_sparse_texture", "GL_EXT_sparse_texture"))
        load.IfEmpty(glTexPageCommitment, Is(sparse, "GL_ARB_sparse_texture") ? "glTexPageCommitmentARB" : "glTexPageCommitmentEXT");
    if (HasExtension("GL_EXT_texture_storage"))
    {
        // Useful where the members are still empty; ES 3.0 and OpenGL 4.2 have both functions in
        // core without a suffix.
        load.IfEmpty(glTexStorage2D, "glTexStorage2DEXT");
        load.IfEmpty(glTexStorage3D, "glTexStorage3DEXT");
    }
    // The barrier separates overlapping draws that use advanced blend equations on hardware
    // without coherent blending. The KHR form is preferred to the NV one.
    if (const char* advanced = FirstListed(*this, "GL_KHR_blend_equation_advanced", "GL_NV_blend_equation_advanced"))
        load.IfEmpty(glBlendBarrier, Is(advanced, "GL_KHR_blend_equation_advanced") ? "glBlendBarrierKHR" : "glBlendBarrierNV");
}
