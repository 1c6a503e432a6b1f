#pragma once

// Queues the scene-graph classes: named objects, the tag manager, game objects and components.
void RegisterSceneClasses();
