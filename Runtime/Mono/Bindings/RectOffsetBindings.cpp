/*
 * Keeps the four sides of a managed RectOffset in a native record that the managed object points
 * to. Init has to run before the accessors, which reach the record through Record, and Cleanup
 * ends its life.
 */
#include "Runtime/Mono/Bindings/RectOffsetBindings.h"

#include "Runtime/Mono/Bindings/BindingConventions.h"

namespace
{
RectOffsetRecord& Record(ManagedObjectPtr self) { return NativeRecordOrThrow<RectOffsetRecord>(self); }

// Adds as unsigned because signed overflow is undefined in C++: 2147483647 + 1 becomes
// -2147483648.
int32_t WrappingSum(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
}

namespace RectOffsetBindings
{
// Overwrites the field without looking at it, so it expects an object that has no record yet. The
// memory label must stay the one Cleanup frees with.
void Init(ManagedObjectPtr self) { NativeRecordField<RectOffsetRecord>(self) = QUORL_NEW(RectOffsetRecord, kMemNewDelete); }

void Cleanup(ManagedObjectPtr self) { FreeNativeRecord<RectOffsetRecord>(self, kMemNewDelete); }

int32_t GetLeft(ManagedObjectPtr self) { return Record(self).left; }
void SetLeft(ManagedObjectPtr self, int32_t value) { Record(self).left = value; }
int32_t GetRight(ManagedObjectPtr self) { return Record(self).right; }
void SetRight(ManagedObjectPtr self, int32_t value) { Record(self).right = value; }
int32_t GetTop(ManagedObjectPtr self) { return Record(self).top; }
void SetTop(ManagedObjectPtr self, int32_t value) { Record(self).top = value; }
int32_t GetBottom(ManagedObjectPtr self) { return Record(self).bottom; }
void SetBottom(ManagedObjectPtr self, int32_t value) { Record(self).bottom = value; }

int32_t GetHorizontal(ManagedObjectPtr self)
{
    const RectOffsetRecord& record = Record(self);
    return WrappingSum(record.left, record.right);
}

int32_t GetVertical(ManagedObjectPtr self)
{
    const RectOffsetRecord& record = Record(self);
    return WrappingSum(record.top, record.bottom);
}
}
