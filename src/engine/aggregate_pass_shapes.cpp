/*
 * Lets run() read a pass by shape in two halves and find out afterwards which conditions each
 * shape meets. readClassesInParts() splits the rowid range, runs the class statement on both
 * halves and joins the results. classifyShapes() then evaluates the conditions on one row per
 * class and writes the bits into the classes. Position ties the two steps together: firstRows[i]
 * is the first row of classes[i], so both lists must grow in step.
 */
#include "engine/aggregate_pass.h"

#include "engine/read_workers.h"
#include "engine/sqlite_row_classes.h"

#include <QStringList>

#include <unordered_map>

// How a pass by shape reads: its rows in two parts at the same time, and
// the conditions of its shapes' first rows.

namespace xl {

// byShape() has to come before shape_ is dereferenced, as it establishes that there is a shape.
bool AggregatePass::readsInParts(const SqlConnection& db) const {
  return db.dialect() == Dialect::Sqlite && byShape() && shape_->rowsBetween && db.readWorkers();
}

std::optional<std::vector<PassClass>> AggregatePass::readClassesInParts(SqlConnection& db, const ClassStatement& whole,
                                                                        std::vector<QString>* firstRows,
                                                                        QString* unreadableRow) const {
  const StatementForm& form = StatementForm::of(db.dialect());
  const auto bounds = db.selectRow(shape_->rowidBounds.text, shape_->rowidBounds.params);
  if (!bounds) return std::nullopt;
  if (bounds->at(1).isNull()) return form.readClasses(db, form.classes(db, whole), whole, firstRows, unreadableRow);
  const long long first = bounds->at(0).toLongLong();
  const long long last = bounds->at(1).toLongLong();
  // Halving the distance avoids the overflow that first + last could give with large rowids.
  // Rowids 1 to 10 split into 1 to 5 and 6 to 10; a single rowid 7 leaves the second part, 8 to 7,
  // empty.
  const long long middle = first + (last - first) / 2;
  struct Part {
    std::pair<long long, long long> rowids;
    std::unique_ptr<SqliteRowClasses> kept;
    std::optional<std::vector<PassClass>> classes;
    std::vector<QString> firstRows;
    QString unreadableRow;
  };
  Part parts[2] = {{{first, middle}, {}, {}, {}, {}}, {{middle + 1, last}, {}, {}, {}, {}}};
  std::vector<ReadWorkers::Task> reads;
  for (Part& part : parts) {
    if (kept_) part.kept = std::make_unique<SqliteRowClasses>(kept_->textKeys());
    reads.push_back([this, &form, &part](SqlConnection& on) {
      const ClassStatement statement =
          classStatement(shape_->rowsBetween(part.rowids.first, part.rowids.second), part.kept.get());
      part.classes = form.readClasses(on, form.classes(on, statement), statement, &part.firstRows, &part.unreadableRow);
    });
  }
  ReadWorkers::runTogether(db, reads);
  if (!parts[0].classes || !parts[1].classes) return std::nullopt;
  *unreadableRow = parts[0].unreadableRow.isEmpty() ? parts[1].unreadableRow : parts[0].unreadableRow;
  std::vector<PassClass> classes;
  for (Part& part : parts) {
    // The offset is the number of classes before this part's are appended: after three from the
    // first part, shape 0 of the second becomes 3. A shape found in both parts stays two classes,
    // which the figures add up all the same.
    if (kept_) kept_->absorb(*part.kept, static_cast<uint32_t>(classes.size()));
    classes.insert(classes.end(), std::make_move_iterator(part.classes->begin()),
                   std::make_move_iterator(part.classes->end()));
    firstRows->insert(firstRows->end(), part.firstRows.begin(), part.firstRows.end());
  }
  return classes;
}

bool AggregatePass::classifyShapes(SqlConnection& db, const std::vector<QString>& firstRows,
                                   std::vector<PassClass>& classes) const {
  if (classes.empty()) return true;
  const StatementForm& form = StatementForm::of(db.dialect());
  std::vector<SqlFragment> columns{SqlFragment(form.rowId(shape_->alias) + " AS xl_row")};
  QStringList outer{form.rowIdText(QStringLiteral("xl_row"))};
  for (size_t i = 0; i < conditions_.size(); ++i) {
    columns.push_back(SqlFragment("(") + conditions_[i] + QStringLiteral(") AS xl_c%1").arg(i));
    outer << QStringLiteral("xl_c%1").arg(i);
  }
  const SqlFragment sql = SqlFragment(QStringLiteral("SELECT ") + outer.join(QStringLiteral(", ")) + " FROM (SELECT ") +
                          joined(columns, QStringLiteral(", ")) + " " +
                          (shape_->classifiedRows.isEmpty() ? rows_ : shape_->classifiedRows) +
                          ") shapes WHERE xl_row " + form.amongRows(firstRows);
  const std::optional<std::vector<std::vector<QVariant>>> rows = db.selectRows(sql.text, sql.params);
  if (!rows) return false;
  std::unordered_map<QString, unsigned long long> conditionsOfRow;
  for (const std::vector<QVariant>& r : *rows) {
    unsigned long long bits = 0;
    // Column 0 is the row's id, so condition i is at i + 1. A row of (id, 1, NULL, 1) gives bits 1
    // | 4 = 5.
    for (size_t i = 0; i < conditions_.size(); ++i)
      if (!r[i + 1].isNull() && r[i + 1].toBool()) bits |= 1ULL << i;
    // A row that comes twice could meet different conditions each time, which would leave its
    // shape's class undecided.
    if (!conditionsOfRow.emplace(r[0].toString(), bits).second) {
      db.recordError(QStringLiteral("一行在汇总的行中出现多次：%1").arg(sql.text.simplified()));
      return false;
    }
  }
  for (size_t c = 0; c < classes.size(); ++c) {
    // Without its first row a shape has no known conditions, so the pass fails here and does not
    // return figures that lack its rows.
    const auto found = conditionsOfRow.find(firstRows[c]);
    if (found == conditionsOfRow.end()) {
      db.recordError(QStringLiteral("汇总的行在读取时已改变：%1").arg(sql.text.simplified()));
      return false;
    }
    classes[c].conditions = found->second;
  }
  return true;
}

}  // namespace xl
