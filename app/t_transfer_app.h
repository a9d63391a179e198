// The application object: builds the main frame around TTransferWindow.
#pragma once

#include <string>

#include "framework/t_application.h"

class TTransferApp : public framework::TApplication {
 public:
  // startFile, when not empty, is the flight file opened at start.
  explicit TTransferApp(std::string startFile = {});
  ~TTransferApp() override;

 protected:
  void InitMainWindow() override;

 private:
  std::string startFile_;
};
