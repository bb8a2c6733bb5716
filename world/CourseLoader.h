#pragma once
// Reading courses from their text files. A course that cannot be read (bad
// syntax, a missing or unknown field, an unknown object kind, a number that
// is not finite) comes back without a course and with its faults; every
// fault names the file, the course and the field.
#include "world/Course.h"

#include <optional>
#include <string>
#include <vector>

namespace world {

struct CourseLoad {
  std::optional<Course> course;
  std::vector<std::string> faults;
};

/// Parses one course from its text; `file` names it in faults.
CourseLoad parseCourse(const std::string& text, const std::string& file);
/// Reads and parses one course file.
CourseLoad loadCourseFile(const std::string& path);

/// The folder the shipped courses live in.
std::string shippedCourseDir();
/// The file of the course of (mode, level) in a folder: DIR/course-M-LL.json.
std::string courseFilePath(const std::string& dir, int mode, int level);

/// One fault line: "FILE: course NAME: FIELD: MESSAGE" (NAME "?" while unknown).
std::string courseFault(const std::string& file, const std::string& course, const std::string& field,
                        const std::string& message);

} // namespace world
