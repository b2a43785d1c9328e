#include "../../game/zones/zone.h"
