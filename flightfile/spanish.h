// Spanish message texts, written in UTF-8 in the source and held in
// Windows-1252 as every text of the program is: "línea"_es is a std::string,
// so pieces join with + as English ones do.
#pragma once

#include <string>

#include "text/cp1252.h"

namespace fotovuelo::flightfile {

template <cp1252::Literal L>
std::string operator""_es() {
  return std::string(L.view());
}

}  // namespace fotovuelo::flightfile
