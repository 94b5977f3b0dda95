#pragma once

#include "sheets/pattern.h"

#include <optional>
#include <string>
#include <string_view>

// The pattern as the files a palletiser's software imports. x and y give either each bundle's
// corner nearest the pallet's corner or its centre: cells are taught one or the other, and
// converting by hand is where a half side gets lost. Numbers are written with a point whatever
// the user's locale, since machines read them.

enum class PatternOrigin { Corner, Centre };

// "corner" or "centre", as the files and the command line name them.
const char* PatternOriginName(PatternOrigin origin);
std::optional<PatternOrigin> PatternOriginFromName(std::string_view name);

// "two-block" or "best", as the files and the command line name the layers.
const char* PatternLayerName(PatternLayer layer);
std::optional<PatternLayer> PatternLayerFromName(std::string_view name);

// One row per bundle under a header row, comma separated, CRLF line ends:
// layer,index,x_corner_mm|x_centre_mm,y_…_mm,z_mm,length_mm,width_mm,height_mm,rotation,
// layer_kind,mirrored
std::string PatternCsv(const PalletPattern& pattern, PatternOrigin origin);

// One JSON object as docs/pattern.schema.json describes it.
std::string PatternJson(const PalletPattern& pattern, PatternOrigin origin);
