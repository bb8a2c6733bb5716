#pragma once
// Marks the trigger volume in front of a traffic car that detects cars in its way.
#include "engine/core/Component.h"

class AITrigger : public engine::Component {};
