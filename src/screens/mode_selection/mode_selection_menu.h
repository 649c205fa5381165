#pragma once
// The mode screen that the level selection opens. The game has one mode, the
// story: eight missions played on the level selection's grid. This screen
// says so and leads back there, from its story-mode card and its back button
// alike.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class AudioSource;

class ModeSelectionMenu final : public Behaviour {
public:
    Ref<AudioSource> btnSound;

    // Lifts the audio pause and brings the music back, as every menu does.
    void Start() override;
    // The level selection sets the time scale itself; nothing to reset here.
    void toLevelSelection();

    static void Describe(TypeBuilder<ModeSelectionMenu>& t);
};

} // namespace patrol
