// ObstacleType: the kinds of hazard, stored in the scene as these numbers.
#pragma once

#include <cstdint>

enum class ObstacleType : int32_t { Knife = 0, Fork = 1, GasStove = 2, Spatula = 3 };
