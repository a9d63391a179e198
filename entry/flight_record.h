// The flight data record and the flight of a file, one into the other.
//
// - Every text, check box and line of the information list goes across as
//   it is. A text wider than its field is cut to the field (a flight read
//   from a file never is: the reader checks every width).
// - The radio pairs: "WGS 84" checked is WGS 84, else "Hayford" checked is
//   Hayford, else none; the same for "Analógico" and "Digital". The form
//   lets only one of a pair be checked, and the computation asks only the
//   first, so a record with both is taken as the first.
// - The planning texts of the analysis go to and from their own record,
//   which the "Planificación" dialog shows, field by field.
// - Which line of the information list is selected is a matter of the view,
//   not of the flight: it is not saved, and a record made from a flight has
//   no line selected.
#pragma once

#include "entry/t_planning_struct.h"
#include "entry/t_transfer_struct.h"
#include "flightfile/flight.h"

namespace fotovuelo {

flightfile::Flight FlightOf(const TTransferStruct& record);
// The same with the planning record's texts (the record alone leaves them
// empty).
flightfile::Flight FlightOf(const TTransferStruct& record, const TPlanningStruct& planning);

// A record holding the flight, every text field filled with NUL after its
// text, so two records of one flight are equal byte for byte.
TTransferStruct RecordOf(const flightfile::Flight& flight);
// The planning record holding the flight's planning texts, NUL after each.
TPlanningStruct PlanningRecordOf(const flightfile::Flight& flight);

// Whether two flights hold the same data as a person reads them: the
// information list is compared as the lines it holds, whatever their order,
// because the form's list puts them in its own order.
bool SameData(const flightfile::Flight& a, const flightfile::Flight& b);

}  // namespace fotovuelo
