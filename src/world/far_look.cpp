#include "world/far_look.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/render/camera.h"

namespace patrol {

namespace {

constexpr float kComeBack = 0.9f;  // of `distance`, where the near look returns
constexpr float kLookAgain = 0.5f; // s between lookups of the camera drawing

} // namespace

void FarLook::Describe(TypeBuilder<FarLook>& t)
{
    t.Base<Behaviour>()
        .Field<&FarLook::near>("near")
        .Field<&FarLook::far>("far")
        .Field<&FarLook::distance>("distance")
        .State<&FarLook::isFar>("isFar");
}

void FarLook::LateUpdate()
{
    // A camera switched off (the rider mounting) is replaced at once.
    const bool gone = camera_ && !camera_->isActiveAndEnabled();
    if (gone || Time::unscaledTime() >= lookAgainAt_) {
        camera_ = Camera::Drawing();
        lookAgainAt_ = Time::unscaledTime() + kLookAgain;
    }
    if (!camera_) return;
    const float d = Vec3::Distance(camera_->transform()->position(), transform()->position());
    const bool wantFar = isFar ? d > distance * kComeBack : d > distance;
    if (wantFar == isFar && near->activeSelf() != isFar) return;
    isFar = wantFar;
    near->SetActive(!isFar);
    far->SetActive(isFar);
}

} // namespace patrol
