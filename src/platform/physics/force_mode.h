#pragma once
// How Rigidbody::AddForce and AddTorque use their vector. Force (N, N·m) and
// Acceleration (m/s², rad/s²) act over the next physics step; Impulse (N·s)
// and VelocityChange (m/s, rad/s) change the velocity at once. Acceleration
// and VelocityChange ignore the body's mass.
namespace patrol {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

} // namespace patrol
