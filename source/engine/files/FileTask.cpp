/*
 * Does one read or one write per run, chosen by mode.
 */
#include "engine/files/FileTask.h"

#include "engine/files/FileRewrite.h"
#include "engine/files/IFileSystem.h"
#include "engine/files/TextFile.h"
#include "engine/text/TextEncoding.h"

bool FileTask::Run()
{
    if (mode == MODE_READ) {
        IFileSystem* fs = GetFileSystem();
        // A failed open skips the callback; an opened file reaches it even when its text is empty.
        if (FILE* file = fs->Open(path, "r")) {
            ReadTextFile(file, content);
            fs->Close(file);
            if (callback)
                callback(callbackOwner.Get(), content, tag, userValue);
        }
    } else if (mode == MODE_WRITE) {
        RewriteTextFile(path, content, true);
    }
    return true;
}
