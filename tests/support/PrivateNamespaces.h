#pragma once

#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `body` in a forked child inside a user namespace of its own plus the
// namespaces of `flags` (CLONE_NEWNET: a network with only the loopback, down;
// CLONE_NEWNS: mounts of its own, private), where it may change what the
// test needs without privileges. Returns the child's exit status (body's
// result), or kNoPrivateNamespaces when the system gives no such namespaces.
// The caller must have no threads of its own running: the child only has the
// forking one.
constexpr int kNoPrivateNamespaces = 99;

inline bool WriteProcFile(const std::string& path, const std::string& text)
{
    int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

inline int RunInPrivateNamespaces(int flags, const std::function<int()>& body)
{
    pid_t child = fork();
    if (child < 0)
        return kNoPrivateNamespaces;
    if (child == 0) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | flags) != 0)
            _exit(kNoPrivateNamespaces);
        // Root inside, the test's own user outside.
        WriteProcFile("/proc/self/setgroups", "deny");
        if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            _exit(kNoPrivateNamespaces);
        if ((flags & CLONE_NEWNS) && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(kNoPrivateNamespaces);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
