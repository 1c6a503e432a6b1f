#pragma once

// Queues the classes of cameras, lighting and their settings managers: the managers the start-up
// loads, and the components scenes hold.
void RegisterCameraClasses();
void RegisterCameraComponentClasses();
