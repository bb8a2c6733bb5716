/*
 * Builds the test ground through the shared course builder, selecting its ground.
 */
#include "playarea/TestGroundScene.h"

#include "playarea/CourseScene.h"

namespace play {

void buildTestGroundScene(engine::Engine& engine) { buildCourseScene(engine, CourseGround::TestGround, false); }

} // namespace play
