/*
 * Puts the settings managers and the scene components into the class registry's queue as two
 * separate groups. Classes with start-up and shutdown hooks pass them explicitly, while the others
 * go through QueueClassRegistrationOf.
 */
#include "Runtime/Camera/RegisterCameraClasses.h"

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Effects/FlareLayer.h"
#include "Runtime/Camera/GUI/GUIElement.h"
#include "Runtime/Camera/GUI/GUILayer.h"
#include "Runtime/Camera/GUI/GUITexture.h"
#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Camera/Probes/ReflectionProbe.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/Camera/Settings/ShaderVariantCollection.h"

void RegisterCameraClasses()
{
    // These hooks create and destroy the camera registry and the halo manager and attach the
    // shader warm-up, so the class must not be queued without them.
    ClassRegistry::QueueClassRegistration(GraphicsSettings::kClassID, &GraphicsSettings::InitClassRecord,
                                          &GraphicsSettings::InitializeClass, nullptr, &GraphicsSettings::CleanupClass);
    // No hooks to pass here: the constructor alone fills the manager-table slot.
    QueueClassRegistrationOf<QualitySettings>();
    QueueClassRegistrationOf<ShaderVariantCollection>();
    // The render settings' hooks also own the ReflectionProbes instance, whose Get returns null
    // until Create has run.
    ClassRegistry::QueueClassRegistration(RenderSettings::kClassID, &RenderSettings::InitClassRecord, &RenderSettings::InitializeClass,
                                          nullptr, &RenderSettings::CleanupClass);
    ClassRegistry::QueueClassRegistration(LightmapSettings::kClassID, &LightmapSettings::InitClassRecord,
                                          &LightmapSettings::InitializeClass, nullptr, &LightmapSettings::CleanupClass);
}

// Neither registration function calls the other, so a start-up that needs both groups has to call
// both.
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
