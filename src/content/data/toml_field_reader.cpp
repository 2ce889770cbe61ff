// Typed, checked reads of TOML fields with file:line:field messages.
#include "content/data/toml_field_reader.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <utility>

#include "content/data/data_source.h"

namespace content {

// The source's own name for the file goes into every message, and to the parser as the document's
// name. Read receives the same error list, so a failed read adds nothing more here.
std::optional<toml::table> ParseTomlFile(const DataSource& source, std::string_view fileName,
                                         std::vector<std::string>& errors) {
  const std::string name = source.NameOf(fileName);
  const std::optional<std::string> text = source.Read(fileName, errors);
  if (!text) return std::nullopt;
  try {
    // toml++ throws on bad syntax. parse_error is itself a std::exception, so its handler has to
    // come first or the line number would be lost; the second handler keeps other failures, such
    // as running out of memory, from leaving the function.
    return toml::parse(*text, name);
  } catch (const toml::parse_error& error) {
    errors.push_back(fmt::format("{}:{}: syntax error: {}", name, error.source().begin.line, error.description()));
  } catch (const std::exception& error) {
    errors.push_back(fmt::format("{}: cannot parse the file: {}", name, error.what()));
  }
  return std::nullopt;
}

std::string FieldError(std::string_view fileName, int line, std::string_view field, std::string_view problem) {
  return fmt::format("{}:{}: field '{}': {}", fileName, line, field, problem);
}

// The wording includes the article so that it fits straight after "found". The returned views
// point at string literals and stay valid for the whole run.
std::string_view TomlTypeName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "an array";
    case toml::node_type::string:
      return "a string";
    case toml::node_type::integer:
      return "a whole number";
    case toml::node_type::floating_point:
      return "a decimal number";
    case toml::node_type::boolean:
      return "a boolean";
    case toml::node_type::date:
      return "a date";
    case toml::node_type::time:
      return "a time";
    case toml::node_type::date_time:
      return "a date-time";
    case toml::node_type::none:
      break;
  }
  return "nothing";
}

namespace {

int LineOfNode(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// Prints the shortest text that reads back as the same double, and "inf" or "nan" for the values
// that ReadFloat refuses.
std::string FormatNumber(double value) { return fmt::format("{}", value); }

}  // namespace

// Holds references to the table and the error list, so both must outlive the reader. Several
// readers may share one list, which keeps the messages in the order the problems were found.
TomlFieldReader::TomlFieldReader(std::string fileName, const toml::table& table, std::string path,
                                 std::vector<std::string>& errors)
    : fileName_(std::move(fileName)), table_(table), path_(std::move(path)), errors_(errors) {}

// In the table "someSounds[2]" the key "soundType" becomes "someSounds[2].soundType"; at the root
// a key stands alone, and an empty key names the table itself.
std::string TomlFieldReader::FieldPath(std::string_view key) const {
  if (path_.empty()) return std::string(key);
  if (key.empty()) return path_;
  return fmt::format("{}.{}", path_, key);
}

int TomlFieldReader::LineOf(std::string_view key) const {
  if (const toml::node* node = table_.get(key)) return LineOfNode(*node);
  const int own = LineOfNode(table_);
  return own > 0 ? own : 1;
}

void TomlFieldReader::Error(std::string_view key, std::string_view problem) {
  errors_.push_back(FieldError(fileName_, LineOf(key), FieldPath(key), problem));
}

void TomlFieldReader::MistypedError(std::string_view key, std::string_view expected, const toml::node& node) {
  Error(key, fmt::format("expected {}, found {}", expected, TomlTypeName(node)));
}

// Notes the key as read before looking it up, so a present but mistyped field is not reported a
// second time by RejectUnknownKeys. Every Read goes through here for that reason. The returned
// node belongs to the table.
const toml::node* TomlFieldReader::Find(std::string_view key, std::string_view expected) {
  readKeys_.emplace(key);
  const toml::node* node = table_.get(key);
  if (node == nullptr) Error(key, fmt::format("missing; add it as {}", expected));
  return node;
}

bool TomlFieldReader::ReadFloat(std::string_view key, float& out) {
  constexpr std::string_view kExpected = "a number";
  const toml::node* node = Find(key, kExpected);
  if (node == nullptr) return false;
  double value = 0.0;
  if (const auto* integer = node->as_integer()) {
    value = static_cast<double>(integer->get());
  } else if (const auto* decimal = node->as_floating_point()) {
    value = decimal->get();
  } else {
    MistypedError(key, kExpected, *node);
    return false;
  }
  // TOML allows inf and nan, and a double can exceed the range of float: 1e39 is finite but above
  // the limit of about 3.4e38. The test has to precede the cast, which is undefined for a value
  // out of range. NaN is caught by isfinite, as it compares false with everything.
  if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
    Error(key, fmt::format("must be a finite number, found {}", FormatNumber(value)));
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

// Both bounds are inclusive. A decimal such as 3.0 counts as mistyped, even though its value is
// whole.
bool TomlFieldReader::ReadInt(std::string_view key, int& out, int min, int max, std::string_view what) {
  constexpr std::string_view kExpected = "a whole number";
  const toml::node* node = Find(key, kExpected);
  if (node == nullptr) return false;
  const auto* integer = node->as_integer();
  if (integer == nullptr) {
    MistypedError(key, kExpected, *node);
    return false;
  }
  // Compared as 64 bits before narrowing, so 5000000000 is reported with its real value instead of
  // wrapping into the int range.
  const std::int64_t value = integer->get();
  if (value < min || value > max) {
    Error(key, fmt::format("must be from {} to {}{}, found {}", min, max, what, value));
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

bool TomlFieldReader::ReadString(std::string_view key, std::string& out) {
  constexpr std::string_view kExpected = "a quoted text";
  const toml::node* node = Find(key, kExpected);
  if (node == nullptr) return false;
  const auto* text = node->as_string();
  if (text == nullptr) {
    MistypedError(key, kExpected, *node);
    return false;
  }
  // Only a text of length zero is refused here; one made of spaces passes.
  if (text->get().empty()) {
    Error(key, "must not be empty");
    return false;
  }
  out = text->get();
  return true;
}

// Stops at the first bad channel and builds the colour only after all four pass, so `out` never
// holds a partial result. [1, 0.5, 0, 1] is accepted, whole numbers included; [255, 0, 0, 1] fails
// at channel 1.
bool TomlFieldReader::ReadColor(std::string_view key, engine::Color& out) {
  constexpr std::string_view kExpected = "[red, green, blue, alpha], each 0 to 1";
  const toml::node* node = Find(key, kExpected);
  if (node == nullptr) return false;
  const auto* array = node->as_array();
  if (array == nullptr || array->size() != 4) {
    Error(key,
          fmt::format("expected {}, found {}", kExpected,
                      array == nullptr ? std::string(TomlTypeName(*node)) : fmt::format("{} values", array->size())));
    return false;
  }
  float channels[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    const toml::node& channel = *array->get(i);
    const std::optional<double> value = channel.value<double>();
    // The range test is written as a negation so that NaN fails it too.
    if (!channel.is_number() || !value || !(*value >= 0.0 && *value <= 1.0)) {
      Error(key, fmt::format("channel {} must be a number from 0 to 1", i + 1));
      return false;
    }
    channels[i] = static_cast<float>(*value);
  }
  out = engine::Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

const toml::table* TomlFieldReader::ReadTable(std::string_view key) {
  constexpr std::string_view kExpected = "a table";
  // A missing table is described by the header to add, such as [levelSettings], and a mistyped one
  // by kExpected. The formatted text is a temporary, which is enough because Find uses it only
  // during the call.
  const toml::node* node = Find(key, fmt::format("the table [{}]", FieldPath(key)));
  if (node == nullptr) return nullptr;
  const toml::table* table = node->as_table();
  if (table == nullptr) MistypedError(key, kExpected, *node);
  return table;
}

// Null means a problem was already reported, so callers just skip the field. An empty array is
// returned as a valid result, and a count equal to maxEntries passes: with a limit of 16, 16
// entries are fine and 17 are not.
const toml::array* TomlFieldReader::ReadArray(std::string_view key, std::size_t maxEntries, std::string_view what) {
  constexpr std::string_view kExpected = "an array";
  const toml::node* node = Find(key, fmt::format("entries [[{}]]", FieldPath(key)));
  if (node == nullptr) return nullptr;
  const toml::array* array = node->as_array();
  if (array == nullptr) {
    MistypedError(key, kExpected, *node);
  } else if (array->size() > maxEntries) {
    Error(key, fmt::format("has {} entries, more than the {} there can be ({})", array->size(), maxEntries, what));
    return nullptr;
  }
  return array;
}

// Compares the table against the keys noted by Find, so it belongs after the last Read. The line
// is that of the key, not of its value. readKeys_ has a transparent comparator, so the lookup
// needs no std::string copy.
void TomlFieldReader::RejectUnknownKeys() {
  for (const auto& [key, node] : table_) {
    if (readKeys_.contains(key.str())) continue;
    errors_.push_back(FieldError(fileName_, static_cast<int>(key.source().begin.line), FieldPath(key.str()),
                                 "unknown field; check its spelling or remove it"));
  }
}

}  // namespace content
