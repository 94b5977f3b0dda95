#include "shell/pictureoptions.h"

#include "shell/calculation.h"

void ApplyPictureOptions(Calculation& calculation, Colour colour, bool addText,
                         const std::vector<std::string>& bestLines) {
    // The report reads the options from the request, as it would from a fresh calculation.
    calculation.Request.Typed.DrawingColour = colour;
    calculation.Request.Typed.AddText = addText;
    calculation.PictureText = addText ? calculation.TextBlock : std::vector<std::string>{};
    calculation.BestPictureText = addText ? bestLines : std::vector<std::string>{};
}
