/*
 * Builds SQL text together with its bound values. Wherever fragments are joined the work ends in
 * operator+=, so each fragment's values follow its text from left to right.
 */
#include "platform/sql_fragment.h"

namespace xl {

namespace {

SqlFragment combined(const SqlFragment& a, const SqlFragment& b, const char* op) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  // The parentheses keep the pair whole inside a wider condition: a && b || c gives "((a AND b) OR
  // c)".
  return SqlFragment("(") + a + SqlFragment(QStringLiteral(" %1 ").arg(QString::fromLatin1(op))) + b + SqlFragment(")");
}

}  // namespace

SqlFragment& SqlFragment::operator+=(const SqlFragment& other) {
  text += other.text;
  params.insert(params.end(), other.params.begin(), other.params.end());
  return *this;
}

SqlFragment operator+(SqlFragment a, const SqlFragment& b) {
  a += b;
  return a;
}

SqlFragment operator&&(const SqlFragment& a, const SqlFragment& b) { return combined(a, b, "AND"); }
SqlFragment operator||(const SqlFragment& a, const SqlFragment& b) { return combined(a, b, "OR"); }

SqlFragment joined(const std::vector<SqlFragment>& parts, const QString& separator) {
  SqlFragment result;
  for (size_t i = 0; i < parts.size(); ++i) {
    // Empty parts are not skipped, so one between two others leaves two separators side by side.
    if (i > 0) result += SqlFragment(separator);
    result += parts[i];
  }
  return result;
}

}  // namespace xl
