#include "forms/page_form.h"

#include <functional>
#include <limits>

namespace xl {

namespace {

// The definitions are the program's own: one that does not hold together
// is a programming error, and the program stops naming it.
[[noreturn]] void invalidDefinition(const PageFormDefinition& definition, const QString& what) {
  qFatal("%s: %s", qUtf8Printable(definition.name), qUtf8Printable(what));
}

// A table column that the form writes when it changed; display columns
// (query constants) are never written.
bool isSavedColumn(const FormColumn& column) { return column.updatable && column.constant.isEmpty(); }

bool isQueryColumn(const PageFormDefinition& definition, const QString& name) {
  return definition.column(name) != nullptr;
}

// Parses every computed field and checks that each reads only columns and
// computed fields of the form, and that none depends on itself.
std::map<QString, Expression> readExpressions(const PageFormDefinition& definition) {
  std::map<QString, Expression> expressions;
  for (const ComputedField& field : definition.computed) {
    const Result<Expression> expression = Expression::parse(field.expression);
    if (!expression) invalidDefinition(definition, field.name + QStringLiteral(": ") + expression.message());
    for (const QString& name : expression->names())
      if (!isQueryColumn(definition, name) && !definition.computedField(name))
        invalidDefinition(definition, field.name + QStringLiteral(" reads the unknown name ") + name);
    expressions.emplace(field.name, *expression);
  }
  enum class Mark { Visiting, Done };
  std::map<QString, Mark> marks;
  std::function<void(const QString&)> visit = [&](const QString& name) {
    auto found = expressions.find(name);
    if (found == expressions.end()) return;
    auto mark = marks.find(name);
    if (mark != marks.end()) {
      if (mark->second == Mark::Visiting) invalidDefinition(definition, name + QStringLiteral(" depends on itself"));
      return;
    }
    marks[name] = Mark::Visiting;
    for (const QString& used : found->second.names()) visit(used);
    marks[name] = Mark::Done;
  };
  for (const ComputedField& field : definition.computed) visit(field.name);
  return expressions;
}

DisplayFormat readFormat(const PageFormDefinition& definition, const QString& name, const QString& format) {
  std::optional<DisplayFormat> parsed = DisplayFormat::parse(format);
  if (!parsed) invalidDefinition(definition, name + QStringLiteral(" has the unknown display format ") + format);
  return *parsed;
}

// The format of a number column for which the form gives neither a display
// format nor an edit mask: its declared scale with thousands separators, so
// that the figures of a page read alike (decimal(2) "#,##0.00", decimal(1)
// "#,##0.0", whole numbers "#,##0"). Texts, dates and numbers of no declared
// scale show as "[general]".
QString defaultFormat(const FormColumn& column) {
  if (column.type == SqlType::Integer) return QStringLiteral("#,##0");
  if (column.type != SqlType::Decimal) return QString();
  return column.scale > 0 ? QStringLiteral("#,##0.") + QString(column.scale, u'0') : QStringLiteral("#,##0");
}

// A column without a display format shows its value in the layout of its
// edit mask ("####.0" shows 12 as "12.0"), and otherwise by its declared scale.
std::map<QString, DisplayFormat> readFormats(const PageFormDefinition& definition) {
  std::map<QString, DisplayFormat> formats;
  for (const FormColumn& column : definition.columns) {
    const QString& given = column.format.isEmpty() ? column.editMask : column.format;
    formats.emplace(column.name, readFormat(definition, column.name, given.isEmpty() ? defaultFormat(column) : given));
  }
  for (const ComputedField& field : definition.computed)
    formats.emplace(field.name, readFormat(definition, field.name, field.format));
  return formats;
}

std::map<QString, EditMask> readMasks(const PageFormDefinition& definition) {
  std::map<QString, EditMask> masks;
  for (const FormColumn& column : definition.columns) {
    if (column.editMask.isEmpty()) continue;
    std::optional<EditMask> mask = EditMask::parse(column.editMask);
    if (!mask)
      invalidDefinition(definition, column.name + QStringLiteral(" has the unknown edit mask ") + column.editMask);
    masks.emplace(column.name, *mask);
  }
  return masks;
}

void checkKeysAndCodeTables(const PageFormDefinition& definition) {
  for (const QString& key : definition.keyColumns)
    if (!isQueryColumn(definition, key))
      invalidDefinition(definition, QStringLiteral("key column ") + key + QStringLiteral(" is not in the query"));
  if (!definition.updateTable.isEmpty() && definition.keyColumns.isEmpty())
    invalidDefinition(definition, QStringLiteral("update table without a key"));
  for (const FormColumn& column : definition.columns)
    if (!column.codeTable.isEmpty() && !definition.codeTables.count(column.codeTable))
      invalidDefinition(definition, column.name + QStringLiteral(" uses the unknown code table ") + column.codeTable);
}

QString selectStatement(const PageFormDefinition& definition) {
  QStringList conditions;
  for (const auto& [tableColumn, argument] : definition.arguments)
    conditions.push_back(tableColumn + QStringLiteral(" = ?"));
  QString sql =
      QStringLiteral("SELECT ") + selectColumns(definition) + QStringLiteral(" FROM ") + definition.sourceTable;
  if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
  return sql;
}

// Database values in the form's terms. Decimal columns keep their declared
// scale: SQLite hands back binary floats, and its numeric columns keep
// whatever was stored.
Value valueOfColumn(const QVariant& v, const FormColumn& column) {
  Value value = valueFromSql(v, column.type);
  if (value.isNumber() && (column.type == SqlType::Decimal || column.type == SqlType::Integer))
    return Value(value.toDecimal().rounded(column.type == SqlType::Integer ? 0 : column.scale));
  return value;
}

// A written value held in the column's own kind: text for a text column, a
// number for a number column. nullopt for a text that is not a number.
std::optional<Value> valueForColumn(const Value& value, const FormColumn& column) {
  if (value.isNull()) return Value();
  if (column.type == SqlType::Text || column.type == SqlType::DateTime) return Value(value.toText());
  std::optional<Decimal> number = value.isNumber() ? value.toDecimal() : Decimal::parse(value.toText());
  if (!number) return std::nullopt;
  // The column's declared precision governs how a number is held (half away
  // from zero), so the field shows and a save stores the same figure on
  // every database.
  if (column.type == SqlType::Decimal) return Value(number->rounded(column.scale));
  if (column.type == SqlType::Integer) return Value(number->rounded(0));
  return Value(*number);
}

}  // namespace

QString selectColumns(const PageFormDefinition& definition) {
  QStringList selected;
  for (const FormColumn& column : definition.columns)
    selected.push_back(column.constant.isEmpty() ? column.name
                                                 : column.constant + QStringLiteral(" AS ") + column.name);
  return selected.join(QStringLiteral(", "));
}

PageForm::PageForm(QObject* parent) : QObject(parent) {}

void PageForm::setDefinition(const PageFormDefinition& definition) {
  std::map<QString, Expression> expressions = readExpressions(definition);
  std::map<QString, DisplayFormat> formats = readFormats(definition);
  std::map<QString, EditMask> masks = readMasks(definition);
  checkKeysAndCodeTables(definition);

  definition_ = &definition;
  expressions_ = std::move(expressions);
  formats_ = std::move(formats);
  masks_ = std::move(masks);
  rows_.clear();
  objectTexts_.clear();
  objectVisible_.clear();
  for (const LayoutCell& cell : definition.layout) {
    if (cell.name.isEmpty()) continue;
    objectVisible_[cell.name] = cell.visible;
    if (cell.kind == LayoutCell::Kind::Label) objectTexts_[cell.name] = cell.text;
  }
  emit definitionChanged();
}

int PageForm::columnIndex(const QString& column) const {
  if (!definition_) return -1;
  for (size_t i = 0; i < definition_->columns.size(); ++i)
    if (definition_->columns[i].name == column) return static_cast<int>(i);
  return -1;
}

const PageForm::Row* PageForm::rowAt(int row) const {
  if (row < 1 || row > rowCount()) return nullptr;
  return &rows_[static_cast<size_t>(row - 1)];
}

long PageForm::retrieve(const std::vector<Value>& arguments) {
  std::optional<std::vector<std::vector<QVariant>>> result;
  if (definition_ && connection_ && arguments.size() == definition_->arguments.size())
    result = connection_->selectRows(selectStatement(*definition_), arguments);
  return retrieved(std::move(result));
}

long PageForm::retrieved(std::optional<std::vector<std::vector<QVariant>>> result) {
  Q_ASSERT(!result || (definition_ && connection_));
  rows_.clear();
  bool numbersRead = true;
  if (result) {
    for (const std::vector<QVariant>& record : *result) {
      Row row;
      for (size_t i = 0; i < definition_->columns.size() && numbersRead; ++i) {
        const FormColumn& column = definition_->columns[i];
        // A number column holding what is no number fails the retrieve:
        // an empty field would pass it off as a value that is not there.
        numbersRead = column.type == SqlType::Text || column.type == SqlType::DateTime || numberFromSql(record.at(i));
        if (!numbersRead)
          connection_->recordError(
              QStringLiteral("%1 的列 %2 中的值 \"%3\" 不是数字")
                  .arg(definition_->updateTable.isEmpty() ? objectName() : definition_->updateTable, column.name,
                       record.at(i).toString()));
        else
          row.values.push_back(valueOfColumn(record.at(i), column));
      }
      if (!numbersRead) break;
      row.original = row.values;
      row.stored = true;
      rows_.push_back(std::move(row));
    }
  }
  if (!numbersRead) {
    rows_.clear();
    result.reset();
  }
  emit dataChanged();
  return result ? static_cast<long>(rows_.size()) : -1;
}

int PageForm::insertRow() {
  if (!definition_) return -1;
  Row row;
  row.values.resize(definition_->columns.size());
  rows_.push_back(std::move(row));
  emit dataChanged();
  return rowCount();
}

Value PageForm::item(int row, const QString& column) const {
  const Row* r = rowAt(row);
  const int index = columnIndex(column);
  if (!r || index < 0) return Value();
  return r->values[static_cast<size_t>(index)];
}

bool PageForm::setItem(int row, const QString& column, const Value& value) {
  const int index = columnIndex(column);
  if (!rowAt(row) || index < 0) return false;
  std::optional<Value> held = valueForColumn(value, definition_->columns[static_cast<size_t>(index)]);
  if (!held) return false;
  Row& r = rows_[static_cast<size_t>(row - 1)];
  r.values[static_cast<size_t>(index)] = *held;
  r.changed.insert(index);
  emit dataChanged();
  return true;
}

Decimal PageForm::numberOf(const Row& row, const QString& name) const {
  const int index = columnIndex(name);
  if (index >= 0) return row.values[static_cast<size_t>(index)].toDecimal();
  auto expression = expressions_.find(name);
  if (expression == expressions_.end()) return Decimal();
  return expression->second.evaluate([&](const QString& used) { return numberOf(row, used); });
}

Decimal PageForm::computed(int row, const QString& field) const {
  const Row* r = rowAt(row);
  if (!r || !expressions_.count(field)) return Decimal();
  return numberOf(*r, field);
}

const DisplayFormat& PageForm::displayFormat(const QString& name) const {
  const auto format = formats_.find(name);
  Q_ASSERT(format != formats_.end());
  return format->second;
}

QString PageForm::displayText(int row, const QString& name) const {
  const Row* r = rowAt(row);
  auto format = formats_.find(name);
  if (!r || format == formats_.end()) return QString();
  const int index = columnIndex(name);
  if (index < 0) return format->second.format(numberOf(*r, name));
  const FormColumn& column = definition_->columns[static_cast<size_t>(index)];
  const Value& value = r->values[static_cast<size_t>(index)];
  if (!column.codeTable.isEmpty() && !value.isNull()) {
    for (const CodeTableEntry& entry : definition_->codeTables.at(column.codeTable))
      if (entry.value == value.toText()) return entry.display;
  }
  return format->second.format(value);
}

void PageForm::setObjectText(const QString& name, const QString& text) {
  auto found = objectTexts_.find(name);
  if (found == objectTexts_.end() || found->second == text) return;
  found->second = text;
  emit objectsChanged();
}

QString PageForm::objectText(const QString& name) const {
  auto found = objectTexts_.find(name);
  return found == objectTexts_.end() ? QString() : found->second;
}

void PageForm::setObjectVisible(const QString& name, bool visible) {
  auto found = objectVisible_.find(name);
  if (found == objectVisible_.end() || found->second == visible) return;
  found->second = visible;
  emit objectsChanged();
}

bool PageForm::objectVisible(const QString& name) const {
  auto found = objectVisible_.find(name);
  return found != objectVisible_.end() && found->second;
}

bool PageForm::hasObject(const QString& name) const { return objectVisible_.count(name) > 0; }

void PageForm::setReadOnly(bool readOnly) {
  if (readOnly_ == readOnly) return;
  readOnly_ = readOnly;
  emit readOnlyChanged(readOnly);
}

// A typed text fits when it passes the column's edit mask and its type: a
// number column takes no more fraction digits than its scale, an integer
// column only whole numbers of its 32-bit range, a text column no more
// characters than its limit. A number column without a mask takes any number
// of its type, signed or not. The empty text enters NULL.
std::optional<Value> PageForm::entryValue(const FormColumn& column, const QString& text) const {
  if (column.type == SqlType::Text || column.type == SqlType::DateTime) {
    if (text.isEmpty()) return Value();
    if (column.textLimit > 0 && text.size() > column.textLimit) return std::nullopt;
    return Value(text);
  }
  auto mask = masks_.find(column.name);
  std::optional<Decimal> number = mask != masks_.end() ? mask->second.accept(text) : Decimal::parse(text);
  if (!number) return std::nullopt;
  if (number->isNull()) return Value();
  if (column.type == SqlType::Integer) {
    if (!number->rounded(0).sameAs(*number)) return std::nullopt;
    if (*number < Decimal(std::numeric_limits<int>::min()) || *number > Decimal(std::numeric_limits<int>::max()))
      return std::nullopt;
  } else if (column.type == SqlType::Decimal && !number->rounded(column.scale).sameAs(*number)) {
    return std::nullopt;
  }
  return Value(*number);
}

bool PageForm::enterText(int row, const QString& column, const QString& text) {
  const int index = columnIndex(column);
  if (readOnly_ || !rowAt(row) || index < 0) return false;
  const FormColumn& definitionColumn = definition_->columns[static_cast<size_t>(index)];
  if (definitionColumn.entryPosition <= 0) return false;
  std::optional<Value> value = entryValue(definitionColumn, text);
  if (!value) {
    emit itemError(row, column, text);
    return false;
  }
  setItem(row, column, *value);
  emit itemChanged(row, column, text);
  return true;
}

// A number is compared at the column's declared precision, as the form
// holds it: SQLite may keep more digits than the scale. Both sides are
// rounded, so that SQLite compares the bound text as a number too.
QString PageForm::storedEquals(const FormColumn& column) const {
  if (column.type != SqlType::Decimal && column.type != SqlType::Integer)
    return connection_->nullSafeEquals(column.name, QStringLiteral("?"));
  const int scale = column.type == SqlType::Integer ? 0 : column.scale;
  return connection_->nullSafeEquals(QStringLiteral("round(%1, %2)").arg(column.name).arg(scale),
                                     QStringLiteral("round(?, %1)").arg(scale));
}

QString PageForm::keyConditions(const Row& row, std::vector<Value>& params) const {
  QStringList conditions;
  for (const QString& key : definition_->keyColumns) {
    conditions.push_back(key + QStringLiteral(" = ?"));
    params.push_back(row.original[static_cast<size_t>(columnIndex(key))]);
  }
  return conditions.join(QStringLiteral(" AND "));
}

// Reads the row's stored `columns` again and names the first that does not
// hold its `expected` value. A row that is gone, or a failed read, names none.
void PageForm::findStale(const Row& row, const std::vector<int>& columns, const std::vector<Value>& expected) {
  QStringList names;
  for (int index : columns) names.push_back(definition_->columns[static_cast<size_t>(index)].name);
  std::vector<Value> params;
  const QString sql = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                      definition_->updateTable + QStringLiteral(" WHERE ") + keyConditions(row, params);
  const std::optional<std::vector<QVariant>> stored = connection_->selectRow(sql, params);
  if (!stored) return;
  for (size_t i = 0; i < columns.size(); ++i) {
    const FormColumn& column = definition_->columns[static_cast<size_t>(columns[i])];
    const Value value = valueOfColumn(stored->at(i), column);
    if (value.sameAs(expected[i])) continue;
    stale_ = StaleFigure{column.name, formats_.at(column.name).format(value)};
    return;
  }
}

int PageForm::update() {
  stale_.reset();
  if (!definition_) return -1;
  for (const Row& row : rows_) {
    QStringList assignments;
    std::vector<Value> params;
    std::vector<int> written;
    for (int index : row.changed) {
      const FormColumn& column = definition_->columns[static_cast<size_t>(index)];
      if (!isSavedColumn(column)) continue;
      // A column written with the value it was loaded with changes nothing
      // here, and must not undo another user's change of it meanwhile.
      if (row.stored && row.values[static_cast<size_t>(index)].sameAs(row.original[static_cast<size_t>(index)]))
        continue;
      assignments.push_back(column.name + QStringLiteral(" = ?"));
      params.push_back(row.values[static_cast<size_t>(index)]);
      written.push_back(index);
    }
    if (assignments.isEmpty()) continue;
    // A row with changes needs its stored counterpart: the form never
    // inserts one, so a new row with values to write cannot be saved.
    if (!row.stored || definition_->updateTable.isEmpty() || !connection_) return -1;
    QStringList conditions{keyConditions(row, params)};
    std::vector<Value> loaded;
    for (int index : written) {
      conditions.push_back(storedEquals(definition_->columns[static_cast<size_t>(index)]));
      loaded.push_back(row.original[static_cast<size_t>(index)]);
    }
    params.insert(params.end(), loaded.begin(), loaded.end());
    const QString sql = QStringLiteral("UPDATE ") + definition_->updateTable + QStringLiteral(" SET ") +
                        assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                        conditions.join(QStringLiteral(" AND "));
    const long long changed = connection_->execute(sql, params);
    if (changed == 0) findStale(row, written, loaded);
    if (changed < 1) return -1;
  }
  return 1;
}

int PageForm::checkStored(const QStringList& columns) {
  stale_.reset();
  const Row* row = rowAt(1);
  if (!row || !row->stored || definition_->updateTable.isEmpty() || !connection_) return -1;
  std::vector<Value> params;
  QStringList conditions{keyConditions(*row, params)};
  std::vector<int> checked;
  std::vector<Value> held;
  for (const QString& name : columns) {
    const int index = columnIndex(name);
    Q_ASSERT(index >= 0);
    checked.push_back(index);
    held.push_back(row->values[static_cast<size_t>(index)]);
    conditions.push_back(storedEquals(definition_->columns[static_cast<size_t>(index)]));
  }
  params.insert(params.end(), held.begin(), held.end());
  const QString sql = QStringLiteral("SELECT count(*) FROM ") + definition_->updateTable + QStringLiteral(" WHERE ") +
                      conditions.join(QStringLiteral(" AND "));
  const std::optional<std::vector<QVariant>> found = connection_->selectRow(sql, params);
  if (!found) return -1;
  if (found->at(0).toLongLong() > 0) return 1;
  findStale(*row, checked, held);
  return -1;
}

std::vector<PageForm::Change> PageForm::changes() const {
  std::vector<Change> changes;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const Row& row = rows_[r];
    for (int index : row.changed) {
      const FormColumn& column = definition_->columns[static_cast<size_t>(index)];
      const Value& after = row.values[static_cast<size_t>(index)];
      const Value before = row.stored ? row.original[static_cast<size_t>(index)] : Value();
      if (isSavedColumn(column) && !after.sameAs(before))
        changes.push_back({static_cast<int>(r) + 1, column.name, before, after});
    }
  }
  return changes;
}

void PageForm::resetUpdate() {
  for (Row& row : rows_) {
    row.changed.clear();
    if (row.stored) row.original = row.values;
  }
}

bool PageForm::isModified() const {
  for (int row = 1; row <= rowCount(); ++row)
    for (const FormColumn& column : definition_->columns)
      if (isSavedColumn(column) && isColumnModified(row, column.name)) return true;
  return false;
}

bool PageForm::isColumnModified(int row, const QString& column) const {
  const Row* r = rowAt(row);
  const int index = columnIndex(column);
  return r && index >= 0 && r->changed.count(index) > 0;
}

}  // namespace xl
