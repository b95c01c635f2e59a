#pragma once

#include "host/host_values.h"

#include <QCommandLineParser>

namespace xl {

// Registers the host-value options that the GUI and every subcommand take:
// --settings, --station, --year, --month, --period-start, --period-end,
// --finance, --tax-rate, --title, --area, --upload-dir, --db and the flag
// --allow-empty-station.
void addHostOptions(QCommandLineParser& parser);
HostOptions hostOptionsFrom(const QCommandLineParser& parser);

}  // namespace xl
