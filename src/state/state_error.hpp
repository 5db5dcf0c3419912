// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace morvane {

// The one error the state library reports; what() is a message fit for the user.
class StateError : public std::runtime_error {
public:
    explicit StateError(const std::string& message) : std::runtime_error(message) {}
};

// No backup could be kept before a write, and nothing was written; what() is the reason.
class BackupError : public StateError {
public:
    using StateError::StateError;
};

}  // namespace morvane
