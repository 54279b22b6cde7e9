#include "display/Descriptors.h"

namespace display {

// Windows gives each process as many handles as its memory allows: there is no
// table of descriptors to run out of.
std::string DescriptorShortage() { return {}; }

}  // namespace display
