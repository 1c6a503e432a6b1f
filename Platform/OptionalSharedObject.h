#pragma once

// A shared library the platform layer opens on first use instead of linking, so that programs that
// never need it do not map it (and the libraries only it brings) at start. It stays open for the
// rest of the process: its threads and callbacks may run until exit. Failures are logged as
// "<soname> could not be loaded: <reason>; <consequence>" and
// "<soname> lacks the function <name>; <consequence>", the consequence saying what stops working.
class OptionalSharedObject
{
public:
    OptionalSharedObject(const char* soname, const char* consequence);

    bool IsOpen() const { return m_Handle != nullptr; }

    // Sets `function` to the library's symbol `name`; false (and logged) when it lacks it.
    template<typename Function>
    bool Find(const char* name, Function& function) const
    {
        function = reinterpret_cast<Function>(FindSymbol(name));
        return function != nullptr;
    }

private:
    void* FindSymbol(const char* name) const;
    void LogUnavailable(const char* reason, const char* detail) const;

    const char* m_Soname;
    const char* m_Consequence;
    void* m_Handle;
};

// A table of a library's functions (a struct of function pointers), loaded the first time it is
// asked for: `fill(object, table)` finds every function and answers whether all were there. Null
// when the library or one of its functions is missing (logged once). The library stays open.
template<typename Table, typename Fill>
const Table* LoadFunctionTableOnce(const char* soname, const char* consequence, Fill fill)
{
    struct Loaded
    {
        Table table;
        bool complete = false;
    };
    static const Loaded loaded = [&] {
        Loaded result;
        const OptionalSharedObject object(soname, consequence);
        result.complete = object.IsOpen() && fill(object, result.table);
        return result;
    }();
    return loaded.complete ? &loaded.table : nullptr;
}

// A table's member for one function of a list, typed as the library's header declares it:
// `struct Table { LIST(QUORL_FUNCTION_POINTER) };`.
#define QUORL_FUNCTION_POINTER(function) decltype(&::function) function = nullptr;

// LoadFunctionTableOnce for a table whose members are exactly the functions LIST names (through
// QUORL_FUNCTION_POINTER), each found under its own name.
#define QUORL_LOAD_LISTED_FUNCTIONS(Table, LIST, soname, consequence)                               \
    LoadFunctionTableOnce<Table>(soname, consequence, [](const OptionalSharedObject& object, Table& table) { \
        return true LIST(QUORL_FIND_LISTED_FUNCTION);                                              \
    })
#define QUORL_FIND_LISTED_FUNCTION(function) &&object.Find(#function, table.function)
