// The arguments the game runs with: those after the program's name, and in a web page those its
// address asks for (index.html?autoplay&levels=3, see ArgumentsFromQuery).
#pragma once

#include <string>
#include <vector>

std::vector<std::string> ProgramArguments(int argc, char** argv);
