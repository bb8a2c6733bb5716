#pragma once
// The console's words: one command line cut into its command and arguments.
#include <string>
#include <vector>

namespace app {

/// Splits a line into words; double quotes group words, # outside quotes
/// starts a comment. A quote left open is an error: nothing is returned and
/// error (when given) says so.
std::vector<std::string> splitCommandLine(const std::string& line, std::string* error = nullptr);

} // namespace app
