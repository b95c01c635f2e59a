#pragma once

#include <QString>

namespace xl {

// The groups and keys of the program's settings files: [host] holds the
// host values, [station.NN] the finance flag and tax rate of station NN,
// [gui] the window's list of recently opened databases, the folder its
// file dialogs open in and its size and place.
QString hostSettingsGroup();
QString guiSettingsGroup();
// The station whose section `group` is; empty when it is none.
QString stationOfSettingsGroup(const QString& group);
// The keys a station's section may hold.
const QStringList& stationSettingsKeys();

// How many recently opened databases the window keeps.
constexpr int kRecentDatabaseCount = 5;
// The key of the recent database at `index` (0 the newest): recent_1 ….
QString recentDatabaseKey(int index);
bool isRecentDatabaseKey(const QString& key);
// The folder of the file last chosen in a file dialog.
QString fileDialogFolderKey();
// The main window's geometry and maximised state (QWidget::saveGeometry, base64).
QString windowGeometryKey();

// Whether `key` may stand in `group` of a settings file; with an empty key,
// whether the group is known.
bool isSettingsKey(const QString& group, const QString& key);

}  // namespace xl
