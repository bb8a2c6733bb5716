#include "engine/core/Log.h"

#include "engine/core/TextEscape.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

std::shared_ptr<spdlog::logger>& logger() {
  // Logs go to standard error by default so that the console's answers on
  // standard output stay machine-readable.
  static std::shared_ptr<spdlog::logger> instance = [] {
    auto l = spdlog::stderr_logger_st("parking");
    l->set_pattern("[%H:%M:%S.%e] [%l] %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return instance;
}

spdlog::level::level_enum toSpd(LogLevel level) {
  switch (level) {
  case LogLevel::Debug: return spdlog::level::debug;
  case LogLevel::Info: return spdlog::level::info;
  case LogLevel::Warn: return spdlog::level::warn;
  case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

} // namespace

// Every line stays one line: messages quote servers, files and players' input.
void logLine(LogLevel level, std::string_view text) { logger()->log(toSpd(level), "{}", escapeForLine(text)); }

void setLogLevel(LogLevel level) { logger()->set_level(toSpd(level)); }

void logToStderr() { logger(); }

} // namespace engine
