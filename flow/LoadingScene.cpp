#include "flow/LoadingScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "flow/Loading.h"

namespace flow {

void buildLoadingScene(engine::Engine& engine) {
  auto& label = engine.createObject("loadingText");
  auto& text = label.addComponent<engine::Label>("Loading");
  auto& controller = engine.createObject("Loading");
  auto& loading = controller.addComponent<Loading>();
  loading.loadingText = &text;
}

} // namespace flow
