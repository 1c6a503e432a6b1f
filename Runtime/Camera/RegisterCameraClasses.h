#pragma once

// Queues the classes of cameras, lighting and their settings managers.
void RegisterCameraClasses();
