#pragma once
// The click sound most button operations start with: through the sound
// keeper on "ForSound", which clicks only while sound effects are on.
// Without "ForSound" it does nothing.
namespace engine {
class Engine;
}

void BTPlay(engine::Engine& engine);
