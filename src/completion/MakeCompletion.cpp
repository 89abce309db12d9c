// Writes bannerix's bash completion script to the file it is given; the
// build runs it to make the file it installs.
#include <fstream>
#include <iostream>

#include "completion/BashCompletion.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FILE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << bashCompletion();
    out.close();
    if (!out) {
        std::cerr << argv[0] << ": cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
