#pragma once
namespace app {
class Console;
/// `course` (the active course: index, markers, current marker, parking place, heading) and `markers`.
void addCourseCommands(Console& console);
} // namespace app
