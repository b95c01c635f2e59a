#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace xl {

// Where the program finds its settings and keeps its data, after the
// platform's conventions (QStandardPaths): on Linux the system files
// $XDG_CONFIG_DIRS/xl314/xl314.ini (/etc/xdg/xl314/xl314.ini), the user's
// $XDG_CONFIG_HOME/xl314/xl314.ini (~/.config/xl314/xl314.ini) and the data
// folder $XDG_DATA_HOME/xl314 (~/.local/share/xl314).

// The system's settings files, the least important first.
QStringList systemSettingsFiles();
// The user's settings file; nullopt when there is no user folder.
std::optional<QString> userSettingsFile();
// The user's data folder; nullopt when there is no user folder.
std::optional<QString> userDataFolder();

// Said when something needs the user's folder and there is none (no HOME,
// as under cron, systemd or env -i).
QString noUserFolderMessage();

}  // namespace xl
