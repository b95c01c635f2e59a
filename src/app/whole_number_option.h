#pragma once

#include <QString>
#include <optional>

namespace xl {

// The value of an option that is a whole number from `low` to `high`: the
// whole text is digits, with a '-' before them where `low` is negative; no
// blanks, signs or line ends around them. nullopt for any other text.
std::optional<long long> wholeNumberOption(const QString& text, long long low, long long high);

}  // namespace xl
