#pragma once
// Checked numbers for console commands. Every number a command takes goes
// through these: a script's typo or a hostile value (nan, 1e300, a whole
// number that does not fit) becomes an `error: ...` answer instead of
// undefined behaviour in a cast further down.
//
//   const auto n = wholeNumber(a[0], 0, 1000);
//   if (!n) return Reply::fail(n.error);
//   use(*n);
#include <string>
#include <string_view>

namespace app {

/// A parsed console number, or the reason it was refused.
template <class T>
struct Checked {
  T value{};
  std::string error; // empty when the value is good

  explicit operator bool() const { return error.empty(); }
  const T& operator*() const { return value; }
};

/// A whole number in lo..hi written in decimal digits with an optional sign
/// ("12", "-1", "+3"); "1.0", "1e3", "0x10" and spaces are refused.
Checked<long long> wholeNumber(std::string_view text, long long lo, long long hi);
/// The same, narrowed to int (lo and hi must be ints).
Checked<int> wholeInt(std::string_view text, int lo, int hi);

/// A finite decimal number in lo..hi ("0.5", "-2", "1e-3"); nan, inf and
/// anything outside the range are refused.
Checked<double> realNumber(std::string_view text, double lo, double hi);
/// The same, as a float (the range must lie within float's).
Checked<float> realFloat(std::string_view text, float lo, float hi);

} // namespace app
