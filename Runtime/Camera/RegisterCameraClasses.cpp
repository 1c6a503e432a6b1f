#include "Runtime/Camera/RegisterCameraClasses.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/GUIElement.h"
#include "Runtime/Camera/GUILayer.h"
#include "Runtime/Camera/GUITexture.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Camera/ReflectionProbe.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ShaderVariantCollection.h"

void RegisterCameraClasses()
{
    ClassRegistry::QueueClassRegistration(GraphicsSettings::kClassID, &GraphicsSettings::InitClassRecord,
                                          &GraphicsSettings::InitializeClass, nullptr, &GraphicsSettings::CleanupClass);
    QueueClassRegistrationOf<QualitySettings>();
    QueueClassRegistrationOf<ShaderVariantCollection>();
    ClassRegistry::QueueClassRegistration(RenderSettings::kClassID, &RenderSettings::InitClassRecord, &RenderSettings::InitializeClass,
                                          nullptr, &RenderSettings::CleanupClass);
    ClassRegistry::QueueClassRegistration(LightmapSettings::kClassID, &LightmapSettings::InitClassRecord,
                                          &LightmapSettings::InitializeClass, nullptr, &LightmapSettings::CleanupClass);
}

void RegisterCameraComponentClasses()
{
    ClassRegistry::QueueClassRegistration(Camera::kClassID, &Camera::InitClassRecord, &Camera::InitializeClass, nullptr, &Camera::CleanupClass);
    QueueClassRegistrationOf<FlareLayer>();
    QueueClassRegistrationOf<GUIElement>();
    QueueClassRegistrationOf<GUILayer>();
    QueueClassRegistrationOf<GUITexture>();
    QueueClassRegistrationOf<ReflectionProbe>();
    ClassRegistry::QueueClassRegistration(Light::kClassID, &Light::InitClassRecord, &Light::InitializeClass, nullptr, &Light::CleanupClass);
}
