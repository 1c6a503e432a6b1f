/*
 * Finds components by managed type and returns them as managed wrappers. ComponentMatcher settles
 * once per query how components are compared, ComponentSearch walks the game objects and gathers
 * native pointers, and wrappers are made only after the walk, for the matches that are returned.
 * GetComponentFastPath skips all of this for engine classes and falls back to a single-match query
 * for scripts and interfaces.
 */
#include "Runtime/Mono/ComponentQuery.h"

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
enum class QueryKind
{
    kNativeClass,
    kScriptClass,
    kInterface,
};

// Gives -1 when there is no scripting manager, which callers treat like a class without a ClassID.
int32_t ClassIDOfManagedClass(ManagedClassPtr klass)
{
    const ScriptingManager* manager = ScriptingManager::Get();
    return manager != nullptr ? manager->GetClassIDForClass(klass) : -1;
}

bool IsRegisteredClassID(int32_t classID) { return classID >= 0 && classID < ClassRegistry::kClassCount; }

// What one component is tested against: the searched class and how it is compared.
class ComponentMatcher
{
public:
    explicit ComponentMatcher(ManagedClassPtr klass) : m_Class(klass), m_ClassID(ClassIDOfManagedClass(klass))
    {
        // A registered ClassID decides first; only classes without one are asked whether they are
        // interfaces.
        if (IsRegisteredClassID(m_ClassID))
            m_Kind = QueryKind::kNativeClass;
        else
            m_Kind = IsManagedClassInterface(klass) ? QueryKind::kInterface : QueryKind::kScriptClass;
    }

    bool Matches(const ComponentPair& pair) const
    {
        switch (m_Kind)
        {
        case QueryKind::kNativeClass:
            return IsDerivedFrom(pair.classID, m_ClassID);
        case QueryKind::kScriptClass:
            // IsScript has to come first: ScriptClassOf casts the component to MonoBehaviour
            // without checking it.
            return IsScript(pair) && IsManagedClassDerivedFrom(ScriptClassOf(pair), m_Class);
        case QueryKind::kInterface:
            // Engine components are tested here as well as scripts, so the comparison uses managed
            // classes instead of ClassIDs.
            return IsManagedSubclassOf(ManagedClassOf(pair), m_Class);
        }
        return false;
    }

private:
    static bool IsScript(const ComponentPair& pair) { return pair.classID == MonoBehaviour::kClassID; }
    static ManagedClassPtr ScriptClassOf(const ComponentPair& pair) { return static_cast<MonoBehaviour*>(pair.component)->GetScriptClass(); }
    static ManagedClassPtr ManagedClassOf(const ComponentPair& pair)
    {
        // All script components share the ClassID of MonoBehaviour, so their real class has to
        // come from the instance.
        if (IsScript(pair))
            return ScriptClassOf(pair);
        const ScriptingManager* manager = ScriptingManager::Get();
        return manager != nullptr ? manager->FindManagedClassForClassID(pair.classID) : nullptr;
    }

    ManagedClassPtr m_Class;
    int32_t m_ClassID;
    QueryKind m_Kind;
};

using ComponentMatches = dynamic_array<Component*>;

// Walks the query's objects in order; stops at the first match in single mode.
class ComponentSearch
{
public:
    ComponentSearch(const ComponentQuery& query, const ComponentMatcher& matcher) : m_Query(query), m_Matcher(matcher) {}

    void Run()
    {
        GameObject& start = *m_Query.gameObject;
        // Without recursion the direction and includeInactive are not read: the start object is
        // tested even when it is inactive.
        if (!m_Query.recursive)
            TestComponents(start);
        else if (m_Query.direction == kComponentQueryParents)
            SearchParents(start);
        else
            SearchChildren(start);
    }

    const ComponentMatches& Matches() const { return m_Matches; }

private:
    // Stays false when all matches are wanted, so the loops that check it then run to their end.
    bool IsDone() const { return m_Query.single && !m_Matches.empty(); }

    void TestComponents(const GameObject& gameObject)
    {
        for (int i = 0; i < gameObject.GetComponentCount() && !IsDone(); ++i)
        {
            const ComponentPair pair { gameObject.GetComponentClassIDAtIndex(i), &gameObject.GetComponentAtIndex(i) };
            if (!m_Matcher.Matches(pair))
                continue;
            // Room is reserved at the first match, so a search that finds nothing reserves none.
            if (m_Matches.empty())
                m_Matches.reserve(10);
            m_Matches.push_back(pair.component);
        }
    }

    static Transform* TransformOf(const GameObject& gameObject) { return static_cast<Transform*>(gameObject.FindTransformComponent()); }

    // Inactive ancestors are passed over, not the end of the walk.
    void SearchParents(GameObject& start)
    {
        // The start object is filtered like its ancestors. If it and its parent are inactive in
        // the hierarchy but its grandparent is active, only the grandparent is tested unless
        // includeInactive is set.
        for (GameObject* current = &start; current != nullptr && !IsDone();)
        {
            if (m_Query.includeInactive || current->IsActiveInHierarchy())
                TestComponents(*current);
            Transform* transform = TransformOf(*current);
            Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
            current = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
        }
    }

    // The start object is tested whatever its state; a child is entered when its own flag is set.
    void SearchChildren(GameObject& gameObject)
    {
        // Depth first, each object before its children: with A holding B and C, and B holding D,
        // the order is A, B, D, C. In single mode this order decides which match wins.
        TestComponents(gameObject);
        Transform* transform = TransformOf(gameObject);
        for (int i = 0; transform != nullptr && i < transform->GetChildCount() && !IsDone(); ++i)
        {
            GameObject* child = transform->GetChild(i).GetGameObjectPtr();
            // The child's own flag is enough because an inactive child's subtree is not entered.
            // Below an inactive start object, children whose own flag is set are still searched.
            if (child != nullptr && (m_Query.includeInactive || child->IsActive()))
                SearchChildren(*child);
        }
    }

    // Both are references, so the query and the matcher must outlive the search.
    const ComponentQuery& m_Query;
    const ComponentMatcher& m_Matcher;
    ComponentMatches m_Matches { kMemTempAlloc };
};

void StoreWrappers(ManagedArrayPtr array, const ComponentMatches& matches)
{
    const int32_t count = static_cast<int32_t>(matches.size());
    for (int32_t i = 0; i < count; ++i)
        SetManagedArrayElementRef(array, i, GetOrCreateManagedWrapper(matches[i]));
    // The array may be longer than the matches: 3 matches in 8 slots fill 0 to 2 and null 3 to 7,
    // so the tail keeps no old objects alive.
    for (int32_t i = count; i < GetManagedArrayLength(array); ++i)
        SetManagedArrayElementRef(array, i, nullptr);
}

// The caller's list keeps its item array when the matches fit; the rest of the array is cleared.
void FillList(ManagedObjectPtr list, ManagedClassPtr elementClass, const ComponentMatches& matches)
{
    ManagedListFields fields = GetManagedListFields(list);
    const int32_t count = static_cast<int32_t>(matches.size());
    // A longer array is reused whole; a shorter one is replaced by one of exactly the needed
    // length. With 5 matches, 8 slots are kept and 4 are replaced by 5.
    if (GetManagedArrayLength(*fields.items) < count)
        *fields.items = NewManagedArray(elementClass, count);
    StoreWrappers(*fields.items, matches);
    *fields.size = count;
    // Enumerators of a managed list compare its version, so one already running notices that the
    // contents changed.
    ++*fields.version;
}
}

ManagedObjectPtr FindComponentsByQuery(const ComponentQuery& query)
{
    if (query.systemType == nullptr)
        ThrowManagedArgumentError("Type cannot be null.");
    ManagedClassPtr klass = GetManagedClassFromSystemType(query.systemType);
    const ComponentMatcher matcher(klass);
    ComponentSearch search(query, matcher);
    search.Run();
    const ComponentMatches& matches = search.Matches();
    // Single mode comes before the list and array handling, so resultList is left untouched and
    // typedArray is not read.
    if (query.single)
        return matches.empty() ? nullptr : GetOrCreateManagedWrapper(matches[0]);

    ManagedClassPtr elementClass = query.typedArray ? klass : ScriptingClassTable::Get().component;
    if (query.resultList != nullptr)
    {
        FillList(query.resultList, elementClass, matches);
        return nullptr;
    }
    ManagedArrayPtr array = NewManagedArray(elementClass, static_cast<int32_t>(matches.size()));
    StoreWrappers(array, matches);
    return array;
}

ManagedObjectPtr GetComponentFastPath(GameObject& gameObject, ManagedObjectPtr systemType)
{
    // A null type becomes -1 and so reaches the query, which raises the managed argument error.
    const int32_t classID = systemType != nullptr ? ClassIDOfManagedClass(GetManagedClassFromSystemType(systemType)) : -1;
    if (!IsRegisteredClassID(classID))
    {
        // The query stays non-recursive, so only this game object is tested.
        ComponentQuery query;
        query.gameObject = &gameObject;
        query.systemType = systemType;
        query.single = true;
        query.includeInactive = true;
        query.typedArray = true;
        return FindComponentsByQuery(query);
    }
    Component* component = gameObject.FindComponentDerivedFrom(classID);
    return component != nullptr ? GetOrCreateManagedWrapper(component) : nullptr;
}
