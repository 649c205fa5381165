// What the mixer costs the window's frame: a sixtieth of a second of stereo
// at 44.1 kHz from a level's worth of sounds (engines, sirens, hooves, the
// music and the ambience looping, shots over them), synced and rendered,
// against the 16.7 ms a frame has.
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "register_game.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace patrol {
namespace {

ClipData Noise(float seconds, bool spatial)
{
    ClipData c;
    c.sampleRate = 22050;
    c.family = spatial ? "vehicle" : "music";
    c.spatial = spatial;
    c.minDistance = 3;
    c.maxDistance = 80;
    c.samples.resize(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = std::sin(static_cast<float>(i) * 0.05f) * 0.3f;
    return c;
}

void BM_MixerFrame(benchmark::State& state)
{
    RegisterGameTypes();
    auto engine = std::make_unique<Engine>();
    ClipLibrary clips("/nonexistent");
    clips.Add("loop3d", Noise(2, true));
    clips.Add("music", Noise(10, false));
    clips.Add("shot", Noise(0.5f, true));
    AudioMixer mixer(44100, std::move(clips));
    const int sources = static_cast<int>(state.range(0));
    std::vector<AudioSource*> shots;
    for (int i = 0; i < sources; ++i) {
        GameObject* g = GameObject::Create("Engine");
        g->transform()->SetPosition({static_cast<float>(i % 10) * 6 - 30, 0, static_cast<float>(i / 10) * 8});
        auto* s = g->AddComponent<AudioSource>();
        s->clip = i < 2 ? "music" : "loop3d";
        s->loop = true;
        s->SetPitch(0.8f + 0.01f * static_cast<float>(i));
        s->Play();
        if (i % 8 == 0) {
            auto* shot = GameObject::Create("Gun", g->transform())->AddComponent<AudioSource>();
            shot->clip = "shot";
            shots.push_back(shot);
        }
    }
    std::vector<float> block(2 * 735);
    double now = 0;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 15 == 0)
            for (AudioSource* s : shots) s->Play();
        now += 1.0 / 60;
        mixer.Sync(now, ListenerPose{});
        mixer.Render(block.data(), 735);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["voices"] = mixer.voiceCount();
}
BENCHMARK(BM_MixerFrame)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace patrol
