#include "engine/aggregate_pass.h"

#include "engine/read_workers.h"
#include "engine/sqlite_class_sums.h"
#include "engine/sqlite_row_classes.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <unordered_map>

namespace xl {

namespace {

constexpr size_t kMaxConditions = 64;  // the bits of a class key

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

// The SQLite aggregate's text of a sum: empty for NULL, "?" for a value that
// was no finite number.
std::optional<Decimal> sumOfText(QStringView text) {
  if (text == u"?") return std::nullopt;
  return Decimal::fromText(text);
}

}  // namespace

AllOf::AllOf(const SqlFragment& condition) {
  if (!condition.isEmpty()) conditions_.push_back(condition);
}

AllOf::AllOf(std::initializer_list<SqlFragment> conditions) {
  for (const SqlFragment& c : conditions)
    if (!c.isEmpty()) conditions_.push_back(c);
}

AggregatePass::AggregatePass(SqlFragment rows) : rows_(std::move(rows)) {}

AggregatePass::AggregatePass(SqlFragment rows, RowShape shape) : rows_(std::move(rows)), shape_(std::move(shape)) {
  Q_ASSERT_X(!shape_->keys.empty(), "AggregatePass", "a shape has keys");
}

AggregatePass::AggregatePass(SqlFragment rows, SqlFragment key, AggregatePass& owner, SqlFragment ownerKey,
                             const AllOf& ownerRows, KeyKind keys)
    : rows_(std::move(rows)), key_(std::move(key)), owner_(&owner), ownerRows_(owner.conditionBits(ownerRows)) {
  Q_ASSERT_X(!owner.owner_ && (!owner.kept_ || owner.key_.text == ownerKey.text), "AggregatePass",
             "an owner has no owner, and one key");
  owner.key_ = std::move(ownerKey);
  if (!owner.kept_) owner.kept_ = std::make_unique<SqliteRowClasses>(keys == KeyKind::Texts);
}

AggregatePass::AggregatePass(SqlFragment rows, SqlFragment key, AggregatePass& owner, SqlFragment ownerKey,
                             const AllOf& ownerRows, Link link, KeyKind ownerKeys)
    : AggregatePass(std::move(rows), std::move(key), owner, std::move(ownerKey), ownerRows, ownerKeys) {
  linked_ = std::make_unique<SqliteRowClasses>(link.keys == KeyKind::Texts);
  link_ = std::move(link);
}

AggregatePass::~AggregatePass() = default;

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
  if (owner_)
    figures_.push_back({-1, conditionBits(conditions), owner_->conditionBits(ownerConditions)});
  else
    figures_.push_back({-1, conditionBits(conditions) | conditionBits(ownerConditions), 0});
  targets_.push_back(target);
}

void AggregatePass::sum(Decimal& target, const SqlFragment& expression, const AllOf& conditions,
                        const AllOf& ownerConditions) {
  const int value = static_cast<int>(indexOf(expressions_, expression));
  if (owner_)
    figures_.push_back({value, conditionBits(conditions), owner_->conditionBits(ownerConditions)});
  else
    figures_.push_back({value, conditionBits(conditions) | conditionBits(ownerConditions), 0});
  targets_.push_back(target);
}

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
    if (byShape() || plainColumn.match(expression.text).hasMatch()) {
      values.push_back(expression);
      continue;
    }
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

SqlFragment AggregatePass::statement(const SqlConnection& db, const SqlFragment& rows,
                                     const SqliteRowClasses* kept) const {
  const std::vector<SqlFragment> values = summedValues();
  // PostgreSQL's exact sums of the values, after `columns`.
  auto withSums = [&](std::vector<SqlFragment> columns) {
    for (const SqlFragment& v : values) columns.push_back(SqlFragment(db.exactSum(v.text), v.params));
    return joined(columns, QStringLiteral(", "));
  };
  if (byShape()) {
    Q_ASSERT_X(!owner_, "AggregatePass", "rows by shape have no owner");
    std::vector<SqlFragment> columns;
    if (db.dialect() == Dialect::Sqlite) {
      columns.push_back(kept ? SqlFragment("?", {Value(kept->id())}) + ", " + key_ : SqlFragment("0, NULL"));
      columns.push_back(SqlFragment(shape_->alias + QStringLiteral(".rowid, ") + QString::number(shape_->keys.size())));
      columns.insert(columns.end(), shape_->keys.begin(), shape_->keys.end());
      columns.insert(columns.end(), values.begin(), values.end());
      return SqlFragment("SELECT xl_shape_sums(") + joined(columns, QStringLiteral(", ")) + ") " + rows;
    }
    columns.push_back(SqlFragment(QStringLiteral("min(%1.ctid)::text, count(*)").arg(shape_->alias)));
    return SqlFragment("SELECT ") + withSums(std::move(columns)) + " " + rows + " GROUP BY " +
           joined(shape_->keys, QStringLiteral(", "));
  }
  std::vector<SqlFragment> columns;
  for (const SqlFragment& c : conditions_) columns.push_back(SqlFragment("(") + c + ")");
  Q_ASSERT_X(!(owner_ || kept_) || db.dialect() == Dialect::Sqlite, "AggregatePass", "rows attributed on SQLite");
  if (db.dialect() == Dialect::Sqlite) {
    columns.insert(columns.begin(), SqlFragment(QString::number(conditions_.size())));
    columns.insert(columns.end(), values.begin(), values.end());
    const char* aggregate = owner_ ? "xl_attributed_class_sums" : kept_ ? "xl_keyed_class_sums" : "xl_class_sums";
    if (owner_ || kept_) {
      const SqliteRowClasses& store = link_ ? *linked_ : owner_ ? *owner_->kept_ : *kept;
      columns.insert(columns.begin(), {SqlFragment("?", {Value(store.id())}), key_});
    }
    return SqlFragment("SELECT ") + aggregate + "(" + joined(columns, QStringLiteral(", ")) + ") " + rows;
  }
  columns.push_back(SqlFragment("count(*)"));
  SqlFragment select = SqlFragment("SELECT ") + withSums(std::move(columns)) + " " + rows;
  if (conditions_.empty()) return select;
  QStringList groups;
  for (size_t i = 1; i <= conditions_.size(); ++i) groups << QString::number(i);
  return select + SqlFragment(QStringLiteral(" GROUP BY ") + groups.join(u", "));
}

std::optional<std::vector<AggregatePass::Class>> AggregatePass::readClasses(SqlConnection& db, const SqlFragment& sql,
                                                                            std::vector<QString>* firstRows) const {
  std::vector<Class> classes;
  if (db.dialect() == Dialect::Sqlite) {
    if (!haveClassSums(db)) return std::nullopt;
    const std::optional<std::vector<QVariant>> row = db.selectRow(sql.text, sql.params);
    if (!row || db.lastRowCount() != 1 || row->empty()) return std::nullopt;
    const QString text = (*row)[0].toString();
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
      const QList<QStringView> fields = line.split(u';');
      Q_ASSERT(static_cast<size_t>(fields.size()) == 2 + expressions_.size());
      Class c{byShape() ? 0 : fields[0].toULongLong(), fields[1].toLongLong(), {}};
      if (byShape()) firstRows->push_back(fields[0].toString());
      for (qsizetype k = 2; k < fields.size(); ++k) c.sums.push_back(sumOfText(fields[k]));
      classes.push_back(std::move(c));
    }
    return classes;
  }
  const std::optional<std::vector<std::vector<QVariant>>> rows = db.selectRows(sql.text, sql.params);
  if (!rows) return std::nullopt;
  // By shape the first column is the shape's first row, else the conditions.
  const size_t k = byShape() ? 1 : conditions_.size();
  for (const std::vector<QVariant>& r : *rows) {
    Class c;
    if (byShape())
      firstRows->push_back(r[0].toString());
    else
      for (size_t i = 0; i < k; ++i)
        if (!r[i].isNull() && r[i].toBool()) c.conditions |= 1ULL << i;
    c.rows = r[k].toLongLong();
    for (size_t e = 0; e < expressions_.size(); ++e) c.sums.push_back(numberFromSql(r[k + 1 + e]));
    classes.push_back(std::move(c));
  }
  return classes;
}

bool AggregatePass::readsInParts(const SqlConnection& db) const {
  return db.dialect() == Dialect::Sqlite && byShape() && shape_->rowsBetween && db.readWorkers();
}

std::optional<std::vector<AggregatePass::Class>> AggregatePass::readClassesInParts(
    SqlConnection& db, const SqlFragment& whole, std::vector<QString>* firstRows) const {
  const auto bottom = db.selectRow(QStringLiteral("SELECT min(rowid) FROM %1").arg(shape_->table));
  const auto top = db.selectRow(QStringLiteral("SELECT max(rowid) FROM %1").arg(shape_->table));
  if (!bottom || !top) return std::nullopt;
  if (top->at(0).isNull()) return readClasses(db, whole, firstRows);
  const long long first = bottom->at(0).toLongLong();
  const long long last = top->at(0).toLongLong();
  const long long middle = first + (last - first) / 2;
  struct Part {
    std::pair<long long, long long> rowids;
    std::unique_ptr<SqliteRowClasses> kept;
    std::optional<std::vector<Class>> classes;
    std::vector<QString> firstRows;
  };
  Part parts[2] = {{{first, middle}, {}, {}, {}}, {{middle + 1, last}, {}, {}, {}}};
  std::vector<ReadWorkers::Task> reads;
  for (Part& part : parts) {
    if (kept_) part.kept = std::make_unique<SqliteRowClasses>(kept_->textKeys());
    reads.push_back([this, &part](SqlConnection& on) {
      const SqlFragment rows = shape_->rowsBetween(part.rowids.first, part.rowids.second);
      part.classes = readClasses(on, statement(on, rows, part.kept.get()), &part.firstRows);
    });
  }
  ReadWorkers::runTogether(db, reads);
  if (!parts[0].classes || !parts[1].classes) return std::nullopt;
  std::vector<Class> classes;
  for (Part& part : parts) {
    if (kept_) kept_->absorb(*part.kept, static_cast<uint32_t>(classes.size()));
    classes.insert(classes.end(), std::make_move_iterator(part.classes->begin()),
                   std::make_move_iterator(part.classes->end()));
    firstRows->insert(firstRows->end(), part.firstRows.begin(), part.firstRows.end());
  }
  return classes;
}

bool AggregatePass::classifyShapes(SqlConnection& db, const std::vector<QString>& firstRows,
                                   std::vector<Class>& classes) const {
  if (classes.empty()) return true;
  const bool sqlite = db.dialect() == Dialect::Sqlite;
  std::vector<SqlFragment> columns{SqlFragment(shape_->alias + (sqlite ? ".rowid" : ".ctid") + " AS xl_row")};
  QStringList outer{sqlite ? QStringLiteral("xl_row") : QStringLiteral("xl_row::text")};
  for (size_t i = 0; i < conditions_.size(); ++i) {
    columns.push_back(SqlFragment("(") + conditions_[i] + QStringLiteral(") AS xl_c%1").arg(i));
    outer << QStringLiteral("xl_c%1").arg(i);
  }
  // The first rows as a JSON array of row ids, or as an array of tuple ids.
  QStringList list;
  for (const QString& row : firstRows) list << (sqlite ? row : u'"' + row + u'"');
  const QString rowList = sqlite ? u'[' + list.join(u',') + u']' : u'{' + list.join(u',') + u'}';
  const SqlFragment sql =
      SqlFragment(QStringLiteral("SELECT ") + outer.join(QStringLiteral(", ")) + " FROM (SELECT ") +
      joined(columns, QStringLiteral(", ")) + " " +
      (shape_->classifiedRows.isEmpty() ? rows_ : shape_->classifiedRows) + ") shapes WHERE xl_row " +
      SqlFragment(sqlite ? "IN (SELECT value FROM json_each(?))" : "= ANY(CAST(? AS tid[]))", {rowList});
  const std::optional<std::vector<std::vector<QVariant>>> rows = db.selectRows(sql.text, sql.params);
  if (!rows) return false;
  std::unordered_map<QString, unsigned long long> conditionsOfRow;
  for (const std::vector<QVariant>& r : *rows) {
    unsigned long long bits = 0;
    for (size_t i = 0; i < conditions_.size(); ++i)
      if (!r[i + 1].isNull() && r[i + 1].toBool()) bits |= 1ULL << i;
    if (!conditionsOfRow.emplace(r[0].toString(), bits).second) {
      db.recordError(QStringLiteral("一行在汇总的行中出现多次：%1").arg(sql.text.simplified()));
      return false;
    }
  }
  for (size_t c = 0; c < classes.size(); ++c) {
    const auto found = conditionsOfRow.find(firstRows[c]);
    if (found == conditionsOfRow.end()) {
      db.recordError(QStringLiteral("汇总的行在读取时已改变：%1").arg(sql.text.simplified()));
      return false;
    }
    classes[c].conditions = found->second;
  }
  return true;
}

bool AggregatePass::storeFinished(SqlConnection& db, bool finished, const SqlFragment& statement) {
  if (finished) return true;
  db.recordError(QStringLiteral("汇总的行的键不唯一：%1").arg(statement.text.simplified()));
  return false;
}

bool AggregatePass::haveClassSums(SqlConnection& db) {
  if (installSqliteClassSums(db.database())) return true;
  db.recordError(QStringLiteral("无法在 SQLite 数据库上注册汇总函数"));
  return false;
}

bool AggregatePass::linkRows(SqlConnection& db) const {
  if (!haveClassSums(db)) return false;
  linked_->reset();
  const SqlFragment sql = SqlFragment("SELECT xl_linked_classes(?, ", {Value(owner_->kept_->id())}) + link_->ownerKey +
                          SqlFragment(", ?, ", {Value(linked_->id())}) + link_->key +
                          SqlFragment(", ?) ", {Value(static_cast<long long>(ownerRows_))}) + link_->rows;
  return db.selectRow(sql.text, sql.params) && storeFinished(db, linked_->finish(), sql);
}

void AggregatePass::releaseRowClasses() {
  if (kept_) kept_->release();
}

bool AggregatePass::run(SqlConnection& db) const {
  if (figures_.empty() && !kept_) return true;
  const auto releaseLinked = qScopeGuard([this] {
    if (linked_) linked_->release();
  });
  if (link_ && !linkRows(db)) return false;
  const SqlFragment sql = statement(db, rows_, kept_.get());
  if (kept_) kept_->reset();
  std::vector<QString> firstRows;
  std::optional<std::vector<Class>> classes =
      readsInParts(db) ? readClassesInParts(db, sql, &firstRows) : readClasses(db, sql, &firstRows);
  if (!classes || (byShape() && !classifyShapes(db, firstRows, *classes))) return false;
  if (kept_ && byShape()) {
    std::vector<unsigned long long> classOfShape;
    for (const Class& c : *classes) classOfShape.push_back(c.conditions);
    if (!storeFinished(db, kept_->finishShapes(classOfShape, static_cast<int>(conditions_.size())), sql)) return false;
  } else if (kept_ && !storeFinished(db, kept_->finish(), sql)) {
    return false;
  }

  std::vector<QVariant> figures;
  for (const Figure& f : figures_) {
    long long rows = 0;
    Decimal total;  // NULL until a class gives a value
    const unsigned long long bits = classBits(f);
    for (const Class& c : *classes) {
      if ((c.conditions & bits) != bits) continue;
      rows += c.rows;
      if (f.value < 0) continue;
      const std::optional<Decimal>& sum = c.sums[static_cast<size_t>(f.value)];
      if (!sum) {
        db.recordError(QStringLiteral("汇总的值不是有限的数字：%1").arg(sql.text.simplified()));
        return false;
      }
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
