#pragma once
// Whether a physics query reports trigger colliders. Rays, sweeps and
// overlap tests skip them unless asked.
namespace patrol {

enum class QueryTriggers { Ignore, Collide };

} // namespace patrol
