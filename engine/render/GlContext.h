#pragma once
// Whether an OpenGL ES context is current on the main thread. Headless runs
// and tests without a window have none; anything that draws checks first.
namespace engine {

bool glContextAvailable();
/// Set by the window when it makes (or loses) its context.
void setGlContextAvailable(bool available);

} // namespace engine
