// While one lives, the calling thread is held to the permission bits of files and folders even
// when it runs as root: it drops the capabilities that override them (and takes them back at
// the end). Tests of a folder that cannot be written or a file that cannot be read use it, as
// tests run as root on CI; they skip where it cannot hold.
#pragma once

namespace testing_support {

class PermissionsEnforced {
public:
    PermissionsEnforced();
    ~PermissionsEnforced();
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

    /// Whether the permission bits now hold (not for a program under node started as root).
    bool held() const;

private:
    unsigned effective_ = 0;
    bool changed_ = false;
};

}  // namespace testing_support
