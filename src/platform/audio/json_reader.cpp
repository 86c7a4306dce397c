/*
 * Reads JSON and turns bad input into a LoadError that names the file or the path of the field.
 * parse_file produces the JSON, and an ObjectReader then hands out the fields of one object by
 * type. The typed getters share a pattern: a missing key gives the fallback, a present one must
 * have the right type. They rely on fail_at throwing, so nothing after a failed check runs.
 */
#include "platform/audio/json_reader.hpp"

#include <fstream>
#include <sstream>

namespace gc::audio_json {
namespace {
std::string kind_of(const json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a boolean";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "an array";
  return "an object";
}

// nlohmann's parse messages start with "[json.exception.parse_error.101] parse error at ".
std::string plain_parse_message(const std::string& what) {
  std::string text = what;
  if (auto close = text.find("] "); text.rfind("[json.exception", 0) == 0 && close != std::string::npos)
    text = text.substr(close + 2);
  const std::string lead = "parse error at ";
  if (text.rfind(lead, 0) == 0) text = text.substr(lead.size());
  return text;
}
}  // namespace

void fail_at(const std::string& path, const std::string& reason) {
  // An empty path means the root, so the reason stands without a leading colon.
  throw LoadError(path.empty() ? reason : path + ": " + reason);
}

const json& expect_object(const json& j, const std::string& path) {
  if (!j.is_object()) fail_at(path, "expected an object, got " + kind_of(j));
  return j;
}

json parse_file(const std::filesystem::path& path, const std::string& shown_name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(shown_name + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return json::parse(text.str());
  } catch (const json::parse_error& e) {
    throw LoadError(shown_name + ": " + plain_parse_message(e.what()));
  }
}

ObjectReader::ObjectReader(const json& object, std::string path) : object_(expect_object(object, path)), path_(std::move(path)) {}

void ObjectReader::fail(const std::string& key, const std::string& reason) const { fail_at(path_of(key), reason); }

float ObjectReader::number(const char* key, float fallback, float low, float high) const {
  if (!has(key)) return fallback;
  const json& v = get(key);
  if (!v.is_number()) fail(key, "expected a number, got " + kind_of(v));
  double d = v.get<double>();
  // Both bounds are allowed. The test uses the double, before narrowing to float could round a
  // value onto a bound; the fallback is returned above without a range check.
  if (d < low || d > high) {
    std::ostringstream msg;
    msg << d << " is outside " << low << " to " << high;
    fail(key, msg.str());
  }
  return static_cast<float>(d);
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

// The getters cannot notice a misspelt key and would just return the fallback; this check reports
// it. An empty list refuses every field.
void ObjectReader::allow_only(std::initializer_list<const char*> keys) const {
  for (const auto& [key, value] : object_.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) fail(key, "unknown field");
  }
}

}  // namespace gc::audio_json
