/*
 * Holds one process-wide flag, false until set, telling whether GL calls are possible.
 */
#include "engine/render/GlContext.h"

namespace engine {
namespace {
bool g_available = false;
} // namespace

bool glContextAvailable() { return g_available; }
void setGlContextAvailable(bool available) { g_available = available; }

} // namespace engine
