// Where tests find the build tree, the source tree and the kit's built programs.
// Both trees are known when the tests are built; KIT_BUILD_DIR and KIT_SOURCE_DIR in the
// environment override them.
#pragma once

#include <string>

namespace kit::test {

// The build directory (KIT_BUILD_DIR, else the tree the tests were built in). No trailing "/".
std::string buildDir();

// The source directory (KIT_SOURCE_DIR, else the tree the tests were built from).
std::string sourceDir();

// The full path of a program built by the kit, e.g. programPath("Dravik32") is
// buildDir() + "/bin/Dravik32". The file need not exist.
std::string programPath(const std::string &name);

// True when an executable of this name is found on PATH (for the peers: gpasm, gpsim, gpvc).
bool toolOnPath(const std::string &name);

} // namespace kit::test
