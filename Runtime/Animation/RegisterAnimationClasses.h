#pragma once

// Queues the animation asset classes (Motion, AnimationClip) for registration.
void RegisterAnimationClasses();
