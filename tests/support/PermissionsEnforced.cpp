/*
 * Clears three capability bits from the calling thread's effective set and writes the saved set
 * back at the end, through the raw system calls. The permitted set is left as it was, which is
 * what allows the bits to be raised again. Outside Linux both steps are empty.
 */
#include "support/PermissionsEnforced.h"

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace testing_support {

#if defined(__linux__)
namespace {
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool Get(__user_cap_data_struct (&data)[2]) {
    // Version 3 of the interface fills two 32-bit halves, hence the array of two; pid 0 means the
    // calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool Set(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}
}  // namespace

PermissionsEnforced::PermissionsEnforced() {
    __user_cap_data_struct data[2]{};
    if (!Get(data)) return;
    effective_ = data[0].effective;
    data[0].effective &= ~kOverrides;
    // Stays false if the call fails, and the destructor then restores nothing.
    changed_ = Set(data);
}

PermissionsEnforced::~PermissionsEnforced() {
    __user_cap_data_struct data[2]{};
    if (!changed_ || !Get(data)) return;
    data[0].effective = effective_;
    Set(data);
}

#else
PermissionsEnforced::PermissionsEnforced() = default;
PermissionsEnforced::~PermissionsEnforced() = default;
#endif

}  // namespace testing_support
