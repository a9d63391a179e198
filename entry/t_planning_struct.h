// The planning record: what the "Planificación" dialog shows and stores, the
// eight inputs of the planning analysis beside the flight data record. Its
// fields lie in the order the dialog creates its edits (the order of
// analysis::PlanningField), each as wide as its field's text limit,
// terminator included; texts are NUL-terminated Windows-1252.
#pragma once

#include <cstddef>

struct TPlanningStruct {
  char PixelSize[8];        // µm, digital camera
  char CameraCycle[7];      // s, the shortest time between two exposures
  char Date[11];            // YYYY-MM-DD, local
  char UtcOffset[7];        // h, local time less UTC
  char SunMinElevation[5];  // degrees; empty: 30
  char WindFrom[6];         // degrees from north it blows from
  char WindSpeed[6];        // km/h; empty: calm
  char BankAngle[5];        // degrees in the turns; empty: 20
};

// All chars: no padding, so a transfer walks the fields from the first byte.
static_assert(sizeof(TPlanningStruct) == 8 + 7 + 11 + 7 + 5 + 6 + 6 + 5);
