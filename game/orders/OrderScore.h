// OrderScore: how well a run met its order, read from the order's lines as they stand at the
// end of the run: the lines filled and the stars the level-complete screen shows for them.
#pragma once

#include "game/orders/Challange.h"

#include <vector>

/// The number of lines whose count has reached the number wanted.
int FilledLines(const std::vector<Challange>& order);

/// Three stars for every line filled; two for more than half of the wanted ingredients (a line
/// short, say); one for half or less. An order with no lines has nothing left to want: three.
int StarsFor(const std::vector<Challange>& order);
