#pragma once

// Queues the Animator's asset classes (Avatar, RuntimeAnimatorController, AnimatorController) for
// registration, after the animation asset classes they build on (RegisterAnimationClasses).
void RegisterAnimatorClasses();
