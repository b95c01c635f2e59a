#pragma once

#include <QString>
#include <optional>

namespace xl {

// The HTML text of a help topic, held as a resource of the program
// (":/help/<topic>.html"); nothing for a topic the program has no text for.
std::optional<QString> helpTopicHtml(int topic);

// The same text without markup, for a console.
std::optional<QString> helpTopicText(int topic);

}  // namespace xl
