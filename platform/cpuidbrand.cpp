/*
 * Reads the processor's brand text through a small cpuid() wrapper, one for each compiler family;
 * where neither applies, the buffer stays zero and the result is empty.
 */
#include "cpuidbrand.h"

#include <cstring>

#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <intrin.h>
#define KORVANEL_HAS_CPUID 1
static void cpuid(unsigned function, unsigned regs[4])
{
    int r[4];
    __cpuid(r, static_cast<int>(function));
    for (int i = 0; i < 4; ++i)
        regs[i] = static_cast<unsigned>(r[i]);
}
#elif (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <cpuid.h>
#define KORVANEL_HAS_CPUID 1
static void cpuid(unsigned function, unsigned regs[4])
{
    __cpuid(function, regs[0], regs[1], regs[2], regs[3]);
}
#endif

namespace platform {

std::string cpuidBrandString()
{
    char buffer[64];
    std::memset(buffer, 0, sizeof buffer);
#ifdef KORVANEL_HAS_CPUID
    unsigned regs[4] = {0, 0, 0, 0};
    cpuid(0x80000000u, regs);
    // Function 0x80000000 returns the highest extended function. If that is below 0x80000000, the
    // loop never runs.
    const unsigned highest = regs[0];
    // The brand lives in functions 0x80000002..4, 16 bytes each, in the
    // register order EAX, EBX, ECX, EDX.
    for (unsigned function = 0x80000000u; function <= highest && function >= 0x80000000u; ++function) {
        cpuid(function, regs);
        // Function 0x80000003, for example, fills bytes 16 to 31. The three parts take 48 of the
        // 64 bytes, so a zero always follows the text.
        if (function >= 0x80000002u && function <= 0x80000004u)
            std::memcpy(buffer + 16 * (function - 0x80000002u), regs, 16);
        if (function == 0xffffffffu)
            break;
    }
#endif
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

} // namespace platform
