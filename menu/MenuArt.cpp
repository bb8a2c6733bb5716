#include "menu/MenuArt.h"

#include "menu/ChooseMode.h"

namespace menu {

void addMoreGamesPictures(ChooseMode& m) {
  struct App {
    const char* picture;
    const char* storeId;
  };
  // Our studio's other games.
  static constexpr App kApps[] = {
      {"camera", "com.parkingstudio.citydrive"},
      {"levels", "com.parkingstudio.truckyard"},
      {"play", "com.parkingstudio.valetrush"},
  };
  m.moregamesTex.clear();
  m.bundleId.clear();
  for (const App& a : kApps) {
    m.moregamesTex.push_back(engine::Sprite::icon(a.picture));
    m.bundleId.emplace_back(a.storeId);
  }
}

} // namespace menu
