#pragma once

#include "render/canvas.h"

#include <string>
#include <vector>

struct Calculation;

// The colour and the text option change how the results look, never what they say, so the
// window applies them to the last calculation instead of calculating again. It calculates with
// the text block on whatever the option says, so that the lines are there when the option is
// turned on later: the load's are the calculation's text block, the best layer's arrive with
// the advice (`bestLines`).
void ApplyPictureOptions(Calculation& calculation, Colour colour, bool addText,
                         const std::vector<std::string>& bestLines);
