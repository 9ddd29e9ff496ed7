// Particle bursts of the demo.
#pragma once

namespace farm {
class Engine;
class Node;
namespace demo {

// A short burst of sparkles over `at`, which removes itself when its particles are gone.
void sparkles(Engine& engine, Node& at);

} // namespace demo
} // namespace farm
