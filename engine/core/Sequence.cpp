// Sequences are header-only; the scheduler lives in Engine.cpp.
#include "engine/core/Sequence.h"
