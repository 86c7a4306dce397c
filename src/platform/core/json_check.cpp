/*
 * Loads asset text as JSON and reads checked values out of it, raising LoadError with the place of
 * the trouble. parse_file checks the file's kind and size and hands its text to parse_text, which
 * limits nesting during the parse. Readers then go through ObjectReader and the expect functions,
 * carrying a path that fail_at puts before the reason. ObjectReader keeps only a reference, so the
 * parsed JSON must outlive it.
 */
#include "platform/core/json_check.hpp"

#include <fstream>
#include <sstream>

#include "platform/core/reflection.hpp"

namespace gc::json_check {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at ".
std::string plain_parse_message(const std::string& what) {
  std::string text = what;
  // Searching with rfind from position 0 is a test for a prefix. Only the first "] " is cut at, so
  // brackets quoted later in the message stay.
  if (auto close = text.find("] "); text.rfind("[json.exception", 0) == 0 && close != std::string::npos)
    text = text.substr(close + 2);
  for (const std::string lead : {"parse error at ", "parse error: "})
    if (text.rfind(lead, 0) == 0) text = text.substr(lead.size());
  // "line 3, column 7: syntax error ..." keeps its position as the message's place.
  return text;
}

// Empty text counts as blank too. These four characters are JSON's whitespace, so anything else
// goes on to the parser.
bool only_blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::string kind_of(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return "an unknown value";
  }
}

std::string join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

void fail_at(const std::string& path, const std::string& reason) {
  throw LoadError((path.empty() ? std::string("(file)") : path) + ": " + reason);
}

// Returns the reference it was given, so a caller can check and use a value in one expression.
const json& expect_object(const json& j, const std::string& path) {
  if (!j.is_object()) fail_at(path, "expected an object, got " + kind_of(j));
  return j;
}

const json& expect_array(const json& j, const std::string& path, size_t max_size) {
  if (!j.is_array()) fail_at(path, "expected an array, got " + kind_of(j));
  // An array of exactly max_size entries passes.
  if (j.size() > max_size)
    fail_at(path, std::to_string(j.size()) + " entries, more than the " + std::to_string(max_size) + " allowed");
  return j;
}

json parse_text(const std::string& text, const std::string& shown_name) {
  // Declared to return json although it always throws, so that it can be used in return
  // statements.
  auto fail = [&](const std::string& where_and_what) -> json { throw LoadError(shown_name + ": " + where_and_what); };
  if (only_blank(text)) return fail("(file): the file is empty");
  // Depth is bounded while the parser runs, so a deep file stops here and never reaches a
  // reader that recurses. The callback's depth is that of the container's parent.
  auto bound_depth = [&](int depth, json::parse_event_t event, json&) {
    // The outermost container arrives with depth 0, so depth + 1 is its own level. With a limit of
    // 64, a container arriving at depth 63 passes and one at 64 is refused.
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth + 1 > kMaxNesting)
      throw LoadError(shown_name + ": (file): nested deeper than " + std::to_string(kMaxNesting) + " levels");
    // True keeps the value; false would make the parser discard it.
    return true;
  };
  // The two specific handlers must come before json::exception, their base class. Syntax errors
  // keep the parser's line and column as their place, while the others are put under "(file)".
  try {
    return json::parse(text, bound_depth);
  } catch (const json::parse_error& e) {
    return fail(plain_parse_message(e.what()));
  } catch (const json::out_of_range& e) {
    // 1e400 and the like: the message names the number, which is the file's own text.
    return fail("(file): " + plain_parse_message(e.what()));
  } catch (const json::exception& e) {
    return fail("(file): " + plain_parse_message(e.what()));
  }
}

json parse_file(const std::filesystem::path& path, const std::string& shown_name) {
  // With an error code these calls do not throw on file system errors. A path that does not exist
  // simply counts as not a regular file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw LoadError(shown_name + ": (file): not a regular file");
  auto size = std::filesystem::file_size(path, ec);
  if (ec) throw LoadError(shown_name + ": (file): cannot be read");
  // Checked before the contents are read, so an oversized file never fills memory. The limit is
  // 4194304 bytes, and a file of exactly that size passes.
  if (size > kMaxFileBytes)
    throw LoadError(shown_name + ": (file): " + std::to_string(size) + " bytes, larger than the " +
                    std::to_string(kMaxFileBytes) + " an asset may have");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(shown_name + ": (file): cannot be read");
  std::stringstream text;
  // An empty file sets the fail bit on text, not on in, so it passes the check below and
  // parse_text reports it as empty.
  text << in.rdbuf();
  if (in.bad()) throw LoadError(shown_name + ": (file): cannot be read");
  return parse_text(text.str(), shown_name);
}

double checked_number(const json& v, const std::string& path, double low, double high) {
  if (!v.is_number()) fail_at(path, "expected a number, got " + kind_of(v));
  double d = v.get<double>();
  // This must come before the range test, because NaN compares false with both bounds and would
  // pass it.
  if (!std::isfinite(d)) fail_at(path, "number too large");
  if (d < low || d > high) {
    std::ostringstream msg;
    msg << d << " is outside " << low << " to " << high;
    fail_at(path, msg.str());
  }
  return d;
}

// ---- ObjectReader ----------------------------------------------------------------------------

ObjectReader::ObjectReader(const json& object, std::string path)
    : object_(expect_object(object, path)), path_(std::move(path)) {}

void ObjectReader::fail(const std::string& key, const std::string& reason) const { fail_at(path_of(key), reason); }

// The error names the object's own path, since a missing key has no place of its own.
const json& ObjectReader::require(const char* key) const {
  if (!has(key)) fail_at(path_, std::string("missing \"") + key + "\"");
  return get(key);
}

// The fallback is not checked against low and high, so it may lie outside them. A key that is
// present but null is refused, not treated as absent.
float ObjectReader::number(const char* key, float fallback, float low, float high) const {
  if (!has(key)) return fallback;
  return number_as<float>(get(key), path_of(key), low, high);
}

int ObjectReader::integer(const char* key, int fallback, int low, int high) const {
  if (!has(key)) return fallback;
  // With a range of 0 to 10, 3.0 is read as 3, 3.5 is refused as not whole, and 12 already fails
  // the range.
  return number_as<int>(get(key), path_of(key), low, high);
}

std::string ObjectReader::text(const char* key, const std::string& fallback) const {
  if (!has(key)) return fallback;
  const json& v = get(key);
  if (!v.is_string()) fail(key, "expected a string, got " + kind_of(v));
  return v.get<std::string>();
}

bool ObjectReader::flag(const char* key, bool fallback) const {
  if (!has(key)) return fallback;
  const json& v = get(key);
  if (!v.is_boolean()) fail(key, "expected a boolean, got " + kind_of(v));
  return v.get<bool>();
}

void ObjectReader::allow_only(std::initializer_list<const char*> keys) const {
  // Keys come in sorted order, so of several unknown keys the message names the first in that
  // order.
  for (const auto& [key, value] : object_.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) fail_at(path_, "unknown key \"" + key + "\"");
  }
}

}  // namespace gc::json_check
