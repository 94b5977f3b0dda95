#pragma once

#include "planning/vehicles/vehicles.h"
#include "settings/inifile.h"

#include <vector>

// The user's own vehicles in the settings file, in a section of their own:
//
//   [MYTRUCKS]
//   COUNT=2
//   T1=7700;2480;2600;12000;Фургон 7,7 м
//   T2=12000;2450;2500;;Прицеп без ограничения массы
//
// Each entry holds the inner length, width and height in millimetres, the payload in kilograms
// (empty when none is known; a point before the fraction, whatever the locale) and the name
// last, so a name may hold any character. An own vehicle is taken at exactly its sizes.
inline constexpr const char* OwnVehiclesSection = "MYTRUCKS";

// The vehicles of the section in order. An entry that does not read as such a line, or that
// the vehicle table would refuse (a name already used, a size that is not positive), is
// skipped.
std::vector<Vehicle> ReadOwnVehicles(const IniFile& file);

// Writes the list in place of the one in the file: COUNT and T1, T2, ... are set, entries of a
// longer earlier list are removed, and every other line stays. A file without the section and
// no vehicles to keep is left as it was.
void WriteOwnVehicles(IniFile& file, const std::vector<Vehicle>& vehicles);
