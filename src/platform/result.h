#pragma once

#include <QString>
#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace xl {

// Why an operation failed: the message the user sees, the database's own
// text included where the database refused. `return Failure{message};`
// fails a function that returns a Result or a Status.
struct Failure {
  QString message;
};

// The outcome of an operation that yields a T: the value, or the Failure
// that kept it from being made. The one way the program's own code reports
// a failure; the codes that the report's users see (the SQL status, the
// forms' 1 and -1) stay what they are where they are shown.
template <class T>
class [[nodiscard]] Result {
public:
  Result() requires std::default_initializable<T> : state_(std::in_place_index<0>) {}
  // The constraint keeps a Result and a Failure off this constructor, so the
  // copy and move constructors stay the ones they take.
  template <class U = T>
  requires(std::constructible_from<T, U&&> && !std::same_as<std::remove_cvref_t<U>, Failure> &&
           !std::same_as<std::remove_cvref_t<U>, Result>)
      Result(U&& value)  // NOLINT(bugprone-forwarding-reference-overload)
      : state_(std::in_place_index<0>, std::forward<U>(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(value()); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  T& value() & {
    Q_ASSERT(has_value());
    return std::get<0>(state_);
  }
  const T& value() const& {
    Q_ASSERT(has_value());
    return std::get<0>(state_);
  }
  T&& value() && {
    Q_ASSERT(has_value());
    return std::move(std::get<0>(state_));
  }

  template <class U>
  T value_or(U&& other) const& {
    return has_value() ? std::get<0>(state_) : static_cast<T>(std::forward<U>(other));
  }
  template <class U>
  T value_or(U&& other) && {
    return has_value() ? std::move(std::get<0>(state_)) : static_cast<T>(std::forward<U>(other));
  }

  const Failure& error() const {
    Q_ASSERT(!has_value());
    return std::get<1>(state_);
  }
  // The failure's message; a shorthand for error().message.
  const QString& message() const { return error().message; }

private:
  std::variant<T, Failure> state_;
};

// The outcome of an operation that yields nothing: done, or its Failure.
template <>
class [[nodiscard]] Result<void> {
public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure)) {}

  bool has_value() const { return !failure_; }
  explicit operator bool() const { return has_value(); }

  const Failure& error() const {
    Q_ASSERT(failure_);
    return *failure_;
  }
  const QString& message() const { return error().message; }

private:
  std::optional<Failure> failure_;
};

using Status = Result<void>;

}  // namespace xl
