// A relative include, which the layer check must catch.
#include "../../playarea/PlayArea.h"
