#include "app/program_entry.h"

#include <cstdio>
#include <string>

#include "app/t_transfer_app.h"

// `fotovuelo [FILE.vuelo]`: the flight file, when given, is opened at start.
int OwlMain(int argc, char* argv[]) {
  if (argc > 2)
    std::fprintf(stderr, "usage: fotovuelo [FILE.vuelo]; only the first file is opened\n");
  TTransferApp app(argc > 1 ? std::string(argv[1]) : std::string());
  return app.Run();
}
