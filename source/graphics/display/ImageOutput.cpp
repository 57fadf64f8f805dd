/*
 * Writes encoded pictures to files, with EncodeToFile opening the file, running the encoder and
 * reporting success only if the close worked too.
 */
#include "graphics/display/ImageOutput.h"

#include "engine/files/IFileSystem.h"

std::unique_ptr<FileImageOutput> FileImageOutput::Open(const std::string& path)
{
    IFileSystem* fileSystem = GetFileSystem();
    FILE* file = fileSystem->Open(path, "wb");
    if (!file)
        return nullptr;
    return std::unique_ptr<FileImageOutput>(new FileImageOutput(fileSystem, file));
}

FileImageOutput::~FileImageOutput()
{
    Close();
}

bool FileImageOutput::Write(const void* data, size_t size)
{
    return size == 0 || (m_file && m_fileSystem->Write(data, 1, size, m_file) == size);
}

bool FileImageOutput::Close()
{
    if (!m_file)
        return true;
    bool ok = m_fileSystem->Close(m_file) == 0;
    // Cleared even when closing failed, so the destructor does not close the file a second time.
    m_file = nullptr;
    return ok;
}

bool EncodeToFile(const std::string& path, const std::function<bool(ImageOutput&)>& encode)
{
    std::unique_ptr<FileImageOutput> output = FileImageOutput::Open(path);
    if (!output)
        return false;
    bool ok = encode(*output);
    // Close comes first in the condition so that it runs after a failed encode as well.
    return output->Close() && ok;
}
