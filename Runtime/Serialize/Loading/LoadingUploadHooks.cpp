/*
 * Keeps one static copy of the upload hooks, all null until set.
 */
#include "Runtime/Serialize/Loading/LoadingUploadHooks.h"

namespace
{
LoadingUploadHooks s_Hooks;
}

void SetLoadingUploadHooks(const LoadingUploadHooks& hooks)
{
    s_Hooks = hooks;
}

const LoadingUploadHooks& GetLoadingUploadHooks()
{
    return s_Hooks;
}
