#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

// The reference counting of the Metal-shaped layer: an object starts with one reference owned by
// whoever made it (the "new..." calls), retain and release move the count, and autorelease hands a
// reference to the innermost pool of the calling thread, released when that pool is popped.
class MTLObject
{
public:
    MTLObject() = default;
    MTLObject(const MTLObject&) = delete;
    MTLObject& operator=(const MTLObject&) = delete;

    MTLObject* retain();
    void release();
    MTLObject* autorelease();
    int32_t retainCount() const { return m_RetainCount.load(std::memory_order_acquire); }

    void setLabel(const std::string& label) { m_Label = label; }
    const std::string& label() const { return m_Label; }

protected:
    virtual ~MTLObject() = default;

private:
    std::atomic<int32_t> m_RetainCount{1};
    std::string m_Label;
};

// Autorelease pools nest per thread; objects autoreleased with no pool pushed are leaked, as the
// platform does, so every thread that autoreleases pushes one. A thread that ends drains the
// pools it left pushed.
void MTLPushAutoreleasePool();
void MTLPopAutoreleasePool();
// Objects waiting in the calling thread's pools.
int32_t MTLAutoreleasedObjectCount();

// Calls function inside a pool of its own, so that what the call autoreleases is released right
// after it.
template<class Function>
void RunInAutoreleasePool(Function&& function)
{
    MTLPushAutoreleasePool();
    function();
    MTLPopAutoreleasePool();
}

template<class Object, class Argument>
void RunInAutoreleasePool(Object* object, void (Object::*function)(Argument), Argument argument)
{
    RunInAutoreleasePool([&] { (object->*function)(argument); });
}

// A strong reference: retains what it is given, releases it when replaced or destroyed. Adopt
// takes over the reference a "new..." call returned without retaining again.
template<class T>
class MTLRef
{
public:
    MTLRef() = default;
    MTLRef(T* object) : m_Object(object) { if (m_Object) m_Object->retain(); }
    MTLRef(const MTLRef& other) : MTLRef(other.m_Object) {}
    MTLRef(MTLRef&& other) noexcept : m_Object(std::exchange(other.m_Object, nullptr)) {}
    ~MTLRef() { Reset(); }
    MTLRef& operator=(const MTLRef& other)
    {
        MTLRef copy(other);
        std::swap(m_Object, copy.m_Object);
        return *this;
    }
    MTLRef& operator=(MTLRef&& other) noexcept
    {
        std::swap(m_Object, other.m_Object);
        return *this;
    }
    static MTLRef Adopt(T* object)
    {
        MTLRef ref;
        ref.m_Object = object;
        return ref;
    }
    void Reset()
    {
        if (m_Object)
            std::exchange(m_Object, nullptr)->release();
    }
    T* get() const { return m_Object; }
    T* operator->() const { return m_Object; }
    T& operator*() const { return *m_Object; }
    explicit operator bool() const { return m_Object != nullptr; }
    bool operator==(const MTLRef& other) const { return m_Object == other.m_Object; }

private:
    T* m_Object = nullptr;
};
