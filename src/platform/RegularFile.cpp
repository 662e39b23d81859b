/*
 * Turns a path into either a file's contents or a sentence saying why it cannot be used; Read
 * makes its own checks, so it needs no earlier call to Check.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Norq {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string NotRegular(const std::string& path, mode_t mode) {
    const std::string kind = KindOf(mode);
    // A folder gives "p is a folder, not a regular file"; the fallback kind already says so and
    // gets no ending.
    return path + " is " + kind + (kind == "not a regular file" ? "" : ", not a regular file");
}

}  // namespace

std::string RegularFile::Check(const std::string& path, bool mayBeMissing) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Only ENOENT is excused: a denied folder on the way still reports an error.
        if (mayBeMissing && errno == ENOENT) return {};
        return "cannot read " + path + ": " + std::strerror(errno);
    }
    if (!S_ISREG(st.st_mode)) return NotRegular(path, st.st_mode);
    return {};
}

bool RegularFile::Read(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The message is built before close, which may overwrite errno.
        error = "cannot read " + path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = NotRegular(path, st.st_mode);
        ::close(fd);
        return false;
    }
    std::string out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        // Counting bytes read, not st_size, also stops a file that grows meanwhile. With maxBytes
        // 10, 10 bytes pass and 11 fail; out overshoots by at most one buffer.
        if (out.size() > maxBytes) {
            error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    // Set only on success, so a failed read leaves the caller's text untouched.
    text = std::move(out);
    return true;
}

}  // namespace Norq
