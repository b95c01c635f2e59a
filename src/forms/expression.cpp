/*
 * Compiles an expression text into a flat list of postfix steps, which evaluate() then runs on a
 * stack of decimals. The parser's methods call each other by precedence and append each operator
 * after its operands, so the list needs no parentheses: "2+3*4" becomes 2, 3, 4, Multiply, Add.
 * Names stay unresolved until evaluation, so one parsed expression can be run again with other
 * values.
 */
#include "forms/expression.h"

namespace xl {

// Recursive descent over the text, emitting the steps in postfix order:
//   sum     := product (('+' | '-') product)*
//   product := factor (('*' | '/') factor)*
//   factor  := '-' factor | number | name | '(' sum ')'
class Expression::Parser {
public:
  Parser(const QString& text, std::vector<Step>& steps) : text_(text), steps_(steps) {}

  // Succeeds only if one sum uses up the whole text; "1 2" fails at the 2. The length is checked
  // before any reading starts.
  bool parseWhole() {
    if (text_.size() > kMaxLength) return fail(QStringLiteral("longer than %1 characters").arg(kMaxLength));
    if (!sum()) return false;
    skipBlanks();
    if (pos_ < text_.size()) return fail(QStringLiteral("unexpected '%1' after the end").arg(text_[pos_]));
    return true;
  }
  QString error() const { return error_; }

private:
  bool sum() {
    if (!product()) return false;
    for (;;) {
      skipBlanks();
      if (accept(u'+')) {
        if (!product()) return false;
        // Pushing inside the loop, right after the second operand, groups from left to right:
        // "8-3-2" becomes 8, 3, Subtract, 2, Subtract, which gives 3.
        push(Step::Kind::Add);
      } else if (accept(u'-')) {
        if (!product()) return false;
        push(Step::Kind::Subtract);
      } else {
        return true;
      }
    }
  }

  bool product() {
    if (!factor()) return false;
    for (;;) {
      skipBlanks();
      if (accept(u'*')) {
        if (!factor()) return false;
        push(Step::Kind::Multiply);
      } else if (accept(u'/')) {
        if (!factor()) return false;
        push(Step::Kind::Divide);
      } else {
        return true;
      }
    }
  }

  bool factor() {
    skipBlanks();
    if (pos_ >= text_.size()) return fail(QStringLiteral("operand missing"));
    if (accept(u'-')) {
      // The minus takes a single factor, so it binds tighter than '*': "-2*3" negates 2 first,
      // then multiplies.
      if (!nested([this] { return factor(); })) return false;
      push(Step::Kind::Negate);
      return true;
    }
    if (accept(u'(')) {
      if (!nested([this] { return sum(); })) return false;
      skipBlanks();
      if (!accept(u')')) return fail(QStringLiteral("')' missing"));
      return true;
    }
    const QChar c = text_[pos_];
    if (isDigit(c) || c == u'.') return number();
    if (c.isLetter() || c == u'_') return name();
    return fail(QStringLiteral("unexpected '%1'").arg(c));
  }

  bool number() {
    const qsizetype start = pos_;
    while (pos_ < text_.size() && (isDigit(text_[pos_]) || text_[pos_] == u'.')) ++pos_;
    std::optional<Decimal> value = Decimal::parse(QStringView(text_).mid(start, pos_ - start));
    if (!value || value->isNull()) {
      // The scan takes a whole run such as "1.2.3"; going back to its start makes the message
      // point at the number's first character.
      pos_ = start;
      return fail(QStringLiteral("invalid number"));
    }
    steps_.push_back(Step{Step::Kind::Number, *value, {}});
    return true;
  }

  bool name() {
    const qsizetype start = pos_;
    while (pos_ < text_.size() && (text_[pos_].isLetterOrNumber() || text_[pos_] == u'_')) ++pos_;
    steps_.push_back(Step{Step::Kind::Name, {}, text_.mid(start, pos_ - start)});
    return true;
  }

  // Reads one level deeper, refused beyond kMaxDepth levels.
  template <typename Read>
  bool nested(Read read) {
    // Parentheses and leading minus signs share this one counter, so mixed nesting cannot exceed
    // the limit: level 100 is read, level 101 refused.
    if (depth_ == kMaxDepth) return fail(QStringLiteral("nested deeper than %1 levels").arg(kMaxDepth));
    ++depth_;
    const bool ok = read();
    --depth_;
    return ok;
  }

  // Only ASCII digits start a number; other Unicode digits are accepted inside a name, but not as
  // its first character.
  static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
  void skipBlanks() {
    while (pos_ < text_.size() && text_[pos_].isSpace()) ++pos_;
  }
  // Consumes the character only on a match and does not skip blanks, so callers do that first.
  bool accept(char16_t c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void push(Step::Kind kind) { steps_.push_back(Step{kind, {}, {}}); }
  // Returns false so that callers can report and give up in one statement. The position is counted
  // from 1 and the quoted text is cut to 80 characters.
  bool fail(const QString& what) {
    error_ = QStringLiteral("expression \"%1\", character %2: %3").arg(text_.left(80)).arg(pos_ + 1).arg(what);
    return false;
  }

  // Both references belong to the caller and must outlive the parser; steps are written straight
  // into the expression being built.
  const QString& text_;
  std::vector<Step>& steps_;
  qsizetype pos_ = 0;
  int depth_ = 0;
  QString error_;
};

Result<Expression> Expression::parse(const QString& text) {
  Expression expression;
  Parser parser(text, expression.steps_);
  // On failure the steps gathered so far are dropped with the local expression.
  if (!parser.parseWhole()) return Failure{parser.error()};
  return expression;
}

QStringList Expression::names() const {
  QStringList result;
  for (const Step& step : steps_)
    if (step.kind == Step::Kind::Name && !result.contains(step.name)) result.push_back(step.name);
  return result;
}

// Asks valueOf once per occurrence of a name, so "a+a" asks twice.
Decimal Expression::evaluate(const std::function<Decimal(const QString&)>& valueOf) const {
  std::vector<Decimal> stack;
  for (const Step& step : steps_) {
    switch (step.kind) {
      case Step::Kind::Number:
        stack.push_back(step.number);
        continue;
      case Step::Kind::Name:
        stack.push_back(valueOf(step.name));
        continue;
      case Step::Kind::Negate:
        stack.back() = -stack.back();
        continue;
      // Binary operators leave this switch for the shared operand handling below; the cases above
      // have already gone on to the next step.
      default:
        break;
    }
    // The right operand was pushed last and comes off first: for "8-3" right is 3 and left is 8.
    // The result overwrites left in place.
    const Decimal right = stack.back();
    stack.pop_back();
    Decimal& left = stack.back();
    switch (step.kind) {
      case Step::Kind::Add:
        left = left + right;
        break;
      case Step::Kind::Subtract:
        left = left - right;
        break;
      case Step::Kind::Multiply:
        left = left * right;
        break;
      case Step::Kind::Divide:
        left = left / right;
        break;
      default:
        break;
    }
  }
  // The steps of a successful parse leave exactly one value here; an expression without steps must
  // not be evaluated.
  return stack.back();
}

}  // namespace xl
