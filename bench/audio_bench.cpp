// Audio costs: loading every sound and music file (start-up), rendering a sound effect and a
// second of music, and mixing a frame's worth of many voices.
//
//   bench_audio_bench                      the benchmarks
//   bench_audio_bench --wav-dir=DIR        every clip of the game written to DIR/NAME.wav
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/audio/wav.hpp"
#include "platform/core/world.hpp"

namespace {

// The world and library are built inside the timed loop, so every iteration pays for their set-up
// too and starts with a new library. Summing the frame counts gives DoNotOptimize one value that
// depends on every clip.
void BM_LoadEveryClip(benchmark::State& state) {
  for (auto _ : state) {
    gc::World world;
    gc::ClipLibrary library(world.assets());
    size_t frames = 0;
    for (const auto& name : library.names_on_disk()) frames += library.get(name)->frames();
    benchmark::DoNotOptimize(frames);
  }
}
BENCHMARK(BM_LoadEveryClip)->Unit(benchmark::kMillisecond);

void BM_RenderShot(benchmark::State& state) {
  gc::World world;
  gc::ClipLibrary library(world.assets());
  for (auto _ : state) {
    // A new library each iteration, so no clip fetched by an earlier iteration's library can be
    // handed back.
    gc::ClipLibrary fresh(world.assets());
    benchmark::DoNotOptimize(fresh.get("shotgun_sound")->samples().data());
  }
}
BENCHMARK(BM_RenderShot)->Unit(benchmark::kMicrosecond);

// The cost of one second of a music loop, rendered as it plays.
void BM_RenderMusicSecond(benchmark::State& state) {
  gc::World world;
  for (auto _ : state) {
    gc::ClipLibrary fresh(world.assets());
    auto clip = fresh.get("music/ambush");
    benchmark::DoNotOptimize(clip->samples_until(gc::audio_sample_rate));
  }
}
BENCHMARK(BM_RenderMusicSecond)->Unit(benchmark::kMillisecond);

// One frame (1/60 s) of mixing with N voices playing already-rendered clips.
void BM_MixFrame(benchmark::State& state) {
  gc::AudioMixer mixer;
  std::vector<std::shared_ptr<gc::Voice>> voices;
  std::vector<float> tone(gc::audio_sample_rate);
  // A quiet tone: 32 voices added at unit gain stay within 0.32.
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.01f * std::sin(0.05f * static_cast<float>(i));
  auto clip = std::make_shared<gc::AudioClip>("tone", gc::audio_sample_rate, tone);
  for (int i = 0; i < state.range(0); ++i) {
    auto v = std::make_shared<gc::Voice>();
    v->clip = clip;
    // The tone is one second long; without looping the voices would run out and later iterations
    // would mix silence.
    v->loop = true;
    // Pitches run from 0.5 to 1.4 and repeat every ten voices: voice 13 gets 0.5 + 0.1 * 3 = 0.8.
    v->pitch = 0.5f + 0.1f * static_cast<float>(i % 10);
    mixer.start(v);
    voices.push_back(v);
  }
  // 44100 / 60 = 735, so the size holds for a 44.1 kHz rate.
  std::vector<float> out(735);
  for (auto _ : state) {
    mixer.mix(out.data(), out.size());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixFrame)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// Returns the process exit code. The first failed write ends the export with 1, leaving the files
// already written.
int export_wavs(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  gc::World world;
  gc::ClipLibrary library(world.assets());
  for (const auto& name : library.names_on_disk()) {
    auto clip = library.get(name);
    const auto& samples = clip->samples();
    float peak = 0;
    double energy = 0;
    for (float s : samples) {
      peak = std::max(peak, std::fabs(s));
      // Summed in double, so small squares are not lost in a long clip's total. Samples 0.5 and
      // -0.5 give energy 0.5 and rms 0.5.
      energy += static_cast<double>(s) * s;
    }
    std::string file = name;
    // Names can hold a folder: "music/ambush" becomes music_ambush.wav, as no subfolders are
    // created under dir.
    std::replace(file.begin(), file.end(), '/', '_');
    if (!gc::write_wav(dir / (file + ".wav"), samples, clip->sample_rate())) {
      std::fprintf(stderr, "cannot write %s\n", (dir / (file + ".wav")).c_str());
      return 1;
    }
    std::printf("%-24s %6.2f s  peak %.3f  rms %.4f\n", name.c_str(), clip->length(), peak,
                samples.empty() ? 0.0 : std::sqrt(energy / static_cast<double>(samples.size())));
  }
  return 0;
}

}  // namespace

// The export flag is looked for before the benchmark library parses the arguments, and the first
// match exports without running any benchmark. The prefix is 10 characters long, so argv[i] + 10
// is the directory.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--wav-dir=", 10) == 0) return export_wavs(argv[i] + 10);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
