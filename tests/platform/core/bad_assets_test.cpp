// Broken asset files of every kind, each read through its loader: the load stops with one
// LoadError line "FILE: WHERE: WHAT" naming the file as the game refers to it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/anim/anim_library.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"
#include "platform/render/sprite_library.hpp"

namespace gc {
namespace {

namespace fs = std::filesystem;

// Chooses which loader BadAssetsTest::load calls. Songs go through sound as well, under names such
// as "music/m".
enum class Load { scene, material, sound, project, sprites, anim };

// One row of the table. A case may need several files, as when a sound scene points at a broken
// material. For project and sprites the asset name is not used, since those loaders take no name.
struct BadFile {
  const char* name;
  std::map<std::string, std::string> files;  // path under the root -> text
  Load load;
  const char* asset;    // what is loaded (scene, material, sound or anim name)
  std::string message;  // the whole line; a trailing '*' matches any rest
};

// Opening and closing parts grow together, so the brackets balance at any depth and the innermost
// children array is empty. The text is therefore well-formed JSON, and a failure comes from the
// depth and not from the syntax.
std::string nested_children(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += R"({"name": "n", "children": [)";
    close += "]}";
  }
  return R"({"objects": [)" + open + close + "]}";
}

// Templates t0 .. t(n-1), each placing the next.
std::map<std::string, std::string> template_chain(int n) {
  // The last template has no children, so every template named in the chain exists and none leads
  // back to an earlier one. Only the length of the chain can stop the load: 40 templates against a
  // limit of 16.
  std::map<std::string, std::string> files;
  files["scenes/a.json"] = R"({"objects": [{"template": "t0"}]})";
  for (int i = 0; i < n; ++i)
    files["templates/t" + std::to_string(i) + ".json"] =
        i + 1 < n ? R"({"object": {"name": "T", "children": [{"template": "t)" + std::to_string(i + 1) + R"("}]}})"
                  : R"({"object": {"name": "T"}})";
  return files;
}

// Wraps the JSON text of one component in a scene with a single object. That object is named A,
// which is why the messages of these cases go on with "A: " after the file name.
std::string scene_with(const std::string& component) {
  return R"({"objects": [{"name": "A", "components": [)" + component + "]}]}";
}

// The list is built on the first call and kept for the rest of the process, so references to its
// rows stay valid. A new case needs only a new row; its position gives the name of its temporary
// folder.
const std::vector<BadFile>& cases() {
  static const std::vector<BadFile> list = {
      // malformed or empty
      {"malformed",
       {{"scenes/a.json", R"({"objects": [)"}},
       Load::scene,
       "a",
       "scenes/a.json: line 1, column 14: syntax error*"},
      {"empty", {{"scenes/a.json", "  \n"}}, Load::scene, "a", "scenes/a.json: (file): the file is empty"},
      {"top not an object",
       {{"scenes/a.json", "[1]"}},
       Load::scene,
       "a",
       "scenes/a.json: (file): expected an object at the top, got an array"},
      // wrong types anywhere
      {"child name is a number",
       {{"scenes/a.json", R"({"objects": [{"name": "A", "children": [{"name": 5}]}]})"}},
       Load::scene,
       "a",
       "scenes/a.json: A/children[0]: name: expected a string, got an integer"},
      {"child not an object",
       {{"scenes/a.json", R"({"objects": [{"name": "A", "children": [7]}]})"}},
       Load::scene,
       "a",
       "scenes/a.json: A/children[0]: expected an object, got an integer"},
      {"id not a string",
       {{"scenes/a.json", R"({"objects": [{"id": 3}]})"}},
       Load::scene,
       "a",
       "scenes/a.json: objects[0]: id: expected a string, got an integer"},
      {"field of the wrong type",
       {{"scenes/a.json", scene_with(R"({"type": "FanMesh", "rays": "many"})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: FanMesh.rays: expected an integer, got a string"},
      // missing required fields
      {"scene without objects",
       {{"scenes/a.json", "{}"}},
       Load::scene,
       "a",
       "scenes/a.json: (file): missing \"objects\""},
      {"component without a type",
       {{"scenes/a.json", scene_with(R"({"rays": 3})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: component without a \"type\""},
      {"sound without layers",
       {{"sounds/s.json", R"({"volume": 1})"}},
       Load::sound,
       "s",
       "sounds/s.json: layers: missing (a sound needs at least one layer)"},
      // unknown keys, in every format
      {"typo in an object",
       {{"scenes/a.json", R"({"objects": [{"name": "A", "positon": [1, 2]}]})"}},
       Load::scene,
       "a",
       "scenes/a.json: A: unknown key \"positon\""},
      {"typo at a scene's top",
       {{"scenes/a.json", R"({"objects": [], "object": {}})"}},
       Load::scene,
       "a",
       "scenes/a.json: (file): unknown key \"object\" (a scene holds only \"objects\")"},
      {"typo in a component",
       {{"scenes/a.json", scene_with(R"({"type": "FanMesh", "rayz": 3})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: FanMesh: unknown field \"rayz\""},
      {"typo in a material",
       {{"materials/m.json", R"({"colour": "#ffffff"})"}},
       Load::material,
       "m",
       "materials/m.json: (file): unknown key \"colour\""},
      {"typo in the project file",
       {{"project.json", R"({"layer": ["Default"]})"}},
       Load::project,
       "",
       "project.json: (file): unknown key \"layer\""},
      {"typo in a song",
       {{"music/m.json", R"({"tempo": 120, "instrumnets": {}})"}},
       Load::sound,
       "music/m",
       "music/m.json: (file): unknown key \"instrumnets\""},
      {"typo in an animation",
       {{"anims/c.json", R"({"states": {"A": {"loops": true}}})"}},
       Load::anim,
       "c",
       "anims/c.json: states.A: unknown key \"loops\""},
      // out-of-range enumeration values
      {"enum number",
       {{"scenes/a.json", scene_with(R"({"type": "Rigidbody", "body_type": 7})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: Rigidbody.body_type: 7 is not a value of this enumeration"},
      {"enum name",
       {{"scenes/a.json", scene_with(R"({"type": "Text", "alignment": "middle"})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: Text.alignment: unknown value \"middle\""},
      // numbers too large for their type
      {"1e400",
       {{"scenes/a.json", R"({"objects": [{"name": "A", "position": [1e400, 0]}]})"}},
       Load::scene,
       "a",
       "scenes/a.json: (file): number overflow parsing '1e400'"},
      {"float overflow",
       {{"scenes/a.json", scene_with(R"({"type": "FanMesh", "distance": 1e300})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: FanMesh.distance: number too large"},
      {"chapter past int",
       {{"scenes/a.json", scene_with(R"({"type": "SceneChanger", "num": 3000000000})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: SceneChanger.num: number too large for an integer field"},
      {"huge integer",
       {{"scenes/a.json", scene_with(R"({"type": "FanMesh", "rays": 1e30})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: FanMesh.rays: number too large for an integer field"},
      {"room width whose products overflow",
       {{"scenes/a.json", scene_with(R"({"type": "Room", "Width": 400000000})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: Room.Width: value 400000000 is outside 1 to 1000"},
      {"layer past the masks",
       {{"scenes/a.json", R"({"objects": [{"name": "A", "layer": 40}]})"}},
       Load::scene,
       "a",
       "scenes/a.json: A: layer: 40 is outside 0 to 31"},
      // counts and sizes past their bounds
      {"rays",
       {{"scenes/a.json", scene_with(R"({"type": "FanMesh", "rays": 5000000})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: FanMesh.rays: value 5000000 is outside 1 to 1024"},
      {"particles",
       {{"scenes/a.json", scene_with(R"({"type": "ParticleEmitter", "max_particles": 100000000})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: ParticleEmitter.max_particles: value 100000000 is outside 0 to 10000"},
      {"rectangle",
       {{"scenes/a.json", scene_with(R"({"type": "UiRect", "size": [100, 1e9]})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: UiRect.size: y 1000000000 is outside -16384 to 16384"},
      {"scale",
       {{"scenes/a.json", R"({"objects": [{"name": "A", "scale": [1e7, 1]}]})"}},
       Load::scene,
       "a",
       "scenes/a.json: A: scale[0]: 1e+07 is outside -1000 to 1000"},
      {"song length",
       {{"music/m.json", R"({"instruments": {"b": {"layers": [{}]}}, "sections": {"s": {"b": "C4 )" +
                             [] {
                               // One C4 and 63 dashes make a section of 64 steps. The song sets no
                               // tempo, so its length rests on the defaults. The expected
                               // order[22] is the 23rd pass, which means that 22 passes fit in 180
                               // seconds and 23 do not: a pass lasts between about 7.8 and 8.2
                               // seconds. A change to the default tempo or steps can move that
                               // index.
                               std::string steps;
                               for (int i = 0; i < 63; ++i) steps += "- ";
                               return steps;
                             }() +
                             R"("}},
                                            "order": [)" +
                             [] {
                               std::string o;
                               // The comma goes before each entry but the first, so the array
                               // stays valid JSON. A thousand passes are far more than the limit
                               // allows, and the expected message names the entry where the limit
                               // is crossed, not the end of the list.
                               for (int i = 0; i < 1000; ++i) o += std::string(i ? "," : "") + "\"s\"";
                               return o;
                             }() +
                             "]}"}},
       Load::sound,
       "music/m",
       "music/m.json: order[22]: the song would last longer than 180 seconds"},
      {"sound length",
       {{"sounds/s.json", R"({"layers": [{"delay": 25}]})"}},
       Load::sound,
       "s",
       "sounds/s.json: (file): the sound lasts longer than 10 seconds"},
      {"huge sprite",
       {{"sprites/big.sprite", "sprite big\nframe\n" + std::string(600, '.') + "\n"}},
       Load::sprites,
       "",
       "sprites/big.sprite:3: frame larger than 512x512"},
      // nesting deeper than the bound
      {"children thousands deep",
       {{"scenes/a.json", nested_children(5000)}},
       Load::scene,
       "a",
       "scenes/a.json: (file): nested deeper than 64 levels"},
      {"template chain", template_chain(40), Load::scene, "a",
       "scenes/a.json: t0: template: templates/t0.json: T/t1: template: *more than 16 deep"},
      // references to missing assets
      {"missing template",
       {{"scenes/a.json", R"({"objects": [{"template": "nowhere"}]})"}},
       Load::scene,
       "a",
       "scenes/a.json: nowhere: template: no template named \"nowhere\" in templates/"},
      {"missing level",
       {{"scenes/a.json", scene_with(R"({"type": "SceneChanger", "scene_name": "Levle"})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: SceneChanger.scene_name: no scene named \"Levle\" in scenes/"},
      {"missing sprite",
       {{"scenes/a.json", scene_with(R"({"type": "SpriteRenderer", "sprite": "no/such"})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: SpriteRenderer.sprite: no sprite \"no/such\""},
      {"missing sound",
       {{"scenes/a.json", scene_with(R"({"type": "AudioSource", "clip": "no_such_sound"})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: AudioSource.clip: no sound \"no_such_sound\""},
      {"missing material",
       {{"scenes/a.json", scene_with(R"({"type": "SpriteRenderer", "material": "Glass"})")}},
       Load::scene,
       "a",
       "scenes/a.json: A: SpriteRenderer.material: no material \"Glass\" in materials/"},
      {"broken material behind a scene",
       {{"scenes/a.json", scene_with(R"({"type": "SpriteRenderer", "material": "m"})")},
        {"materials/m.json", R"({"color": 5})"}},
       Load::scene,
       "a",
       "scenes/a.json: A: SpriteRenderer.material: materials/m.json: color: expected a colour, got an integer"},
      // paths out of the assets folder
      {"dot-dot",
       {{"scenes/a.json", R"({"objects": [{"template": "../../etc/passwd"}]})"}},
       Load::scene,
       "a",
       "scenes/a.json: ../../etc/passwd: template: templates/../../etc/passwd: not a valid template name"},
  };
  return list;
}

// Compares a message with an expected line in which '*' stands for any text, even none. Without a
// star the two must be equal, so most rows pin down the entire line, including the file name and
// the place in it.
bool matches(const std::string& got, const std::string& expected) {
  if (!expected.empty() && expected.back() == '*') {
    // With a star at the end, the rest of the pattern is a required beginning: "a: b*" accepts "a:
    // b" and "a: bc". If there is another star before it, the text up to that star must begin the
    // message and the text after it may stand anywhere.
    std::string head = expected.substr(0, expected.size() - 1);
    size_t star = head.find('*');
    if (star == std::string::npos) return got.rfind(head, 0) == 0;
    return got.rfind(head.substr(0, star), 0) == 0 && got.find(head.substr(star + 1)) != std::string::npos;
  }
  size_t star = expected.find('*');
  // A star in the middle asks for a beginning and an ending. The size test keeps the two from
  // overlapping, and it must come before compare: for a message shorter than the ending the
  // subtraction would wrap round and compare would throw. For "ab*cd" the message needs at least 4
  // characters, and for "abcd" the ending is compared from position 2.
  if (star != std::string::npos)
    return got.rfind(expected.substr(0, star), 0) == 0 && got.size() >= expected.size() - 1 &&
           got.compare(got.size() - (expected.size() - star - 1), std::string::npos, expected.substr(star + 1)) == 0;
  return got == expected;
}

// Gives each test its own asset folders on disk and removes them when the test ends, also after a
// failed expectation. googletest makes a new fixture object for each test, so made_ holds only the
// folders of the running one.
class BadAssetsTest : public ::testing::Test {
 protected:
  fs::path fresh_root(const std::string& label) {
    // The process id keeps test processes that run at the same time apart, and the label keeps the
    // folders of one process apart. Labels must differ within a test: asking for the same one
    // again empties the folder handed out before.
    fs::path root =
        fs::path(::testing::TempDir()) / ("gatecrawl_bad_assets_" + std::to_string(::getpid()) + "_" + label);
    // A run that was killed may have left a folder of this name behind, and its files would mix
    // with those of the case.
    fs::remove_all(root);
    fs::create_directories(root);
    made_.push_back(root);
    return root;
  }
  ~BadAssetsTest() override {
    // remove_all deletes a symbolic link itself and does not follow it, so the links made in the
    // link test do not lead the removal into another folder.
    for (const auto& root : made_) fs::remove_all(root);
  }

  // Loads the case's asset; the message of the LoadError, or "" when it loaded.
  static std::string load(World& world, const BadFile& c) {
    // Only a LoadError becomes a message. An exception of another type passes through to
    // googletest and fails the test, so a loader that lets a parser's or the filesystem's own
    // exception out is noticed here.
    try {
      switch (c.load) {
        case Load::scene:
          world.assets().scene(c.asset);
          break;
        case Load::material:
          world.service<MaterialLibrary>().set_world(&world);
          world.service<MaterialLibrary>().find(c.asset);
          break;
        case Load::sound:
          // The library is a temporary that lives just for this call, so no clip from an earlier
          // call can answer for a broken file.
          ClipLibrary(world.assets()).get(c.asset);
          break;
        case Load::project:
          world.assets().ensure_project();
          break;
        case Load::sprites:
          // Sprite files are not asked for by name: everything under the roots is loaded at once,
          // and the one bad file has to stop it.
          world.service<SpriteLibrary>().load(world.assets().roots());
          break;
        case Load::anim:
          world.service<AnimLibrary>().find(world, c.asset);
          break;
      }
    } catch (const LoadError& e) {
      return e.what();
    }
    // No row expects an empty message, so a broken file that loads without complaint fails the
    // comparison in the caller.
    return "";
  }

  std::vector<fs::path> made_;
};

TEST_F(BadAssetsTest, EachBrokenFileStopsTheLoadWithOneLine) {
  for (size_t i = 0; i < cases().size(); ++i) {
    const BadFile& c = cases()[i];
    // Adds the name of the case to each failure inside the loop, since all cases share the same
    // expectations.
    SCOPED_TRACE(c.name);
    // The folder is named by index because case names contain spaces and need not be unique.
    fs::path root = fresh_root(std::to_string(i));
    for (const auto& [path, text] : c.files) {
      // The paths in a case may have folders in them. For project.json the parent is the root,
      // which exists already, and create_directories accepts that.
      fs::create_directories((root / path).parent_path());
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before the loader opens the file.
      std::ofstream(root / path) << text;
    }
    // A new world for each case, so that nothing loaded for the case before is still held. This
    // matters because nearly all the scene cases use the same scene name, "a".
    World world;
    world.assets().set_roots({root});
    // The capture has to exist before the load, or lines logged during it would be missed. The
    // error is to be reported once, through the exception, and not in the log as well.
    LogCapture log;
    std::string message = load(world, c);
    EXPECT_TRUE(matches(message, c.message)) << "got:      " << message << "\nexpected: " << c.message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    // front() is evaluated only when the expectation fails, and then there is at least one line.
    EXPECT_TRUE(log.lines().empty()) << "a broken file also logged: " << log.lines().front();
  }
}

// A link out of the assets folder is refused by its place, and what it points at is never read
// into the message.
TEST_F(BadAssetsTest, LinksOutOfTheAssetsFolderAreRefusedUnread) {
  fs::path outside = fresh_root("outside");
  // The unknown key "bogus" would give a different message if this file were parsed. As the
  // expectations below compare the whole message, they show that neither its content nor its
  // mistakes are reported.
  std::ofstream(outside / "secret.json") << R"({"objects": [{"name": "SECRET-CONTENT", "bogus": 1}]})";
  std::ofstream(outside / "secret.sprite") << "SECRET-CONTENT\n";
  fs::path root = fresh_root("linked");
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "sprites");
  // Three kinds of link are set up: a scene file, a whole folder under templates, and a sprite
  // file. Each has an ordinary name inside the root and a target in the folder next to it.
  fs::create_symlink(outside / "secret.json", root / "scenes" / "a.json");
  fs::create_directories(root / "templates");
  // "out/secret" has no ".." in it, unlike the dot-dot case, so looking at the name is not enough:
  // the place it leads to has to be resolved.
  fs::create_directory_symlink(outside, root / "templates" / "out");
  fs::create_symlink(outside / "secret.sprite", root / "sprites" / "s.sprite");
  World world;
  world.assets().set_roots({root});
  // load() reads only the kind and the asset name, so the other fields stay empty and the expected
  // text stands in the check itself.
  BadFile scene{"", {}, Load::scene, "a", ""};
  EXPECT_EQ(load(world, scene), "scenes/a.json: (file): leads outside the assets folder");
  // This scene is an ordinary file inside the root and only the template it names leads out, so
  // the message gives the path through both files.
  std::ofstream(root / "scenes" / "b.json") << R"({"objects": [{"template": "out/secret"}]})";
  BadFile through_folder{"", {}, Load::scene, "b", ""};
  EXPECT_EQ(load(world, through_folder),
            "scenes/b.json: out/secret: template: templates/out/secret.json: (file): leads outside the assets folder");
  BadFile sprites{"", {}, Load::sprites, "", ""};
  EXPECT_EQ(load(world, sprites), "sprites/s.sprite:0: leads outside the assets folder");
}

}  // namespace
}  // namespace gc
