#include "Runtime/Objects/RegisterAllClasses.h"

#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/LevelGameManager.h"
#include "Runtime/Objects/RegisterSceneClasses.h"

void RegisterAllClasses()
{
    QueueClassRegistrationOf<LevelGameManager>();
    QueueClassRegistrationOf<GlobalGameManager>();
    QueueClassRegistrationOf<GameManager>();
    QueueClassRegistrationOf<EditorExtension>();
    RegisterSceneClasses();
}
