#pragma once

// Queues the text classes (fonts) for registration.
void RegisterTextClasses();
