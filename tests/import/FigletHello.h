#pragma once

#include <string>

// `figlet Hello` (figlet 2.2.5, its standard font): what a peer's banner
// looks like when it is piped into the import.
inline const std::string figletHello =
    " _   _      _ _       \n"
    "| | | | ___| | | ___  \n"
    "| |_| |/ _ \\ | |/ _ \\ \n"
    "|  _  |  __/ | | (_) |\n"
    "|_| |_|\\___|_|_|\\___/ \n"
    "                      \n";
