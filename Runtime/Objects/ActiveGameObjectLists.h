#pragma once

class GameObject;

// Membership of a game object in one of the active-object lists.
struct ActiveGameObjectNode
{
    ActiveGameObjectNode* previous = nullptr;
    ActiveGameObjectNode* next = nullptr;
    GameObject* owner = nullptr;

    bool IsLinked() const { return previous != nullptr; }
    void Unlink();
};

// An intrusive list of game objects in joining order, earliest first.
class ActiveGameObjectList
{
public:
    ActiveGameObjectList();
    ActiveGameObjectList(const ActiveGameObjectList&) = delete;
    ActiveGameObjectList& operator=(const ActiveGameObjectList&) = delete;
    ~ActiveGameObjectList();

    void PushBack(ActiveGameObjectNode& node);
    bool IsEmpty() const { return m_Root.next == &m_Root; }

    // Calls visit(GameObject&) from the first to the last; stops early when visit answers false.
    template<class Visit>
    void ForEach(Visit visit) const
    {
        for (const ActiveGameObjectNode* node = m_Root.next; node != &m_Root;)
        {
            const ActiveGameObjectNode* next = node->next;
            if (!visit(*node->owner))
                return;
            node = next;
        }
    }

private:
    ActiveGameObjectNode m_Root;
};

// Every game object active in its hierarchy is in exactly one list: tagged ones in the first,
// untagged ones in the second. Created and freed by GameObject's class callbacks; null otherwise.
struct ActiveGameObjectLists
{
    ActiveGameObjectList tagged;
    ActiveGameObjectList untagged;
};

ActiveGameObjectLists* GetActiveGameObjectLists();
void CreateActiveGameObjectLists();
void DestroyActiveGameObjectLists();
