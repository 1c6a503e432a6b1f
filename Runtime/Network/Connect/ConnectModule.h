#pragma once

// The connect services' start-up work: publishes the VR device table for native plug-ins.
void RegisterConnectModule();
