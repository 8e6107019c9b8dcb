// JSON values written straight into text, byte for byte as the JSON library's dump(2) writes them, for
// the long arrays that would cost more to build as library values than to write.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane::cli {

// Whether the JSON library writes the text as it is between its quotes: printable ASCII other than the
// quote and the backslash.
bool WrittenAsItIs(std::string_view text);

// The text as the library writes a string: as it is where it can be, escaped by the library otherwise.
// The text is UTF-8 (the library refuses anything else, as a library value would).
void AppendJsonString(std::string_view text, std::string& out);
// The library's own shortest text that reads back as the value ("0.1", "1e-05", "150.0", "-0.0");
// "null" for a value that is not finite.
void AppendJsonNumber(double value, std::string& out);
void AppendJsonNumber(long long value, std::string& out);

// Where an item of an array that is a member of the top-level object stands: two levels in.
constexpr std::size_t kMemberItemDepth = 2;

// An object written member by member, its lines as the library indents them for one at `depth` (two
// spaces a level); members in the order given. The keys are the system's own names, which the library
// writes as they are (WrittenAsItIs).
class JsonObjectText {
 public:
  JsonObjectText(std::string& out, std::size_t depth);

  JsonObjectText& Member(std::string_view key, std::string_view value);
  JsonObjectText& Member(std::string_view key, const char* value) = delete;  // would read as a bool
  JsonObjectText& Member(std::string_view key, double value);
  JsonObjectText& Member(std::string_view key, int value);
  JsonObjectText& Member(std::string_view key, bool value);
  // A member holding an object: the caller writes its members and ends it.
  JsonObjectText Object(std::string_view key);
  void End();

 private:
  void Key(std::string_view key);

  std::string& out_;
  std::size_t depth_;
  bool empty_ = true;
};

}  // namespace tolvane::cli
