#include "../Fixtures/FrameTestEnvironment.h"
