#pragma once

#include <string>
#include <sys/types.h>

// A save dialog for pictures with a completion callback (a plain function
// taking the chosen path), set with SetPlatformCallback before Show.
class ImageFileDialog {
public:
    using Callback = void (*)(const std::string& path);
    virtual ~ImageFileDialog() = default;
    // Opens the dialog and returns at once; the callback gets the path when
    // the user confirms, nothing on cancel.
    virtual void Show(const std::string& message) = 0;
    // Calls the callback with the path when one is set.
    virtual void OnResult(const std::string& path)
    {
        if (callback)
            callback(path);
    }
    Callback callback { nullptr };
};

void SetPlatformCallback(ImageFileDialog* dialog, ImageFileDialog::Callback callback);

// The desktop's save dialog through zenity when it is installed and a display
// is there (the answer is read by Poll, each pass of the event loop); else no
// dialog: the picture goes into the documents folder under a name of the
// current time, and the path is told on standard error. Only ".jpg" and
// ".png" names come back (".png" is appended to any other). Main thread only.
class ImageFileDialogImp : public ImageFileDialog {
public:
    ~ImageFileDialogImp() override;
    void Show(const std::string& message) override;
    // Reads a finished dialog's answer; true while one is open.
    bool Poll();
    // The documents folder the fallback saves into (the shell's by default).
    std::string documentsFolder;
    // The dialog program looked up on PATH; empty for none.
    std::string dialogProgram { "zenity" };

    static std::string WithImageExtension(const std::string& path);

private:
    void Finish(bool confirmed);
    pid_t m_child { -1 };
    int m_pipe { -1 };
    std::string m_answer;
};

ImageFileDialogImp* GetImageFileDialog();
