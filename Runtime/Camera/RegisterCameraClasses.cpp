#include "Runtime/Camera/RegisterCameraClasses.h"

#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/QualitySettings.h"

void RegisterCameraClasses()
{
    QueueClassRegistrationOf<GraphicsSettings>();
    QueueClassRegistrationOf<QualitySettings>();
}
