#pragma once
#include <vector>

#include "engine/core/math.h"
