#pragma once
#include <cstdint>

// Capacity of every CallbackArray. Storage is fixed so that the arrays work before the memory
// system exists.
constexpr uint32_t kMaxCallback = 64;

// Logs the refusal of a registration into a full array.
void ReportCallbackArrayFull();

// A fixed-capacity list of listeners for one event. Listeners are called in registration order,
// either with the event's arguments only or with their user data first.
template<class... Args>
class CallbackArray
{
public:
    using Function = void (*)(Args...);
    using FunctionWithUserData = void (*)(void* userData, Args...);

    constexpr CallbackArray() = default;

    // Stores `function` when given (the user data is kept but not passed); otherwise stores
    // `functionWithUserData`, which receives the user data first.
    void Register(Function function, FunctionWithUserData functionWithUserData = nullptr, void* userData = nullptr)
    {
        if (m_Count == kMaxCallback)
        {
            ReportCallbackArrayFull();
            return;
        }
        Entry& entry = m_Entries[m_Count];
        entry.function = function;
        entry.functionWithUserData = function != nullptr ? nullptr : functionWithUserData;
        entry.userData = userData;
        entry.hasUserData = function == nullptr;
        ++m_Count;
    }

    void Register(FunctionWithUserData functionWithUserData, void* userData) { Register(nullptr, functionWithUserData, userData); }

    // Removes the first entry holding the function; later entries move down and keep their order.
    void Unregister(Function function) { RemoveAt(Find(function)); }
    void Unregister(FunctionWithUserData function) { RemoveAt(Find(function)); }

    bool IsRegistered(Function function) const { return Find(function) < m_Count; }
    bool IsRegistered(FunctionWithUserData function) const { return Find(function) < m_Count; }

    // The count is re-read on every step, so a listener that unregisters a later entry shortens
    // the walk.
    void Invoke(Args... args)
    {
        for (uint32_t i = 0; i < m_Count; ++i)
        {
            const Entry& entry = m_Entries[i];
            if (entry.hasUserData)
                entry.functionWithUserData(entry.userData, args...);
            else
                entry.function(args...);
        }
    }

    uint32_t GetCount() const { return m_Count; }

private:
    struct Entry
    {
        Function function = nullptr;
        FunctionWithUserData functionWithUserData = nullptr;
        void* userData = nullptr;
        bool hasUserData = false;
    };

    uint32_t Find(Function function) const
    {
        return FindIf([function](const Entry& entry) { return !entry.hasUserData && entry.function == function; });
    }

    uint32_t Find(FunctionWithUserData function) const
    {
        return FindIf([function](const Entry& entry) { return entry.hasUserData && entry.functionWithUserData == function; });
    }

    template<class Match>
    uint32_t FindIf(Match match) const
    {
        for (uint32_t i = 0; i < m_Count; ++i)
        {
            if (match(m_Entries[i]))
                return i;
        }
        return m_Count;
    }

    void RemoveAt(uint32_t index)
    {
        if (index >= m_Count)
            return;
        for (uint32_t i = index + 1; i < m_Count; ++i)
            m_Entries[i - 1] = m_Entries[i];
        --m_Count;
        m_Entries[m_Count] = Entry();
    }

    Entry m_Entries[kMaxCallback] = {};
    uint32_t m_Count = 0;
};
