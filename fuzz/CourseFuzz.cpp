// libFuzzer target: a course file as it may come off a disk or a bad edit.
// Either a course or its faults, never both and never neither.
#include "world/CourseLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const world::CourseLoad load = world::parseCourse(text, "course-1-01.json");
  if (load.course.has_value() == !load.faults.empty()) __builtin_trap();
  return 0;
}
