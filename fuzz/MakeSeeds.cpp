// Writes a first corpus for the fuzz targets: small feeds, a PNG and a JPEG,
// console lines and a course.
#include "tests/image/TestPictures.h"
#include "tests/world/CourseFixture.h"

#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const std::string feed = argv[1], image = argv[2], console = argv[3], course = argv[4];
  std::ofstream(feed + "/spaces") << " http://h/p.png , market://details?id=a , Other Game \r\n";
  std::ofstream(feed + "/tabs") << "http://h/p.png,\tmarket://details?id=a,\tOther Game\n";
  std::ofstream(feed + "/short") << "a,b";
  std::ofstream(image + "/poster.png", std::ios::binary) << testing_pictures::png(16, 9);
  std::ofstream(image + "/poster.jpg", std::ios::binary) << testing_pictures::jpeg(16, 9);
  std::ofstream(console + "/pref") << "pref set string Name \"two words\" # comment";
  std::ofstream(console + "/numbers") << "teleport 13 0.05 -6.5e1 +180";
  std::ofstream(console + "/op") << "op ChooseMode.ModeSelect 4294967298";
  std::ofstream(course + "/good.json") << coursefixture::kGood;
  return 0;
}
