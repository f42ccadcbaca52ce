/*
 * Defines an output stream that writes through std::cout's buffer.
 */
#include "Zqcout.hh"

#include <iostream>

std::ostream Zqcout(std::cout.rdbuf());
