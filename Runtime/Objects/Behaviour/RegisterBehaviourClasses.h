#pragma once

// Queues the behaviour base class, whose class set-up creates the behaviour managers.
void RegisterBehaviourClasses();
