#pragma once

struct VString;

namespace Game
{
// A screen the stage shows, one at a time, through its ScreenSwitcher. The switcher uses the
// name, Enter, Update, LateUpdate and Exit; set_Name and Start are the screens' own.
struct IGameScreen
{
    VString* get_Name();
    void set_Name(VString* name);
    void Enter();
    void Start();
    void Update();
    void LateUpdate();
    void Exit();
};
}
