#include "ToolMessages.hh"

#include <cstdio>
#include <iostream>

namespace ZqTool {

void Error(const std::string& message) { std::cerr << "zqpartutils: " << message << std::endl; }

std::string FormatReal(double value, const char* format) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace ZqTool
