#include "cli/json_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace tolvane::cli {

bool WrittenAsItIs(std::string_view text) {
  // The least and the greatest byte and whether a quote or a backslash is among them, gathered without
  // a branch, so that a long text is looked at many bytes at a time (the texts of a million offspring
  // in a fraction of a millisecond).
  std::uint8_t least = 0xFF;
  std::uint8_t greatest = 0;
  std::uint8_t escaped = 0;
  for (const char c : text) {
    const auto code = static_cast<std::uint8_t>(c);
    least = std::min(least, code);
    greatest = std::max(greatest, code);
    escaped |= static_cast<std::uint8_t>(static_cast<std::uint8_t>(code == '"') |
                                         static_cast<std::uint8_t>(code == '\\'));
  }
  return least >= 0x20 && greatest < 0x7F && escaped == 0;
}

void AppendJsonString(std::string_view text, std::string& out) {
  if (WrittenAsItIs(text)) {
    out += '"';
    out += text;
    out += '"';
  } else {
    out += nlohmann::ordered_json(text).dump();
  }
}

void AppendJsonNumber(double value, std::string& out) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The library's dump writes a double through this function of its own, into a buffer of this size.
  std::array<char, 64> text{};
  char* const end = nlohmann::detail::to_chars(text.data(), text.data() + text.size(), value);
  out.append(text.data(), end);
}

void AppendJsonNumber(long long value, std::string& out) {
  std::array<char, 24> text{};
  char* const end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  out.append(text.data(), end);
}

JsonObjectText::JsonObjectText(std::string& out, std::size_t depth) : out_(out), depth_(depth) {
  out_ += '{';
}

JsonObjectText& JsonObjectText::Member(std::string_view key, std::string_view value) {
  Key(key);
  AppendJsonString(value, out_);
  return *this;
}

JsonObjectText& JsonObjectText::Member(std::string_view key, double value) {
  Key(key);
  AppendJsonNumber(value, out_);
  return *this;
}

JsonObjectText& JsonObjectText::Member(std::string_view key, int value) {
  Key(key);
  AppendJsonNumber(static_cast<long long>(value), out_);
  return *this;
}

JsonObjectText& JsonObjectText::Member(std::string_view key, bool value) {
  Key(key);
  out_ += value ? "true" : "false";
  return *this;
}

JsonObjectText JsonObjectText::Object(std::string_view key) {
  Key(key);
  return JsonObjectText(out_, depth_ + 1);
}

void JsonObjectText::End() {
  if (empty_) {
    out_ += '}';
    return;
  }
  out_ += '\n';
  out_.append(2 * depth_, ' ');
  out_ += '}';
}

void JsonObjectText::Key(std::string_view key) {
  out_ += empty_ ? "\n" : ",\n";
  out_.append(2 * (depth_ + 1), ' ');
  out_ += '"';
  out_ += key;  // a name of the system's own, written as it is
  out_ += "\": ";
  empty_ = false;
}

}  // namespace tolvane::cli
