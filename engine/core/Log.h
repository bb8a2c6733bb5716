#pragma once
// The diagnostic log. Formatting happens here; spdlog stays behind Log.cpp so
// that only one translation unit pays for its headers.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

/// Writes one line to the diagnostic log.
void logLine(LogLevel level, std::string_view text);
/// Only messages at this level or above are written (Info by default).
void setLogLevel(LogLevel level);
/// Sends the log to standard error instead of standard output (the console
/// keeps standard output for its answers).
void logToStderr();

template <typename... Args> void logInfo(fmt::format_string<Args...> f, Args&&... args) {
  logLine(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void logWarn(fmt::format_string<Args...> f, Args&&... args) {
  logLine(LogLevel::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void logError(fmt::format_string<Args...> f, Args&&... args) {
  logLine(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void logDebug(fmt::format_string<Args...> f, Args&&... args) {
  logLine(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}

} // namespace engine
