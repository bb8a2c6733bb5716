#include "CourseFixture.h"
