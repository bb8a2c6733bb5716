// Writes a first corpus for the fuzz targets: small feeds, a PNG and a JPEG,
// console lines and a course.
#include "tests/image/TestPictures.h"
#include "tests/world/CourseFixture.h"

#include <fstream>
#include <string>

namespace {

// Swaps only the first match and returns the text unchanged when there is none. The patterns in
// main() must therefore match kGood byte for byte, spaces included, or the seed comes out equal to
// good.json.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

} // namespace

int main(int argc, char** argv) {
  // Four folders are expected in this order, and argc counts the program's name as the fifth. They
  // must exist beforehand, since std::ofstream creates files but not folders.
  if (argc != 5) return 2;
  const std::string feed = argv[1], image = argv[2], console = argv[3], course = argv[4];
  std::ofstream(feed + "/spaces") << " http://h/p.png , market://details?id=a , Other Game \r\n";
  std::ofstream(feed + "/tabs") << "http://h/p.png,\tmarket://details?id=a,\tOther Game\n";
  std::ofstream(feed + "/short") << "a,b";
  // Binary mode keeps the picture's bytes as made on platforms whose text mode rewrites line ends.
  std::ofstream(image + "/poster.png", std::ios::binary) << testing_pictures::png(16, 9);
  std::ofstream(image + "/poster.jpg", std::ios::binary) << testing_pictures::jpeg(16, 9);
  std::ofstream(console + "/pref") << "pref set string Name \"two words\" # comment";
  std::ofstream(console + "/numbers") << "teleport 13 0.05 -6.5e1 +180";
  // 4294967298 is 2^32 + 2: cut down to 32 bits it would pass for mode 2, so it exercises the
  // range check on whole numbers.
  std::ofstream(console + "/op") << "op ChooseMode.ModeSelect 4294967298";
  // Good courses of several shapes, so that the fuzzer starts from inputs that reach the builder.
  const std::string& good = coursefixture::kGood;
  std::ofstream(course + "/good.json") << good;
  // The pattern takes in the closing brace, so the new keys land inside the same traffic entry.
  std::ofstream(course + "/looping-traffic.json")
      << replaced(good, "\"speed\": 12}", "\"speed\": 8, \"loop\": true, \"triggerSize\": [4, 6], \"colour\": 2}");
  std::ofstream(course + "/running-traffic.json")
      << replaced(good, ", \"trigger\": [10, 20], \"speed\": 12}", ", \"running\": true, \"speed\": 6}");
  std::ofstream(course + "/no-traffic.json")
      << replaced(good, "{\"start\": [25, 27], \"floor\": 2, \"yaw\": 270, \"route\": [[10, 27], [-5, 27]], \"trigger\": [10, "
                        "20], \"speed\": 12}",
                  "");
  // Pattern and replacement both end in a comma, so the first cone stays and whatever follows it
  // in the list still parses.
  std::ofstream(course + "/more-props.json")
      << replaced(good, "{\"kind\": \"cone\", \"at\": [4, 4]},",
                  "{\"kind\": \"cone\", \"at\": [4, 4]}, {\"kind\": \"cone\", \"at\": [-8, 20]}, "
                  "{\"kind\": \"parkedCar\", \"at\": [15.5, -4], \"yaw\": 180, \"model\": 1, \"colour\": 3}, "
                  "{\"kind\": \"barrier\", \"at\": [-8, 28], \"yaw\": 0, \"length\": 1.5}, "
                  "{\"kind\": \"arrow\", \"at\": [5, 25], \"yaw\": 270},");
  return 0;
}
