#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"

namespace testtree
{
// Produces run-time objects and destroys those the test left alive.
class ObjectTest : public ::testing::Test
{
protected:
    template<class T>
    T* Make(ObjectCreationMode mode = kCreateObjectDefault)
    {
        return Track(static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, mode)));
    }

    template<class T>
    T* Track(T* object)
    {
        m_Made.push_back(object);
        return object;
    }

    void TearDown() override
    {
        // Only objects still registered under their own id are alive and owned here.
        for (Object* object : m_Made)
        {
            for (const auto& [id, registered] : GetInstanceIDMap())
            {
                if (registered == object)
                {
                    Object::DestroyAndFree(object);
                    break;
                }
            }
        }
    }

    std::vector<Object*> m_Made;
};
}
