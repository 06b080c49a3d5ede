#pragma once

#include <unistd.h>

// While it lives, file access goes with the rights of an ordinary user also when the tests run as
// root, whom permission bits do not stop. Files that it is to reach must be open to others.
class OrdinaryUser {
public:
    OrdinaryUser()
    {
        if (::geteuid() != 0 || ::setegid(65534) != 0)
            return;
        m_switched = ::seteuid(65534) == 0;
        if (!m_switched) {
            [[maybe_unused]] int g = ::setegid(0);
        }
    }
    ~OrdinaryUser()
    {
        if (m_switched) {
            [[maybe_unused]] int a = ::seteuid(0);
            [[maybe_unused]] int b = ::setegid(0);
        }
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool m_switched = false;
};
