#pragma once
#include <string_view>

#include "Runtime/Core/Allocator/MemoryLabel.h"

// An immutable, reference-counted string, one pointer wide, used for object names. The common
// type and field names point at their static copy and cost no allocation; any other text lives in
// one block {reference count, label, characters, NUL} shared by every copy. The count changes
// atomically, so copies may live on different threads; one variable must not be assigned from two
// threads at once.
class SharedConstString
{
public:
    SharedConstString();
    SharedConstString(const SharedConstString& other);
    SharedConstString& operator=(const SharedConstString& other);
    ~SharedConstString();

    // Points at the static copy of a common name, else at a new counted copy on label.
    void Assign(const char* text, MemoryLabel label);
    void AssignShared(const SharedConstString& other);
    // Drops this reference; the string becomes null.
    void Release();
    void SetEmpty();

    // Never null: a released string reads as empty.
    const char* c_str() const;
    std::string_view view() const { return c_str(); }
    bool IsStatic() const;

private:
    const char* m_text;
};
