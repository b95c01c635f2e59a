/*
 * Fetches the stored rows for several months in bulk and hands them out by form, month or model
 * group. read() joins the columns of all forms on a table into one select list and notes each
 * form's slice of it; the accessors later cut that slice from the rows of the wanted key. A failed
 * read stays nullopt, distinct from an empty list, which means that no row was found.
 */
#include "generation/stored_rows.h"

#include "generation/page_filling.h"
#include "window/report_window.h"

#include <algorithm>

namespace xl {

namespace {

// The forms of one list must share a source table and key columns, because a single definition
// supplies both for the whole read.
constexpr int kProfileForms[] = {1, 2};
constexpr int kRecordForms[] = {3, 4, 5, 6, 7};
constexpr int kModelGroups = 6;

// The key columns that a form on `definition`'s table is retrieved by.
QStringList keyColumnsOf(const PageFormDefinition& definition) {
  QStringList columns;
  for (const auto& [tableColumn, argument] : definition.arguments) columns << tableColumn;
  return columns;
}

}  // namespace

StoredRows StoredRows::read(ReportWindow& window, const std::vector<ReportMonth>& months) {
  Q_ASSERT(!months.empty());
  Q_ASSERT(std::all_of(months.begin(), months.end(),
                       [&](const ReportMonth& m) { return std::count(months.begin(), months.end(), m) == 1; }));
  const WorkingValues& v = window.values();
  SqlConnection& sqlca = window.sqlca();
  const QString station = window.host().gs_yhssgsh;
  StoredRows rows;
  rows.months_ = months;

  // The forms of a table follow each other in its select list.
  QStringList selected;
  size_t width = 0;
  // Returns where the added columns lie: forms of 5 and then 3 columns get the slices {0, 5} and
  // {5, 3}. The count must match the columns in the text, or every later slice shifts.
  auto add = [&](const QString& columns, size_t count) {
    selected << columns;
    const Slice slice{width, count};
    width += count;
    return slice;
  };
  auto addForm = [&](int form, const PageFormDefinition& definition) {
    rows.forms_[static_cast<size_t>(form - 1)] = add(selectColumns(definition), definition.columns.size());
  };

  for (int form : kProfileForms) addForm(form, window.form(form).definition());
  const PageFormDefinition& profile = window.form(kProfileForms[0]).definition();
  rows.profile_ = selectRowsByKeys(sqlca, selected.join(QStringLiteral(", ")), profile.sourceTable,
                                   keyColumnsOf(profile), {{station}});

  // The record table has its own select list, so positions start again at 0.
  selected.clear();
  width = 0;
  for (int form : kRecordForms) addForm(form, form == 3 ? page4Definition(v) : window.form(form).definition());
  const RecordFigureColumns figures = recordFigureColumns(v);
  rows.figures_ = add(figures.columns, figures.count);
  const PageFormDefinition& record = window.form(kRecordForms[1]).definition();
  std::vector<std::vector<Value>> keys;
  // The values must follow the order of the record definition's arguments: station, year, month.
  // The position of a month here is the index that the accessors take.
  for (const ReportMonth& month : months) keys.push_back({station, month.year, month.month});
  rows.records_ =
      selectRowsByKeys(sqlca, selected.join(QStringLiteral(", ")), record.sourceTable, keyColumnsOf(record), keys);

  std::vector<std::vector<Value>> groups;
  for (int group = 1; group <= kModelGroups; ++group) groups.push_back({QString::number(group), station});
  rows.groups_ = selectRowsByKeys(sqlca, QStringLiteral("cybsm"), QStringLiteral("dxl024"),
                                  {QStringLiteral("cybcx"), QStringLiteral("cgsh")}, groups);
  return rows;
}

// Cuts the slice from each row of one key. A key without rows gives an empty list, and a key index
// out of range throws.
std::optional<RowList> StoredRows::sliced(const std::optional<std::vector<RowList>>& rows, size_t key, Slice slice) {
  if (!rows) return std::nullopt;
  RowList part;
  for (const std::vector<QVariant>& row : rows->at(key))
    part.emplace_back(row.begin() + static_cast<qsizetype>(slice.first),
                      row.begin() + static_cast<qsizetype>(slice.first + slice.count));
  return part;
}

bool StoredRows::hasRecord(size_t month) const { return records_ && !records_->at(month).empty(); }

std::optional<RowList> StoredRows::formRows(int form, size_t month) const {
  const Slice slice = forms_.at(static_cast<size_t>(form - 1));
  const bool onProfile = std::find(std::begin(kProfileForms), std::end(kProfileForms), form) != std::end(kProfileForms);
  Q_ASSERT(onProfile || std::find(std::begin(kRecordForms), std::end(kRecordForms), form) != std::end(kRecordForms));
  // The profile was read under the station as its one key, hence index 0 whatever the month.
  return onProfile ? sliced(profile_, 0, slice) : sliced(records_, month, slice);
}

std::optional<RowList> StoredRows::recordFigures(size_t month) const { return sliced(records_, month, figures_); }

std::optional<QString> StoredRows::groupName(int group) const {
  Q_ASSERT(group >= 1 && group <= kModelGroups);
  if (!groups_) return std::nullopt;
  const RowList& names = groups_->at(static_cast<size_t>(group - 1));
  // With two names for a group neither is preferred, so the caller gets none.
  if (names.size() != 1) return std::nullopt;
  return textFromSql(names.front().front());
}

}  // namespace xl
