#pragma once
#include <cstdint>
#include <list>
#include <map>

#include "Runtime/Objects/GlobalGameManager.h"

namespace QuorlEngine::CloudWebService
{
class CloudServiceHandler;
}

// The project's cloud services: one handler per service type, polled once per frame from the
// player loop's cloud-services hook, which the manager installs when it is made. Its
// destruction shuts every handler down.
class CloudWebServicesManager : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(CloudWebServicesManager, GlobalGameManager, 301)
    QUORL_DECLARE_TRANSFER()

public:
    using CloudServiceHandler = QuorlEngine::CloudWebService::CloudServiceHandler;
    static constexpr int kManagerTableSlot = 20;

    explicit CloudWebServicesManager(MemoryLabel label);
    ~CloudWebServicesManager() override;

    static CloudWebServicesManager* Get();
    // The factory: the manager, then the player loop's hook.
    static Object* Produce(MemoryLabel label, ObjectCreationMode mode);

    // Null for the unknown type and types outside the table.
    CloudServiceHandler* GetOrCreateHandler(int32_t type);
    void Update();
    void ShutdownAll();

    void AddToUpdateList(CloudServiceHandler* handler);
    void RemoveFromUpdateList(CloudServiceHandler* handler);
    void RemoveHandler(int32_t type);
    size_t GetUpdateListSize() const { return m_UpdateList.size(); }

private:
    std::map<int32_t, CloudServiceHandler*> m_Handlers;
    std::list<CloudServiceHandler*> m_UpdateList;
};
