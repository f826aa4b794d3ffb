#pragma once
// A failure the host reports as one line on standard error, with exit status 1.

#include <stdexcept>
#include <string>

class HostError : public std::runtime_error
{
public:
    explicit HostError(const std::string& strMessage) : std::runtime_error(strMessage) {}
};
