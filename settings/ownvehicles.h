#pragma once

#include "planning/vehicles/vehicles.h"
#include "settings/inifile.h"

#include <vector>

// The user's own vehicles in the settings file, in a section of their own:
//
//   [MYTRUCKS]
//   COUNT=2
//   T1=7700;2480;2600;12000;Фургон 7,7 м
//   T1DOOR=2400;2500
//   T1AXLES=1500;9200;2100;4200;11500;24000
//   T1ROOM=50;50;50
//   T2=12000;2450;2500;;Прицеп без ограничения массы
//
// Each entry holds the inner length, width and height in millimetres, the payload in kilograms
// (empty when none is known; a point before the fraction, whatever the locale) and the name
// last, so a name may hold any character. Beside an entry, each optional:
//  - DOOR: the door opening's width and height, where it is smaller than the inner section
//    (without it the doors open the whole section);
//  - AXLES: a semi-trailer's kingpin and the middle of its axle group along the floor from the
//    front wall in millimetres, what the empty trailer puts on each and the most each may carry
//    in all, in kilograms (without it the axle loads are not worked out);
//  - ROOM: the forklift's room along the floor, across it and above the load, in whole
//    millimetres (without it none: an own vehicle is taken at exactly its sizes).
// Files written before these keys existed read as before.
inline constexpr const char* OwnVehiclesSection = "MYTRUCKS";

// The vehicles of the section in order. An entry that does not read as such a line, whose
// figures beside it do not read, or that the vehicle table would refuse (a name already used, a
// size that is not positive, a door wider than the inside), is skipped.
std::vector<Vehicle> ReadOwnVehicles(const IniFile& file);

// Writes the list in place of the one in the file: COUNT and T1, T2, ... with the figures beside
// them are set, figures a vehicle no longer has and entries of a longer earlier list are
// removed, and every other line stays. A file without the section and no vehicles to keep is
// left as it was.
void WriteOwnVehicles(IniFile& file, const std::vector<Vehicle>& vehicles);
