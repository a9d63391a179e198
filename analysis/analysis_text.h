// The planning analysis as one Spanish text in the report's plain style: one
// figure a line, "label unit = value"; warnings begin with "Atención:"; a
// figure that needs an input left empty gives way to a line saying what to
// enter. Windows-1252 with CR LF line ends, as the report buffer holds its
// text: the window shows it through the framework, fotovuelo-calc writes it
// as UTF-8 with LF.
#pragma once

#include <string>

#include "analysis/analysis.h"

namespace fotovuelo::analysis {

std::string AnalysisText(const Analysis& analysis);

}  // namespace fotovuelo::analysis
