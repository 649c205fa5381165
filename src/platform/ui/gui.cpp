#include "platform/ui/gui.h"

#include "platform/core/engine.h"
#include "platform/core/engine_system.h"

#include <memory>

namespace patrol {

Color GUI::color = Color::white();

namespace {

// The current engine's record of the frame's draws: emptied as each frame
// begins, so it holds what the frame painted, and gone with its engine.
class GuiRecord final : public EngineSystem {
public:
    void PollInput() override { commands.clear(); }
    std::vector<GuiDrawCommand> commands;
};

GuiRecord* RecordOf(Engine& e, bool create)
{
    if (auto* r = e.GetSystem<GuiRecord>()) return r;
    return create ? &e.AddSystem(std::make_unique<GuiRecord>()) : nullptr;
}

} // namespace

void GUI::DrawTexture(Rect rect, const Texture& texture)
{
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr || e->guiPass() != 1) return; // the layout pass draws nothing
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() < static_cast<std::size_t>(texture.width) * texture.height * 4)
        return;
    RecordOf(*e, true)->commands.push_back({rect, texture, color});
}

const std::vector<GuiDrawCommand>& GUI::DrawnThisFrame()
{
    static const std::vector<GuiDrawCommand> none;
    Engine* e = Engine::CurrentOrNull();
    GuiRecord* r = e != nullptr ? RecordOf(*e, false) : nullptr;
    return r != nullptr ? r->commands : none;
}

} // namespace patrol
