#pragma once

namespace tessarin {

// The desktop program from its command line to its exit code.
int RunTessarin(int argc, char** argv);

}  // namespace tessarin
