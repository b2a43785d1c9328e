#include "sdk/ads/ads.h"
#include "kits/touch/pad.h"
#include <game/zones/zone.h>
