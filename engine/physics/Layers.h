#pragma once
// Layer masks for ray casts: bit n stands for GameObject layer n (0..31).
#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;

/// Every layer.
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

/// The mask holding one layer; layers outside 0..31 give an empty mask.
constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < 32 ? (LayerMask{1} << layer) : LayerMask{0}; }

/// Whether ray casts see trigger colliders.
enum class QueryTriggers { Collide, Ignore };

} // namespace engine
