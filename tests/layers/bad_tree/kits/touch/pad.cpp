#include "kits/touch/pad.h"

#include "engine/core/clock.h"
#  include "game/tutorial/steps.h"
