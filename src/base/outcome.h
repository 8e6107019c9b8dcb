// The one way a parse, a load or a write says how it went: a value, or the reason there is none.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tolvane {

// Why something failed, in words a front end can show as they are (the front end adds its own prefix,
// such as "tolvane-cli: ").
struct Failure {
  std::string reason;
};

// What an operation gives back: its value, or a Failure that carries the reason. Made from either, so
// that a function returns `value` or `Failure{"..."}`.
template <typename T>
class [[nodiscard]] Outcome {
 public:
  Outcome(T value) : state_(std::move(value)) {}            // NOLINT(google-explicit-constructor)
  Outcome(Failure failure) : state_(std::move(failure)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  // The value; only when ok().
  const T& value() const& { return std::get<T>(state_); }
  T& value() & { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  // The reason; only when !ok().
  const std::string& reason() const { return std::get<Failure>(state_).reason; }

 private:
  std::variant<T, Failure> state_;
};

// The value of an operation that gives nothing back but whether it worked.
struct Done {};
using Status = Outcome<Done>;

}  // namespace tolvane
