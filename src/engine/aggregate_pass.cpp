/*
 * Gathers counts and sums over one set of rows and fills them from classes of those rows instead
 * of one query per figure. count() and sum() only register: distinct conditions and expressions
 * get positions that serve as bit numbers and value indexes, and targets_ runs parallel to
 * figures_. run() builds the statement, reads the classes, adds up those that fit each figure and
 * assigns the targets. A pass with an owner also registers conditions in that owner, so it must be
 * built and given its figures before the owner runs.
 */
#include "engine/aggregate_pass.h"

#include "engine/sqlite_row_classes.h"
#include "engine/sqlite_statement_form.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>

namespace xl {

namespace {

constexpr size_t kMaxConditions = 64;  // the bits of a class key

// The parameters count as well as the text: "kind = ?" bound to 1 and to 2 are two conditions.
// Merging them would give both the same bit.
bool sameFragment(const SqlFragment& a, const SqlFragment& b) {
  return a.text == b.text && std::equal(a.params.begin(), a.params.end(), b.params.begin(), b.params.end(),
                                        [](const Value& x, const Value& y) { return x.sameAs(y); });
}

// The index of `fragment` in `distinct`, added when it is not there yet.
size_t indexOf(std::vector<SqlFragment>& distinct, const SqlFragment& fragment) {
  const auto found =
      std::find_if(distinct.begin(), distinct.end(), [&](const SqlFragment& f) { return sameFragment(f, fragment); });
  if (found != distinct.end()) return static_cast<size_t>(found - distinct.begin());
  distinct.push_back(fragment);
  return distinct.size() - 1;
}

}  // namespace

AggregatePass::AggregatePass(const OwnRows& rows) : rows_(rows.rows()), shape_(rows.shape()), key_(rows.keptKey()) {
  if (rows.keepsClasses()) kept_ = std::make_unique<SqliteRowClasses>(rows.keptKeys() == KeyKind::Texts);
}

// Registers the owner conditions common to all rows in the owner at once, so that classBits() can
// add them to each figure as ready bits.
AggregatePass::AggregatePass(AttributedRows rows)
    : rows_(std::move(rows.rows)),
      key_(std::move(rows.key)),
      owner_(&rows.owner),
      ownerRows_(rows.owner.conditionBits(rows.ownerRows)) {
  Q_ASSERT_X(owner_->kept_ && !owner_->owner_, "AggregatePass", "an owner keeps its rows' classes, and has no owner");
}

AggregatePass::AggregatePass(LinkedRows rows)
    : AggregatePass(AttributedRows{std::move(rows.rows), std::move(rows.key), rows.owner, rows.ownerRows}) {
  linked_ = std::make_unique<SqliteRowClasses>(rows.link.keys == KeyKind::Texts);
  link_ = std::move(rows.link);
}

// Defined here, where SqliteRowClasses is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
AggregatePass::~AggregatePass() = default;

// With a, b and c registered in this order, {b, c} gives 2 | 4 = 6. No conditions give 0, which
// every class satisfies.
unsigned long long AggregatePass::conditionBits(const AllOf& conditions) {
  unsigned long long bits = 0;
  for (const SqlFragment& c : conditions.conditions()) {
    const size_t bit = indexOf(conditions_, c);
    Q_ASSERT(bit < kMaxConditions);
    bits |= 1ULL << bit;
  }
  return bits;
}

void AggregatePass::count(SelectTarget target, const AllOf& conditions, const AllOf& ownerConditions) {
  add(-1, target, conditions, ownerConditions);
}

void AggregatePass::sum(Decimal& target, const SqlFragment& expression, const AllOf& conditions,
                        const AllOf& ownerConditions) {
  add(static_cast<int>(indexOf(expressions_, expression)), target, conditions, ownerConditions);
}

void AggregatePass::checkNumbers(NumberChecks checks) { checks_ = std::move(checks); }

void AggregatePass::add(int value, SelectTarget target, const AllOf& conditions, const AllOf& ownerConditions) {
  // The owner numbers its conditions itself, so their bits stay apart until classBits() joins the
  // two sets. Without an owner both sets index the same conditions_ and merge at once.
  if (owner_)
    figures_.push_back({value, conditionBits(conditions), owner_->conditionBits(ownerConditions)});
  else
    figures_.push_back({value, conditionBits(conditions) | conditionBits(ownerConditions), 0});
  targets_.push_back(target);
}

// The owner's conditions take the low bits and this pass's own the bits above: with three owner
// conditions, own bits 0b10 move to 0b10000. The shift is taken at run time, since the owner's
// list still grows while figures are added.
unsigned long long AggregatePass::classBits(const Figure& figure) const {
  if (!owner_) return figure.conditions;
  const size_t shift = owner_->conditions_.size();
  Q_ASSERT(shift + conditions_.size() <= kMaxConditions);
  return ownerRows_ | figure.ownerConditions | (figure.conditions << shift);
}

std::vector<SqlFragment> AggregatePass::summedValues() const {
  // One per thread: passes of one read build their statements at the same time.
  thread_local const QRegularExpression plainColumn(
      QRegularExpression::anchoredPattern(u"[a-z_][a-z0-9_]*(\\.[a-z_][a-z0-9_]*)?"));
  std::vector<SqlFragment> values;
  for (size_t e = 0; e < expressions_.size(); ++e) {
    const SqlFragment& expression = expressions_[e];
    // By shape, a guard would bring back the test of conditions on each row that grouping by shape
    // spares.
    if (byShape() || plainColumn.match(expression.text).hasMatch()) {
      values.push_back(expression);
      continue;
    }
    // Starts with all bits set and keeps those that every figure of this expression has: 0b011 and
    // 0b101 leave 0b001, so only condition 0 guards it. The owner's conditions stay out, as they
    // read the owner's columns.
    unsigned long long shared = ~0ULL;
    for (const Figure& f : figures_)
      if (f.value == static_cast<int>(e)) shared &= f.conditions;
    std::vector<SqlFragment> guards;
    for (size_t i = 0; i < conditions_.size(); ++i)
      if (shared & (1ULL << i)) guards.push_back(SqlFragment("(") + conditions_[i] + ")");
    values.push_back(guards.empty() ? expression
                                    : SqlFragment("CASE WHEN ") + joined(guards, QStringLiteral(" AND ")) + " THEN " +
                                          expression + " END");
  }
  return values;
}

ClassStatement AggregatePass::classStatement(const SqlFragment& rows, const SqliteRowClasses* kept) const {
  // Holds pointers to checks_ and, by shape, to shape_, so the statement must not outlive the
  // pass.
  ClassStatement statement{rows, {}, summedValues(), nullptr, ClassStatement::Store::None, 0, key_, &checks_};
  if (byShape())
    statement.shape = &*shape_;
  else
    statement.conditions = conditions_;
  if (owner_) {
    statement.store = ClassStatement::Store::Attributed;
    statement.storeId = (link_ ? *linked_ : *owner_->kept_).id();
  } else if (kept) {
    statement.store = ClassStatement::Store::Kept;
    statement.storeId = kept->id();
  }
  return statement;
}

bool AggregatePass::storeFinished(SqlConnection& db, bool finished, const SqlFragment& statement) {
  if (finished) return true;
  db.recordError(QStringLiteral("汇总的行的键不唯一：%1").arg(statement.text.simplified()));
  return false;
}

// Returns false in either case, so that callers can return the call itself. The general message is
// for a row that no longer holds a bad value when it is looked up.
bool AggregatePass::unreadableNumber(SqlConnection& db, const NumberChecks& checks, const QString& row,
                                     const SqlFragment& statement) {
  const StatementForm& form = StatementForm::of(db.dialect());
  const Status named = checks.name(db, SqlFragment(form.rowId(checks.table) + u' ') + form.amongRows({row}));
  db.recordError(named ? QStringLiteral("汇总的行中有不是数字的值：%1").arg(statement.text.simplified())
                       : named.message());
  return false;
}

bool AggregatePass::linkRows(SqlConnection& db) const {
  Q_ASSERT_X(db.dialect() == Dialect::Sqlite, "AggregatePass", "rows linked on SQLite");
  if (!haveSqlitePassAggregates(db)) return false;
  linked_->reset();
  std::vector<SqlFragment> arguments{SqlFragment("?", {Value(owner_->kept_->id())}), link_->ownerKey,
                                     SqlFragment("?", {Value(linked_->id())}), link_->key,
                                     SqlFragment("?", {Value(static_cast<long long>(ownerRows_))})};
  const std::vector<SqlFragment> checked = sqliteCheckedValues(&link_->numbers, arguments, {});
  arguments.insert(arguments.end(), checked.begin(), checked.end());
  const SqlFragment sql =
      SqlFragment("SELECT xl_linked_classes(") + joined(arguments, QStringLiteral(", ")) + ") " + link_->rows;
  const std::optional<std::vector<QVariant>> unreadable = db.selectRow(sql.text, sql.params);
  if (!unreadable) return false;
  // The aggregate's single value is NULL when no checked number failed, else the id of a row that
  // holds one.
  if (!unreadable->at(0).isNull()) return unreadableNumber(db, link_->numbers, unreadable->at(0).toString(), sql);
  return storeFinished(db, linked_->finish(), sql);
}

void AggregatePass::releaseRowClasses() {
  if (kept_) kept_->release();
}

bool AggregatePass::run(SqlConnection& db) const {
  // A pass that keeps classes runs even without figures, because the passes attributed to it read
  // what it leaves.
  if (figures_.empty() && !kept_) return true;
  const auto releaseLinked = qScopeGuard([this] {
    if (linked_) linked_->release();
  });
  if (link_ && !linkRows(db)) return false;
  const StatementForm& form = StatementForm::of(db.dialect());
  const ClassStatement statement = classStatement(rows_, kept_.get());
  const SqlFragment sql = form.classes(db, statement);
  if (kept_) kept_->reset();
  std::vector<QString> firstRows;
  QString unreadableRow;
  std::optional<std::vector<PassClass>> classes =
      readsInParts(db) ? readClassesInParts(db, statement, &firstRows, &unreadableRow)
                       : form.readClasses(db, sql, statement, &firstRows, &unreadableRow);
  if (!classes) return false;
  if (!unreadableRow.isEmpty()) return unreadableNumber(db, checks_, unreadableRow, sql);
  // Classes read by shape carry no conditions yet; they must get them before the store and the
  // figures below use them.
  if (byShape() && !classifyShapes(db, firstRows, *classes)) return false;
  if (kept_ && byShape()) {
    // The store knows its rows by shape number, so finishShapes() needs the condition bits of each
    // shape, in the order of the classes.
    std::vector<unsigned long long> classOfShape;
    for (const PassClass& c : *classes) classOfShape.push_back(c.conditions);
    if (!storeFinished(db, kept_->finishShapes(classOfShape, static_cast<int>(conditions_.size())), sql)) return false;
  } else if (kept_ && !storeFinished(db, kept_->finish(), sql)) {
    return false;
  }

  std::vector<QVariant> figures;
  for (const Figure& f : figures_) {
    long long rows = 0;
    Decimal total;  // NULL until a class gives a value
    const unsigned long long bits = classBits(f);
    for (const PassClass& c : *classes) {
      // A class counts when it has at least the figure's bits: for 0b011, class 0b111 fits and
      // 0b101 does not.
      if ((c.conditions & bits) != bits) continue;
      rows += c.rows;
      if (f.value < 0) continue;
      const std::optional<Decimal>& sum = c.sums[static_cast<size_t>(f.value)];
      if (!sum) {
        db.recordError(QStringLiteral("汇总的值不是有限的数字：%1").arg(sql.text.simplified()));
        return false;
      }
      // Classes with 2.5, NULL and 1 give 3.5; NULL in all of them stays NULL and does not become
      // 0.
      if (!sum->isNull()) total = total.isNull() ? *sum : total + *sum;
    }
    figures.push_back(f.value < 0 ? QVariant(rows) : total.isNull() ? QVariant() : QVariant(total.toString()));
  }
  for (size_t i = 0; i < targets_.size(); ++i) {
    if (!targets_[i].assign(figures[i])) {
      db.recordError(
          QStringLiteral("汇总结果 \"%1\" 不是可用的数字：%2").arg(figures[i].toString(), sql.text.simplified()));
      return false;
    }
  }
  return true;
}

}  // namespace xl
