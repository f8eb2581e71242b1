// While one lives, the calling thread is held to the permission bits of files and folders even
// when it runs as root: it drops the capabilities that override them (and takes them back at
// the end). Tests of a folder that cannot be written or a file that cannot be read use it, as
// tests run as root on CI. Where it cannot hold (kHostFileKinds false) it does nothing.
#pragma once

namespace testing_support {

/// Whether files can be pipes and permission bits hold for the program: on the machine itself,
/// not under node, whose file system shows the program plain files with node's rights.
#if defined(__linux__)
inline constexpr bool kHostFileKinds = true;
#else
inline constexpr bool kHostFileKinds = false;
#endif

class PermissionsEnforced {
public:
    PermissionsEnforced();
    ~PermissionsEnforced();
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

private:
    [[maybe_unused]] unsigned effective_ = 0;  // (unused where capabilities cannot be dropped)
    [[maybe_unused]] bool changed_ = false;
};

}  // namespace testing_support
