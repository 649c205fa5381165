#pragma once
// The camera while riding: it sits behind the horse and swings round after
// the horse's heading with a short lag, so riding any way the rider sees
// where he goes. The look axes turn it away from behind (to look about, aim
// a grenade) within the camera controller's pitch limits; once the look
// input has been still for returnDelay, it eases back behind the horse.
//
// It drives the yaw and pitch of the camera controller on its object, which
// keeps placing the camera round the horse (distance, pivot, walls).
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class CameraController;
class Transform;

class RidingCamera final : public Behaviour {
public:
    Ref<CameraController> cameraController; // the controller on this object when not set
    Ref<Transform> horse;     // whose heading it follows; the controller's character when not set
    float followSpeed = 5.0f; // 1/s: share of the heading gap closed per second
    float sensitivity = 3.0f; // degrees per unit of look axis
    bool invertY = false;
    float returnDelay = 1.0f;   // s of still look input before it swings back behind
    float returnSpeed = 180.0f; // degrees per second back towards behind
    float restPitch = 12.0f;    // degrees: the pitch behind the horse (positive looks down)

    // Run-time state: how far the look has turned it from behind the horse.
    float lookYaw = 0.0f;   // degrees, positive to the right
    float lookPitch = 0.0f; // degrees from restPitch, positive down

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void Describe(TypeBuilder<RidingCamera>& t);

private:
    float heading = 0.0f;  // degrees: the horse's heading as the camera follows it
    float stillFor = 0.0f; // s since the look input last moved

    Transform* Horse() const;
    static float HeadingOf(const Transform& t);
    void Apply();
};

} // namespace patrol
