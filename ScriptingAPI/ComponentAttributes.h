#pragma once
#include <vector>

#include "Platform/Vaxo/VaxoCoreTypes.h"

namespace QuorlEngine
{
// Markers a script class carries for the engine's component rules (ClassBuilder::Attribute): one
// component of the class per game object, and running in edit mode.
struct DisallowMultipleComponent : VAttribute
{
};
struct ExecuteInEditMode : VAttribute
{
};

// The components a script class requires, up to three per attribute (unused places null).
struct RequireComponent : VAttribute
{
    VObject* m_Type0;
    VObject* m_Type1;
    VObject* m_Type2;
};

// Gives the script class one more RequireComponent attribute naming the classes.
void DeclareRequiredComponents(VClass* scriptClass, VClass* first, VClass* second = nullptr, VClass* third = nullptr);
// The class's own RequireComponent attributes, in declaration order, as their three classes.
struct RequiredComponentClasses
{
    VClass* classes[3];
};
const std::vector<RequiredComponentClasses>& GetDeclaredRequiredComponents(const VClass* scriptClass);

void RegisterComponentAttributeClasses(const char* image);
}
