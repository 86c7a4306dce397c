/*
 * Reads palette and sprite files from the asset roots, keeps the parsed sheets and turns names
 * such as "player/walk:2" into refs. find_sprite and the SpriteRef field codec first call
 * ensure_loaded, then look the name up by splitting off the frame, finding the sheet and checking
 * the frame's range. Refs point straight at sheets held in sheets_, so a sheet is overwritten in
 * place and keeps its address and id. Palettes have to be read before sprites, because parsing a
 * sprite file needs the finished palette.
 */
#include "platform/render/sprite_library.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/json_check.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace gc {
namespace fs = std::filesystem;
namespace {

std::string read_text(const fs::path& path, const std::string& shown) {
  std::error_code ec;
  if (fs::file_size(path, ec) > json_check::kMaxFileBytes || ec)
    throw LoadError(shown + ":0: " + (ec ? "cannot be read" : "larger than an asset file may be"));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(shown + ":0: cannot be read");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Files with the extension under dir, sorted so that loading never depends on directory order.
std::vector<fs::path> files_with(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> out;
  std::error_code ec;
  // A root without a sprites folder is normal and simply yields no files.
  if (!fs::is_directory(dir, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == extension) {
      // A link out of the assets folder is refused, never read.
      if (!AssetStore::inside(dir, it->path()))
        throw LoadError("sprites/" + it->path().lexically_relative(dir).generic_string() +
                        ":0: leads outside the assets folder");
      out.push_back(it->path());
    }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

void SpriteLibrary::load(const std::vector<fs::path>& roots) {
  // Sheets are replaced in place, never freed: sprite refs held by renderers stay valid.
  palette_.clear();
  // Forgetting old warnings lets a name that is still missing after a reload be reported again.
  warned_.clear();
  // Must be empty at the start of a load: a name left over from the last one would make
  // load_sprites skip the new version of that sheet.
  loading_.clear();
  loaded_ = true;
  loaded_roots_ = roots;
  // Every palette first: a fixture's sprites may use the game's colours.
  for (const auto& root : roots) load_palettes(root / "sprites");
  for (const auto& root : roots) load_sprites(root / "sprites");
}

void SpriteLibrary::load_palettes(const fs::path& dir) {
  for (const auto& file : files_with(dir, ".palette")) {
    std::string shown = "sprites/" + fs::relative(file, dir).generic_string();
    parse_palette(read_text(file, shown), shown, palette_);
  }
}

void SpriteLibrary::load_sprites(const fs::path& dir) {
  for (const auto& file : files_with(dir, ".sprite")) {
    fs::path rel = fs::relative(file, dir);
    std::string shown = "sprites/" + rel.generic_string();
    // replace_extension changes rel itself, so shown has to be built first. "player/walk.sprite"
    // gives shown "sprites/player/walk.sprite" and prefix "player/walk".
    std::string prefix = rel.replace_extension().generic_string();
    for (SpriteSheet& sheet : parse_sprite_file(read_text(file, shown), shown, prefix, palette_))
      if (loading_.insert(sheet.name).second) add(std::move(sheet));  // an earlier root wins
  }
}

void SpriteLibrary::ensure_loaded(World& world) {
  // The comparison covers the order of the roots as well as their paths, since order decides which
  // root wins a name.
  if (!loaded_ || loaded_roots_ != world.assets().roots()) load(world.assets().roots());
}

// The id equals the sheet's index in sheets_, which TextureCache uses to index its own entries. A
// replacement keeps the id and raises the revision by one, which tells TextureCache that its
// textures are out of date.
const SpriteSheet& SpriteLibrary::add(SpriteSheet sheet) {
  for (auto& existing : sheets_)
    if (existing->name == sheet.name) {
      sheet.id = existing->id;
      sheet.revision = existing->revision + 1;
      *existing = std::move(sheet);
      return *existing;
    }
  sheet.id = static_cast<int>(sheets_.size());
  // Each sheet has its own allocation, so growth of the vector moves only the pointers and refs to
  // sheets stay valid.
  sheets_.push_back(std::make_unique<SpriteSheet>(std::move(sheet)));
  return *sheets_.back();
}

const SpriteSheet* SpriteLibrary::find_sheet(const std::string& sheet_name) const {
  for (const auto& s : sheets_)
    if (s->name == sheet_name) return s.get();
  return nullptr;
}

// Every failure returns a ref that carries the name but no sheet, so callers can still report what
// was asked for. Frame 4 of a sheet with 4 frames fails, as frames count from 0.
SpriteRef SpriteLibrary::try_get(const std::string& full_name) const {
  SpriteRef ref;
  ref.name = full_name;
  std::string sheet_name;
  int frame = 0;
  if (!split_sprite_name(full_name, sheet_name, frame)) return ref;
  const SpriteSheet* sheet = find_sheet(sheet_name);
  if (!sheet || frame < 0 || frame >= sheet->frame_count) return ref;
  ref.sheet = sheet;
  ref.frame = frame;
  return ref;
}

SpriteRef SpriteLibrary::get(const std::string& full_name) const {
  SpriteRef ref = try_get(full_name);
  // The insert comes last in the condition, so only names that failed enter warned_, and only the
  // first failure logs. An empty name means no sprite and stays silent.
  if (!ref && !full_name.empty() && warned_.insert(full_name).second)
    log_warning("Sprite: " + full_name + " not found");
  return ref;
}

SpriteRef find_sprite(const std::string& full_name) {
  World* world = World::current();
  // With no current world there is no library to ask, so the ref keeps just the name.
  if (!world) return SpriteRef{full_name};
  SpriteLibrary& library = world->service<SpriteLibrary>();
  library.ensure_loaded(*world);
  return library.get(full_name);
}

// ---- SpriteRef ---------------------------------------------------------------------------

Vec2 SpriteRef::world_size() const {
  if (!sheet) return {};
  return {sheet->frame_width / sheet->pixels_per_unit, sheet->frame_height / sheet->pixels_per_unit};
}

SpriteRef SpriteRef::with_frame(int index) const {
  SpriteRef r = *this;
  if (!sheet) return r;
  // Out-of-range indices stop at the ends: with 4 frames, 9 becomes 3 and -1 becomes 0. The name
  // is rebuilt to match, so looking it up again gives the same frame.
  r.frame = clamp(index, 0, sheet->frame_count - 1);
  r.name = sheet->name + ":" + std::to_string(r.frame);
  return r;
}

// Splits at the last colon: "player/walk:12" gives "player/walk" and 12, and a name without a
// colon means frame 0. When it returns false, sheet has already been overwritten and frame is 0.
bool split_sprite_name(const std::string& full, std::string& sheet, int& frame) {
  size_t colon = full.rfind(':');
  frame = 0;
  if (colon == std::string::npos) {
    sheet = full;
    return true;
  }
  sheet = full.substr(0, colon);
  std::string digits = full.substr(colon + 1);
  // Six digits at most keep stoi within int, and the digit test turns away signs, so "walk:-1" is
  // no valid name.
  if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return false;
  frame = std::stoi(digits);
  return true;
}

void FieldCodec<SpriteRef>::read(SpriteRef& v, const json& j, FieldContext& ctx) {
  if (j.is_null()) {
    v = SpriteRef{};
    return;
  }
  if (!j.is_string()) throw_type_error("a sprite name", j);
  World* world = ctx.world ? ctx.world : World::current();
  if (!world) {
    v = SpriteRef{j.get<std::string>()};
    return;
  }
  SpriteLibrary& library = world->service<SpriteLibrary>();
  library.ensure_loaded(*world);
  // A file is checked before anything is built: a sprite it names must exist. Made in code
  // (no dry run), an unknown name draws nothing and says so once.
  if (ctx.dry_run) {
    // try_get rather than get, because the throw below reports the missing name and a warning
    // would repeat it.
    v = library.try_get(j.get<std::string>());
    if (!v && !j.get<std::string>().empty()) throw LoadError("no sprite \"" + j.get<std::string>() + "\"");
    return;
  }
  v = library.get(j.get<std::string>());
}

}  // namespace gc
