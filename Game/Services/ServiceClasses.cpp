/*
 * Passes one image name to six registration functions in turn, so that a single call registers the
 * script classes of the game services together.
 */
#include "Game/Services/ServiceClasses.h"

#include "Game/Services/Analytics.h"
#include "Game/Services/BackButtonHandler.h"
#include "Game/Services/CommandEventRelay.h"
#include "Game/Services/DesignEventReporter.h"
#include "Game/Services/PersistentDataCleaner.h"
#include "Game/Services/SaveData.h"

namespace Game
{
void RegisterServiceClasses(const char* image)
{
    RegisterSaveDataClass(image);
    RegisterBackButtonHandlerClass(image);
    RegisterDesignEventReporterClass(image);
    RegisterAnalyticsClasses(image);
    RegisterCommandEventRelayClass(image);
    RegisterPersistentDataCleanerClass(image);
}
}
