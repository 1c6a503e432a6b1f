/*
 * Holds the one installed camera service as a plain pointer, which the installer must keep alive.
 */
#include "Runtime/Graphics/Texture/CameraCaptureService.h"

namespace
{
CameraCaptureService* s_CameraCaptureService = nullptr;
}

void InstallCameraCaptureService(CameraCaptureService* service)
{
    s_CameraCaptureService = service;
}

CameraCaptureService* GetCameraCaptureService()
{
    return s_CameraCaptureService;
}
