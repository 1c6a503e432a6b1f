#pragma once

// The connect services' start-up work: publishes the VR device table for native plug-ins and
// arranges the once-per-installation hardware report.
void RegisterConnectModule();
