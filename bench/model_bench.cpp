// What models cost: reading the horse's file headless (nodes, skins, clips
// and bounds only) and as the window reads it (vertex data and texture
// pixels too), and one animation step of its state table at a canter (two
// clips' channels sampled over a cross-fade and written to the 20 bones).
#include "bench_game.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/clip_state_machine.h"
#include "platform/core/game_object.h"
#include "platform/model/glb_reader.h"
#include "platform/model/model.h"
#include "platform/model/model_instance.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>
#include <string>

namespace patrol {
namespace {

std::string HorseBytes()
{
    std::ifstream in(std::string(PATROL_SOURCE_DIR) + "/content/models/horse.glb", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_ReadHorse(benchmark::State& state)
{
    const std::string bytes = HorseBytes();
    GlbReadOptions options;
    options.keepVertexData = state.range(0) != 0;
    for (auto _ : state) {
        Model m;
        std::string error;
        if (!ReadGlb(bytes, options, m, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(m.nodes.data());
    }
    state.SetLabel(options.keepVertexData ? "with vertex data" : "headless");
}
BENCHMARK(BM_ReadHorse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HorseCanterStep(benchmark::State& state)
{
    BenchGame game;
    game.LoadLevel(1);
    GameObject* look = GameObject::Find("Horse/Look");
    auto* model = look != nullptr ? look->GetComponent<ModelInstance>() : nullptr;
    std::string error;
    const AnimatorController* table = AnimatorController::Find("Horse", error);
    if (model == nullptr || table == nullptr) {
        state.SkipWithError(model == nullptr ? "no horse model in level 1" : error.c_str());
        return;
    }
    ClipStateMachine clips(*table, *model);
    bool canter = false;
    int frame = 0;
    const auto parameter = [&](const std::string& p) { return p == "isCanter" ? canter : false; };
    const auto event = [](const std::string&) {};
    for (auto _ : state) {
        // A change of gait every two seconds keeps a cross-fade in the mix.
        if (++frame % 120 == 0) canter = !canter;
        clips.Step(1.0f / 60, parameter, event);
    }
}
BENCHMARK(BM_HorseCanterStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace patrol
