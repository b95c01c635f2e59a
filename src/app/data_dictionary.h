#pragma once

#include <QString>

namespace xl {

// The data dictionary in Markdown: every table and view that the program
// declares, each column with its type and what it holds, and the working
// values of the report window with their meanings, all taken from the
// declarations themselves. docs/data-dictionary.md is this text.
QString dataDictionaryMarkdown();

}  // namespace xl
