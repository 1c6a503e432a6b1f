#pragma once

// Declares the message bus and the actor state machine in the game's script image.
namespace Game
{
void RegisterBusClasses(const char* image);
}
