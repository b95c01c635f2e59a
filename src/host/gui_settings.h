#pragma once

#include "platform/result.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace xl {

// The [gui] group of the user's settings file, where the window keeps what
// it learns about its user: the databases opened last, the folder of the
// last file chosen, its size and place.

// The group's values in `file`, by key; empty when the file or the group is
// missing. A file that cannot be read strictly fails saying why.
Result<std::map<QString, QString>> readGuiSettings(const QString& file);

// Replaces the group's lines whose keys `replaced` accepts by `values`, in
// their order, at the head of the group, which is added at the end when the
// file has none. The file's other lines stay as they are; the file and its
// folder are created when missing, and the file is replaced whole or not at
// all. A file the strict reader refuses is left alone.
Status writeGuiSettings(const QString& file, const std::function<bool(const QString& key)>& replaced,
                        const std::vector<std::pair<QString, QString>>& values);

}  // namespace xl
