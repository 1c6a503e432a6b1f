#pragma once
#include <string>

#include "Runtime/Objects/Object.h"
#include "TestSupport/StoredObjects.h"

namespace cameratest
{
// A fresh object of the class, produced as a load would, outside any manager-table slot it fills.
template<class T>
T& Produce()
{
    return *static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

// The object's stored fields as the data builder writes them from JSON, read back over it.
template<class T>
void ReadDescribed(T& object, const std::string& fieldsJson)
{
    ASSERT_TRUE(ReadStored(object, DescribeStored(T::GetClassNameStatic(), fieldsJson)));
}
}
