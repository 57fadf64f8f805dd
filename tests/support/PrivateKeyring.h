#pragma once

// A real Secret Service for a test: a private session bus and a keyring
// daemon started in a temporary home, with the process's environment pointed
// at them, and stopped (the environment given back) when the object goes.
// Start() fails where the daemons are not installed (scripts/packages.txt
// lists them).
#include "support/TempDir.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

class PrivateKeyring {
public:
    PrivateKeyring() = default;
    PrivateKeyring(const PrivateKeyring&) = delete;
    PrivateKeyring& operator=(const PrivateKeyring&) = delete;
    ~PrivateKeyring()
    {
        Stop();
        for (const auto& [name, value] : m_saved) {
            if (value.first)
                setenv(name.c_str(), value.second.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    static bool Installed() { return OnPath("dbus-daemon") && OnPath("gnome-keyring-daemon"); }

    // The bus is up with an unlocked keyring on it; false when it is not.
    bool Start()
    {
        if (!Installed())
            return false;
        std::string home = m_dir / "home";
        std::string runtime = m_dir / "run";
        mkdir(home.c_str(), 0700);
        mkdir(runtime.c_str(), 0700);
        Set("HOME", home);
        Set("XDG_DATA_HOME", home + "/.local/share");
        Set("XDG_RUNTIME_DIR", runtime);
        std::string address = "unix:path=" + runtime + "/bus";
        m_busPid = std::atoi(Shell("dbus-daemon --session --fork --print-pid --address=" + address).c_str());
        if (m_busPid <= 0)
            return false;
        Set("DBUS_SESSION_BUS_ADDRESS", address);
        // Creates and unlocks a login keyring with this password; the daemon
        // leaves when its bus goes away.
        Shell("printf test-keyring | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null");
        return true;
    }

    // No session bus at all: no address, a runtime folder without a bus.
    void WithoutBus()
    {
        std::string runtime = m_dir / "run";
        mkdir(runtime.c_str(), 0700);
        Set("XDG_RUNTIME_DIR", runtime);
        Set("DBUS_SESSION_BUS_ADDRESS", std::string(), false);
    }

    const TempDir& Dir() const { return m_dir; }

private:
    static bool OnPath(const char* program)
    {
        std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    static std::string Shell(const std::string& command)
    {
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char chunk[256];
            size_t n;
            while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
                out.append(chunk, n);
            pclose(pipe);
        }
        return out;
    }

    // Remembers the first value of a variable this object changes.
    void Set(const std::string& name, const std::string& value, bool present = true)
    {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = { old != nullptr, old ? old : "" };
        }
        if (present)
            setenv(name.c_str(), value.c_str(), 1);
        else
            unsetenv(name.c_str());
    }

    // The processes started here: every one whose environment names our own
    // runtime folder (the bus and the keyring daemons it activated).
    std::vector<pid_t> ProcessesOfRuntime() const
    {
        std::vector<pid_t> found;
        const std::string mark = "XDG_RUNTIME_DIR=" + (m_dir / "run");
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            pid_t pid = std::atoi(entry.path().filename().c_str());
            if (pid <= 0 || pid == getpid())
                continue;
            std::string environ = TempDir::Read(entry.path().string() + "/environ");
            for (size_t at = 0; at < environ.size();) {
                size_t end = environ.find('\0', at);
                if (end == std::string::npos)
                    end = environ.size();
                if (environ.compare(at, end - at, mark) == 0) {
                    found.push_back(pid);
                    break;
                }
                at = end + 1;
            }
        }
        return found;
    }

    void Stop()
    {
        // Keyring daemons activated on the bus outlive it: stop every process
        // that runs in our runtime folder, the bus last.
        if (m_busPid <= 0)
            return;
        for (pid_t pid : ProcessesOfRuntime()) {
            if (pid != m_busPid)
                kill(pid, SIGTERM);
        }
        kill(m_busPid, SIGTERM);
        // Whatever was still starting up does not get a second chance.
        usleep(200 * 1000);
        for (pid_t pid : ProcessesOfRuntime())
            kill(pid, SIGKILL);
        m_busPid = 0;
    }

    TempDir m_dir;
    pid_t m_busPid { 0 };
    std::map<std::string, std::pair<bool, std::string>> m_saved;
};
