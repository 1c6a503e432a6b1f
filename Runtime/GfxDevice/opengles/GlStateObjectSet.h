#pragma once
#include <map>
#include <memory>

// The device's immutable render state objects of one kind, one per distinct description: equal
// descriptions give the same object, so setting a state compares pointers.
template<class Descriptor, class Object>
class GlStateObjectSet
{
public:
    template<class MakeObject>
    const Object* FindOrCreate(const Descriptor& descriptor, MakeObject makeObject)
    {
        auto found = m_Objects.find(descriptor);
        if (found == m_Objects.end())
            found = m_Objects.emplace(descriptor, std::make_unique<Object>(makeObject(descriptor))).first;
        return found->second.get();
    }
    size_t GetCount() const { return m_Objects.size(); }

private:
    std::map<Descriptor, std::unique_ptr<Object>> m_Objects;
};
