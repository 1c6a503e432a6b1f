/*
 * Registers the one-parameter definitions of IComparer and IComparable as public abstract
 * interfaces; Compare and CompareTo are not declared here, because the header's VClassOf
 * specialisations add them per instance.
 */
#include "Platform/Vaxo/VaxoComparers.h"

#include "Platform/Vaxo/VaxoClasses.h"

namespace Vaxo
{
void RegisterComparerInterfaces(const char* image)
{
    auto define = [image](const char* nameSpace, const char* name) {
        VClass* klass = NewClass(image, nameSpace, name, nullptr, 0);
        klass->isInterface = true;
        klass->flags = kVTypeAttrPublic | kVTypeAttrInterface | kVTypeAttrAbstract;
        klass->genericParameterCount = 1;
    };
    define("System.Collections.Generic", "IComparer`1");
    define("System", "IComparable`1");
}
}
