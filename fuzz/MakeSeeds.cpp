// Writes a first corpus for the fuzz targets: small feeds, a PNG and a JPEG.
#include "tests/image/TestPictures.h"

#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string feed = argv[1], image = argv[2];
  std::ofstream(feed + "/spaces") << " http://h/p.png , market://details?id=a , Other Game \r\n";
  std::ofstream(feed + "/tabs") << "http://h/p.png,\tmarket://details?id=a,\tOther Game\n";
  std::ofstream(feed + "/short") << "a,b";
  std::ofstream(image + "/poster.png", std::ios::binary) << testing_pictures::png(16, 9);
  std::ofstream(image + "/poster.jpg", std::ios::binary) << testing_pictures::jpeg(16, 9);
  return 0;
}
