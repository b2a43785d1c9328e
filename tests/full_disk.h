#pragma once
// While one lives, no regular file of this process may grow: every write that would add a byte
// fails as it would on a full disk (the file size limit, with its signal ignored).
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace testsupport {

class FullDisk {
  public:
    FullDisk() {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_), 0);
        savedSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, savedSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit saved_{};
    void (*savedSignal_)(int) = SIG_DFL;
};

}  // namespace testsupport
