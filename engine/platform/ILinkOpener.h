#pragma once
// Hands a web address to the system's link handler.

#include <string>

namespace engine {

class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;
    // Implementations open only http and https addresses. False when no handler took it.
    virtual bool Open(const std::string& url) = 0;
};

} // namespace engine
