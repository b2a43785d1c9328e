#include "engine/core/clock.h"
#include "game/director/game_manager.h"
