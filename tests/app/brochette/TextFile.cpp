/*
 * Copies a file's raw bytes into a string, so line ends reach comparisons unchanged.
 */
#include "TextFile.h"

#include <fstream>
#include <sstream>

namespace brochette_test {

std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace brochette_test
