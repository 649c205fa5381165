#pragma once
// A police car's four-lamp siren: one step every 0.1 s, a cycle of 0.4 s,
// for as long as the object lives.
//
//   step     lamp 0  1    2    3
//   first    on      off  off  off
//   second   on      on   off  off
//   third    off     off  on   off
//   fourth   off     off  on   on
#include "platform/core/behaviour.h"
#include "world/lamp_row.h"

namespace patrol {

class SirenScript final : public Behaviour {
public:
    LampRow siren; // exactly four lamps

    void Start() override;

    void first();
    void second();
    void third();
    void fourth();

    static void Describe(TypeBuilder<SirenScript>& t);

private:
    void Light(bool l0, bool l1, bool l2, bool l3);
};

} // namespace patrol
