// The complete service address, for programs that need to know it (the demo service listens on it).
#pragma once

#include <string>

// Decodes the stored address and joins its four pieces. The service query does not use this: it decodes the
// pieces itself at every query.
std::u16string ServiceAddress();
