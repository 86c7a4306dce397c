// libFuzzer target for the scene reader: any bytes as a scene file must either load or end in
// one LoadError; any other exception, a crash, a hang or a huge allocation is a finding.
// Built with clang and -DGATECRAWL_FUZZ=ON (see fuzz/README.md).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/core/engine.hpp"

namespace {

namespace fs = std::filesystem;

struct Harness {
  fs::path root = fs::temp_directory_path() / ("gatecrawl_fuzz_scene_" + std::to_string(::getpid()));
  std::unique_ptr<gc::World> world;
  Harness() {
    fs::create_directories(root / "scenes");
    // A template so that placing one and referring to one are reachable.
    fs::create_directories(root / "templates");
    std::ofstream(root / "templates" / "t.json") << R"({"object": {"name": "T", "components": [{"type": "FanMesh"}]}})";
    world = std::make_unique<gc::World>();
  }
  ~Harness() { fs::remove_all(root); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  {
    std::ofstream out(harness.root / "scenes" / "f.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  harness.world->assets().set_roots({harness.root});  // forgets what the last input left
  try {
    harness.world->assets().scene("f");
  } catch (const gc::LoadError&) {
  }
  return 0;
}
