#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// The one file interface every file of the program goes through, reached with
// GetFileSystem(). Files are stdio streams. This class is also the default
// implementation: plain stdio on the process's working directory.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    virtual FILE* Open(const std::string& path, const char* mode);
    virtual long Tell(FILE* file);
    virtual int Seek(FILE* file, long offset, int whence); // 0 start, 1 current, 2 end
    virtual size_t Read(void* buffer, size_t size, size_t count, FILE* file);
    virtual size_t Write(const void* data, size_t size, size_t count, FILE* file);
    virtual int GetChar(FILE* file);
    virtual char* GetLine(char* buffer, int size, FILE* file);
    virtual int PutString(const char* text, FILE* file);
    virtual int Eof(FILE* file);
    virtual int Close(FILE* file);
    virtual int ChangeDir(const std::string& path);
    // Copies at most `size` bytes of the current directory into `buffer`. The
    // stdio default fails (null, errno ERANGE) when it does not fit; a text
    // that fills the buffer exactly carries no terminator. ReadCurrentDir
    // (FilePath.h) reads it whole.
    virtual char* GetCurrentDir(char* buffer, size_t size);
    virtual bool IsThreadSafe();

    // The real path Open would use for `path` (the default uses it unchanged).
    // An implementation that maps names overrides this with Open.
    virtual std::string ResolvePath(const std::string& path);

    // Folders that paths from outside input (server text, markup, downloaded
    // lists) must stay inside. Empty: the working directory.
    virtual std::vector<std::string> ConfinementRoots();

    // Resolves a path that came from outside input like Open would, but only
    // when the result stays inside the confinement roots: absolute paths,
    // drive prefixes, zero bytes and ".." escapes are refused (false), and so
    // is a symbolic link on the way that leads out of the root or nowhere (a
    // link that stays inside is followed). The part that does not exist yet is
    // kept, so a file about to be created resolves too. `resolved` is the
    // root as given followed by the real path below it: open that, not the
    // original name, so the file opened is the one checked.
    bool ResolveConfined(const std::string& path, std::string& resolved);
    // The same, with the root as given and the real path below it apart.
    bool ResolveConfined(const std::string& path, std::string& root, std::string& inside);
    // Opens a path from outside input; null when ResolveConfined refuses it.
    // The file is opened by descriptor below the root (OpenBelowRoot), so a
    // link swapped in after the check cannot lead the open out.
    FILE* OpenConfined(const std::string& path, const char* mode);
};

// Opens `inside`, a relative path of plain names, below the folder `root`
// (empty: the working directory) one component at a time with openat and
// O_NOFOLLOW: any symbolic link on the way, "." or ".." refuses the open
// (null). `mode` is an fopen mode.
FILE* OpenBelowRoot(const std::string& root, const std::string& inside, const char* mode);

// The current file system; the stdio default until SetFileSystem.
IFileSystem* GetFileSystem();
// Installs `fileSystem` (which must outlive its use); null puts the default back.
void SetFileSystem(IFileSystem* fileSystem);
void ResetFileSystem();
