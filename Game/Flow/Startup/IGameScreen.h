#pragma once
#include "Platform/Vaxo/VaxoVirtual.h"

struct VString;

namespace Game
{
// A screen the stage shows, one at a time, through its ScreenSwitcher. The switcher uses the
// name, Enter, Update, LateUpdate and Exit; set_Name and Start are the screens' own.
struct IGameScreen
{
    VString* get_NameSlot();
    void set_NameSlot(VString* name);
    void EnterSlot();
    void StartSlot();
    void UpdateSlot();
    void LateUpdateSlot();
    void ExitSlot();

    VAXO_DISPATCH(get_Name, get_NameSlot)
    VAXO_DISPATCH(set_Name, set_NameSlot)
    VAXO_DISPATCH(Enter, EnterSlot)
    VAXO_DISPATCH(Start, StartSlot)
    VAXO_DISPATCH(Update, UpdateSlot)
    VAXO_DISPATCH(LateUpdate, LateUpdateSlot)
    VAXO_DISPATCH(Exit, ExitSlot)
};
}
