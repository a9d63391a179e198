// The entry points of the printed report's plugin, a library of the desktop
// program's build that holds the toolkit: fotovuelo-calc opens it with
// dlopen only for --format pdf, so that its start-up never pays for the
// toolkit's shared libraries. The symbols are plain C names; the data
// crosses as the C++ types both sides are built with from the same sources.
#pragma once

#include <string>

#include "flightfile/flight.h"

// Raised whenever the data crossing the interface changes shape.
inline constexpr int kPdfPluginVersion = 2;

extern "C" {
// The version the plugin was built with.
int fotovuelo_pdf_plugin_version();

// The document "&Imprimir..." prints for `flight`, whose file is `file_path`
// (empty: none), dated today as the desktop program dates it, its texts in
// `language` (an exports::Language), as PDF bytes in `pdf`. Returns 1, or 0
// with the English reason in `error`.
int fotovuelo_pdf_write(const fotovuelo::flightfile::Flight* flight, const char* file_path,
                        int language, std::string* pdf, std::string* error);
}

// The names dlsym looks up.
inline constexpr const char* kPdfPluginVersionSymbol = "fotovuelo_pdf_plugin_version";
inline constexpr const char* kPdfWriteSymbol = "fotovuelo_pdf_write";
