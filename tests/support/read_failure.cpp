// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD into a tool under test: read() of the file whose
// name (last part of the path) is $VD_FAIL_READ_FILE fails with EIO from
// byte $VD_FAIL_READ_AFTER on, as a disk with a bad sector does; reads
// before it return at most the bytes up to that point. Every other file
// reads as usual.
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using ReadFunction = ssize_t (*)(int, void *, size_t);

ReadFunction realRead()
{
    static ReadFunction function = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
    return function;
}

// The bytes the read may still return: the count asked for, less when the
// failure point is near, -1 when it is reached.
long long allowedBytes(int fd, size_t count)
{
    const char *name = std::getenv("VD_FAIL_READ_FILE");
    const char *after = std::getenv("VD_FAIL_READ_AFTER");
    if (!name || !after)
        return (long long)count;
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return (long long)count;
    target[n] = '\0';
    const char *slash = std::strrchr(target, '/');
    if (std::strcmp(slash ? slash + 1 : target, name) != 0)
        return (long long)count;
    const off_t position = lseek(fd, 0, SEEK_CUR);
    const long long limit = std::atoll(after);
    if (position < 0)
        return (long long)count;
    if (position >= limit)
        return -1;
    const long long left = limit - position;
    return (long long)count < left ? (long long)count : left;
}

} // namespace

extern "C" ssize_t read(int fd, void *buffer, size_t count)
{
    const long long allowed = allowedBytes(fd, count);
    if (allowed < 0) {
        errno = EIO;
        return -1;
    }
    return realRead()(fd, buffer, size_t(allowed));
}

extern "C" ssize_t __read_chk(int fd, void *buffer, size_t count, size_t)
{
    return read(fd, buffer, count);
}
