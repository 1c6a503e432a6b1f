#pragma once

// Queues the animation asset classes (Motion, AnimationClip) for registration; the Animator
// queues its own (RegisterAnimatorClasses).
void RegisterAnimationClasses();
// Queues the legacy Animation component, whose class set-up installs the legacy animation's
// manager and hooks. Apart from the assets, so that users of clips alone do not link the
// component and the renderers it culls by.
void RegisterLegacyAnimationClasses();
