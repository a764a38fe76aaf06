#pragma once

// Where tests stand in for the system. The program itself never calls these.

#include <optional>

namespace platform {

// The displays are taken as on or off until the override is cleared with
// std::nullopt.
void overrideDisplayPower(std::optional<bool> on);

} // namespace platform
