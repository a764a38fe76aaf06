/*
 * Answers from a process-wide override while one is set and otherwise asks the system; passing
 * std::nullopt removes the override again.
 */
#include "displaypower.h"
#include "platform.h"
#include "testhooks.h"

namespace platform {

static std::optional<bool> &displayPowerOverride()
{
    static std::optional<bool> on;
    return on;
}

bool displayPoweredOn()
{
    const std::optional<bool> &on = displayPowerOverride();
    return on ? *on : systemDisplayPoweredOn();
}

void overrideDisplayPower(std::optional<bool> on)
{
    displayPowerOverride() = on;
}

} // namespace platform
