// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace sevantik {

namespace {

/// The temporary file while it is written: closed and removed unless it was
/// renamed, also when the writer throws.
struct Temporary {
    std::string path;
    std::FILE* out = nullptr;
    bool kept = false;

    ~Temporary() {
        if (out) std::fclose(out);
        if (!kept) ::unlink(path.c_str());
    }
};

}  // namespace

bool writeFileAtomically(const std::string& path, const FileWriter& write, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = "cannot write " + path + ": " + why;
        return false;
    };
    std::string target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real) return fail("a link to a missing file");
        target = real;
        std::free(real);
    }
    bool exists = false;
    if (::stat(target.c_str(), &info) == 0) {
        // Renaming over a device, a pipe or a folder would replace it.
        if (!S_ISREG(info.st_mode)) return fail("not a regular file");
        exists = true;
    } else if (errno != ENOENT) {
        return fail(std::strerror(errno));
    }

    // Beside the target, so that the rename stays on one file system.
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    Temporary temp{folder + "." + target.substr(folder.size()) + ".XXXXXX"};
    const int fd = ::mkstemp(temp.path.data());
    if (fd < 0) {
        temp.kept = true;  // nothing was made
        return fail(std::strerror(errno));
    }
    // What the plain file would have got: the old file's permissions, or the umask's.
    mode_t mode = 0;
    if (exists) {
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0 || !(temp.out = ::fdopen(fd, "wb"))) {
        const int e = errno;
        if (!temp.out) ::close(fd);
        return fail(std::strerror(e));
    }
    errno = 0;
    std::string why;
    const bool written = write(temp.out, why);
    const int writeError = errno;
    if (!written || std::ferror(temp.out)) {
        if (why.empty()) why = writeError ? std::strerror(writeError) : "write error";
        return fail(why);
    }
    if (std::fflush(temp.out) != 0 || ::fsync(fd) != 0) return fail(std::strerror(errno));
    const int closed = std::fclose(temp.out);
    temp.out = nullptr;
    if (closed != 0) return fail(std::strerror(errno));
    if (std::rename(temp.path.c_str(), target.c_str()) != 0) return fail(std::strerror(errno));
    temp.kept = true;
    return true;
}

bool writeFileAtomically(const std::string& path, std::string_view content, std::string& error) {
    return writeFileAtomically(
        path,
        [content](std::FILE* out, std::string& why) {
            if (std::fwrite(content.data(), 1, content.size(), out) == content.size()) return true;
            why = std::strerror(errno);
            return false;
        },
        error);
}

}  // namespace sevantik
