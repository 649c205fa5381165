#include "world/vehicle_variant.h"

#include "platform/anim/renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

void VehicleVariant::Describe(TypeBuilder<VehicleVariant>& t)
{
    t.Base<Behaviour>()
        .Field<&VehicleVariant::looks>("looks")
        .Field<&VehicleVariant::paints>("paints")
        .State<&VehicleVariant::look>("look")
        .State<&VehicleVariant::paint>("paint")
        .State<&VehicleVariant::built>("built");
}

void VehicleVariant::Awake()
{
    if (looks.empty()) return;
    const auto place = static_cast<std::size_t>(transform()->GetSiblingIndex());
    const std::size_t kinds = looks.size();
    look = static_cast<int>(place % kinds);
    GameObject* body = Instantiate(looks[static_cast<std::size_t>(look)], transform());
    body->name = "Look";
    built = body;
    if (paints.empty()) return;
    // Stepping the paint on by one more each time the looks come round
    // gives a different pair to every one of paints × looks neighbours.
    paint = paints[(place + place / kinds) % paints.size()];
    Paint(*body->transform());
}

void VehicleVariant::Paint(const Transform& t) const
{
    for (Transform* child : t.children()) {
        if (child->gameObject()->name == "Body")
            if (auto* r = child->gameObject()->GetComponent<Renderer>()) r->SetMaterial(paint);
        Paint(*child);
    }
}

} // namespace patrol
