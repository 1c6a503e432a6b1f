#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Vaxo::Detail
{
VMethod* AddMethod(VClass* klass, const char* name, uint32_t flags)
{
    VMethod* method = new VMethod();
    method->name = name;
    method->klass = klass;
    method->flags = flags;
    method->slot = -1;
    klass->methods.push_back(method);
    return method;
}

void PlaceInMethodTable(VClass* klass, VMethod* method)
{
    std::vector<VMethod*>& table = klass->methodTable;
    for (size_t slot = 0; slot < table.size(); ++slot)
    {
        if (table[slot]->ParamCount() == method->ParamCount() && std::strcmp(table[slot]->name, method->name) == 0)
        {
            method->slot = static_cast<int32_t>(slot);
            table[slot] = method;
            return;
        }
    }
    method->slot = static_cast<int32_t>(table.size());
    table.push_back(method);
}

VField* AddField(VClass* klass, const char* name, VTypeResolver type, uint32_t flags, int32_t offset, void* staticAddress)
{
    VField* field = new VField();
    field->name = name;
    field->parent = klass;
    field->typeResolver = type;
    field->flags = flags;
    field->offset = offset;
    field->staticAddress = staticAddress;
    klass->fields.push_back(field);
    return field;
}

void MarkValueType(VClass* klass, VTypeKind kind)
{
    klass->isValueType = true;
    klass->flags |= kVTypeAttrSealed;
    klass->byValType.kind = kind;
    klass->byRefType.kind = kind;
}

void NestClass(VClass* inner, VClass* outer)
{
    inner->declaringClass = outer;
    outer->nestedClasses.push_back(inner);
}
}
