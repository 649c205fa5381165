#include "world/wheel_roll.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

#include <cmath>
#include <string>

namespace patrol {

namespace {

constexpr float kJump = 60.0f; // units per second past which a move is a jump cut, not driving

// The wheels below `t`, leaving out those of another vehicle carried along
// (one with its own WheelRoll) that turns its own.
void FindWheels(const Transform& t, std::vector<Ref<GameObject>>& out)
{
    for (Transform* child : t.children()) {
        GameObject* g = child->gameObject();
        if (g->GetComponent<WheelRoll>() != nullptr) continue;
        if (g->name.starts_with("Wheel")) out.emplace_back(g);
        FindWheels(*child, out);
    }
}

} // namespace

void WheelRoll::Describe(TypeBuilder<WheelRoll>& t)
{
    t.Base<Behaviour>()
        .Field<&WheelRoll::wheels>("wheels")
        .Field<&WheelRoll::radius>("radius")
        .State<&WheelRoll::angle>("angle");
}

void WheelRoll::Start()
{
    if (!std::isfinite(radius) || radius <= 0) {
        Log::Write(gameObject()->path() + ": a wheel radius of " + std::to_string(radius) +
                   " m cannot roll; it uses 0.33 m");
        radius = 0.33f;
    }
    if (wheels.empty()) FindWheels(*transform(), wheels);
    rest_.clear();
    for (const Ref<GameObject>& w : wheels) rest_.push_back(w->transform()->localRotation());
}

void WheelRoll::OnEnable()
{
    // Switched on again somewhere else: the way there was not driven.
    placed_ = false;
}

void WheelRoll::LateUpdate()
{
    const Vec3 now = transform()->position();
    const float dt = Time::deltaTime();
    const bool moved = placed_ && dt > 0;
    const Vec3 step = now - last_;
    last_ = now;
    placed_ = true;
    if (!moved || step.magnitude() > kJump * dt) return;
    const float distance = Vec3::Dot(step, transform()->forward());
    if (distance == 0) return;
    angle = Mathf::Repeat(angle + distance / radius * Mathf::Rad2Deg, 360.0f);
    const Quaternion turn = Quaternion::AngleAxis(angle, Vec3::right());
    for (std::size_t i = 0; i < wheels.size() && i < rest_.size(); ++i)
        wheels[i]->transform()->SetLocalRotation(turn * rest_[i]);
}

} // namespace patrol
