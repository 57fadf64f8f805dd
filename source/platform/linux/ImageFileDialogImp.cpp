#include "platform/linux/ImageFileDialogImp.h"

#include "globalfunc/TaiwanTime.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/ChildProcess.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool EndsWith(const std::string& text, const char* end)
{
    const std::string tail(end);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

void SetPlatformCallback(ImageFileDialog* dialog, ImageFileDialog::Callback callback)
{
    if (dialog)
        dialog->callback = callback;
}

ImageFileDialogImp* GetImageFileDialog()
{
    static ImageFileDialogImp dialog;
    return &dialog;
}

ImageFileDialogImp::~ImageFileDialogImp()
{
    if (m_child > 0 && ReapChild(m_child) == ChildState::Running) {
        kill(m_child, SIGTERM);
        waitpid(m_child, nullptr, 0);
    }
    if (m_pipe >= 0)
        close(m_pipe);
}

std::string ImageFileDialogImp::WithImageExtension(const std::string& path)
{
    const std::string lower = Lower(path);
    if (EndsWith(lower, ".jpg") || EndsWith(lower, ".png"))
        return path;
    return path + ".png";
}

void ImageFileDialogImp::Show(const std::string& message)
{
    if (m_child > 0)
        return; // one dialog at a time
    if (std::getenv("DISPLAY") && IsOnPath(dialogProgram)) {
        int fds[2];
        if (pipe(fds) == 0) {
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
            posix_spawn_file_actions_addclose(&actions, fds[0]);
            std::vector<std::string> args = { dialogProgram, "--file-selection", "--save", "--confirm-overwrite",
                                              "--title=" + message, "--file-filter=*.jpg *.png" };
            std::vector<char*> argv;
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            const int spawned = posix_spawnp(&m_child, dialogProgram.c_str(), &actions, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&actions);
            close(fds[1]);
            if (spawned == 0) {
                m_pipe = fds[0];
                fcntl(m_pipe, F_SETFL, O_NONBLOCK);
                m_answer.clear();
                return;
            }
            m_child = -1;
            close(fds[0]);
        }
    }
    // No dialog: save into the documents folder and say where.
    std::string folder = documentsFolder.empty() ? GetDocumentsPath() : documentsFolder;
    if (folder.empty())
        return;
    if (folder.back() != '/')
        folder += '/';
    tm now {};
    GetTaiwanNow(now);
    char name[64];
    std::snprintf(name, sizeof name, "picture-%04d%02d%02d-%02d%02d%02d.png", now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    const std::string path = folder + name;
    std::fprintf(stderr, "No save dialog on this desktop: the picture is saved to %s\n", path.c_str());
    OnResult(path);
}

bool ImageFileDialogImp::Poll()
{
    if (m_child <= 0)
        return false;
    char buffer[512];
    ssize_t got;
    while ((got = read(m_pipe, buffer, sizeof buffer)) > 0)
        m_answer.append(buffer, size_t(got));
    int status = 0;
    const ChildState state = ReapChild(m_child, &status);
    if (state == ChildState::Running)
        return true;
    while ((got = read(m_pipe, buffer, sizeof buffer)) > 0)
        m_answer.append(buffer, size_t(got));
    m_child = -1;
    Finish(state == ChildState::Ended && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return false;
}

void ImageFileDialogImp::Finish(bool confirmed)
{
    close(m_pipe);
    m_pipe = -1;
    while (!m_answer.empty() && (m_answer.back() == '\n' || m_answer.back() == '\r'))
        m_answer.pop_back();
    if (confirmed && !m_answer.empty())
        OnResult(WithImageExtension(m_answer));
}
