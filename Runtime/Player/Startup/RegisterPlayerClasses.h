#pragma once

// Queues the player's managers and the classes of the loading machinery.
void RegisterPlayerClasses();
